/*
 * Creates each kind of Tk widget the form uses. A helper derives the path from the member name and
 * creates the widget with any creation-time options; the widget is then placed with the place
 * geometry manager from a Placement and configured with the form colours. Extents turn into
 * relative size options, absolute size options or none. Labels, entries, comboboxes, check
 * buttons, scales and separators ignore the parent's border, while group frames and buttons are
 * placed inside it.
 */
#include "widget_kinds.h"

#include <cctype>

#include "form_colours.h"

namespace zelvoth {
namespace {

// Tk path names must not start with a capital (those name classes).
std::string member_path(const tk::Widget& parent, std::string_view name) {
    // For example, "TSeparator1" becomes "tSeparator1", while "_lbl_KTo" is unchanged.
    std::string component(name);
    component[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(component[0])));
    return parent.child_path(component);
}

tk::Widget create(const tk::Widget& parent, std::string_view command, std::string_view name,
                  const tk::Words& options = {}) {
    tk::Widget widget{parent.interp, member_path(parent, name)};
    // Options passed here go on the creating command, for settings such as -state or -orient that
    // belong at creation.
    tk::Words words{command, widget.path};
    words.insert(words.end(), options.begin(), options.end());
    parent.interp->call(words);
    return widget;
}

void add_extent(tk::Words& words, const char* relative, const char* absolute,
                const Extent& extent) {
    switch (extent.unit) {
        case Extent::Unit::fraction:
            // A fraction becomes -relwidth or -relheight of the parent.
            words.insert(words.end(), {relative, extent.value});
            break;
        case Extent::Unit::pixels:
            // Pixels become -width or -height, truncated to a whole number.
            words.insert(words.end(), {absolute, static_cast<int>(extent.value)});
            break;
        case Extent::Unit::natural:
            // A natural extent adds no option, so place uses the widget's requested size.
            break;
    }
}

enum class Border { inside, ignore };

void place(const tk::Widget& widget, const Placement& at, Border border) {
    tk::Words words{"place", widget.path, "-relx", at.relx, "-rely", at.rely};
    add_extent(words, "-relwidth", "-width", at.width);
    add_extent(words, "-relheight", "-height", at.height);
    // With -bordermode ignore, place measures from the parent's outer edge, border included;
    // without it, place's default measures inside the border.
    if (border == Border::ignore) {
        words.insert(words.end(), {"-bordermode", "ignore"});
    }
    widget.interp->call(words);
}

}  // namespace

tk::Widget group_frame(const tk::Widget& parent, std::string_view name, std::string_view title,
                       const Placement& at, const tk::Word& bold_font) {
    // A classic labelframe, not a ttk one, so the colour and relief options below apply directly.
    tk::Widget frame = create(parent, "labelframe", name);
    place(frame, at, Border::inside);
    frame.configure({"-relief", "groove", "-font", bold_font, "-foreground", "black", "-text",
                     title, "-background", colour::kBackground, "-highlightbackground",
                     colour::kBackground, "-highlightcolor", colour::kHighlight});
    return frame;
}

tk::Widget button(const tk::Widget& parent, std::string_view name, std::string_view text,
                  const Placement& at) {
    tk::Widget widget = create(parent, "ttk::button", name);
    place(widget, at, Border::inside);
    // An empty -takefocus leaves Tk to decide from the widget's bindings whether Tab stops on it.
    widget.configure({"-takefocus", "", "-text", text});
    return widget;
}

tk::Widget label(const tk::Widget& parent, std::string_view name, std::string_view text,
                 const Placement& at, const tk::Word& font, std::string_view foreground) {
    tk::Widget widget = create(parent, "ttk::label", name);
    place(widget, at, Border::ignore);
    // -takefocus 0 keeps Tab from stopping on labels.
    widget.configure({"-background", colour::kBackground, "-foreground", foreground, "-font", font,
                      "-relief", "flat", "-anchor", "w", "-justify", "left", "-takefocus", 0,
                      "-text", text});
    return widget;
}

tk::Widget entry(const tk::Widget& parent, std::string_view name, const Placement& at) {
    tk::Widget widget = create(parent, "ttk::entry", name);
    place(widget, at, Border::ignore);
    widget.configure({"-takefocus", ""});
    return widget;
}

tk::Widget entry(const tk::Widget& parent, std::string_view name, const Placement& at,
                 const tk::Word& font) {
    tk::Widget widget = create(parent, "ttk::entry", name);
    place(widget, at, Border::ignore);
    widget.configure({"-font", font, "-takefocus", ""});
    return widget;
}

tk::Widget combobox(const tk::Widget& parent, std::string_view name, const Placement& at,
                    const tk::Word& font) {
    // readonly is set at creation, so a value can be picked from the list but not typed.
    tk::Widget widget = create(parent, "ttk::combobox", name, {"-state", "readonly"});
    place(widget, at, Border::ignore);
    widget.configure({"-font", font, "-takefocus", ""});
    return widget;
}

tk::Widget check_button(const tk::Widget& parent, std::string_view name, std::string_view text,
                        const Placement& at, const tk::Word& font) {
    // A classic checkbutton, which takes the active, disabled and highlight colours set below.
    tk::Widget widget = create(parent, "checkbutton", name);
    place(widget, at, Border::ignore);
    widget.configure({"-activebackground",
                      colour::kActiveBackground,
                      "-activeforeground",
                      colour::kText,
                      "-background",
                      colour::kBackground,
                      "-borderwidth",
                      0,
                      "-disabledforeground",
                      colour::kDisabledText,
                      "-font",
                      font,
                      "-foreground",
                      colour::kText,
                      "-highlightbackground",
                      colour::kBackground,
                      "-highlightcolor",
                      colour::kHighlight,
                      "-justify",
                      "left",
                      "-text",
                      text});
    return widget;
}

tk::Widget scale(const tk::Widget& parent, std::string_view name, const Placement& at) {
    // The range 0 to 20 is fixed at creation, and set 10 then puts the slider at its middle.
    tk::Widget widget = create(parent, "ttk::scale", name, {"-from", 0, "-to", 20});
    place(widget, at, Border::ignore);
    widget.configure({"-takefocus", ""});
    widget.call({"set", 10});
    return widget;
}

tk::Widget separator(const tk::Widget& parent, std::string_view name, const Placement& at) {
    // The separator is horizontal from creation; with a natural height it keeps its own thickness.
    tk::Widget widget = create(parent, "ttk::separator", name, {"-orient", "horizontal"});
    place(widget, at, Border::ignore);
    return widget;
}

}  // namespace zelvoth
