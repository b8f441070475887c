// The widget kinds of the form, each created with the settings its kind
// shares, then placed with the place manager. Every helper creates the
// widget, places it and configures it, in that order; the path is the
// parent's path plus the member name with its first letter in lower case.
#pragma once

#include <string_view>

#include "tk_widget.h"

namespace zelvoth {

// A width or height: a fraction of the container, screen pixels, or
// natural size.
struct Extent {
    enum class Unit { natural, fraction, pixels };
    Unit unit = Unit::natural;
    double value = 0.0;
};
inline Extent rel(double fraction) {
    return {Extent::Unit::fraction, fraction};
}
inline constexpr Extent natural{};

struct Placement {
    double relx;
    double rely;
    Extent width;
    Extent height;
};

// Group frames and buttons are placed inside their container's border.
tk::Widget group_frame(const tk::Widget& parent, std::string_view name, std::string_view title,
                       const Placement& at, const tk::Word& bold_font);
tk::Widget button(const tk::Widget& parent, std::string_view name, std::string_view text,
                  const Placement& at);

// The other kinds use border mode "ignore": their fractions and origin
// refer to the container's outer edges.
tk::Widget label(const tk::Widget& parent, std::string_view name, std::string_view text,
                 const Placement& at, const tk::Word& font,
                 std::string_view foreground = "#000000");
tk::Widget entry(const tk::Widget& parent, std::string_view name, const Placement& at);
tk::Widget entry(const tk::Widget& parent, std::string_view name, const Placement& at,
                 const tk::Word& font);
tk::Widget combobox(const tk::Widget& parent, std::string_view name, const Placement& at,
                    const tk::Word& font);
tk::Widget check_button(const tk::Widget& parent, std::string_view name, std::string_view text,
                        const Placement& at, const tk::Word& font);
tk::Widget scale(const tk::Widget& parent, std::string_view name, const Placement& at);
tk::Widget separator(const tk::Widget& parent, std::string_view name, const Placement& at);

}  // namespace zelvoth
