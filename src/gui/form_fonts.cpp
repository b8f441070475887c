#include "form_fonts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zelvoth {
namespace {

// In order of preference. The labels' pixel widths were laid out for
// Segoe UI. Carlito (Debian's fonts-crosextra-carlito) is a little
// narrower and fits every label of the form; wider families such as
// DejaVu Sans or Liberation Sans cut off the long labels.
constexpr std::array<std::string_view, 2> kFamilies = {"Segoe UI", "Carlito"};

tk::Word font_description(const std::string& family, std::string_view weight) {
    return tk::Word::list({"-family", family, "-size", 10, "-weight", weight, "-slant", "roman",
                           "-underline", 0, "-overstrike", 0});
}

}  // namespace

std::string form_font_family(tk::Interp& interp) {
    const std::vector<tk::Word> installed = interp.result_of({"font", "families"}).items();
    for (std::string_view family : kFamilies) {
        if (std::any_of(installed.begin(), installed.end(),
                        [family](const tk::Word& name) { return name.text() == family; })) {
            return std::string(family);
        }
    }
    return std::string(kFamilies.front());  // Tk then picks its closest match
}

FormFonts form_fonts(tk::Interp& interp) {
    const std::string family = form_font_family(interp);
    // Where Segoe UI is missing, the toolkit's own default fonts (buttons,
    // entries, the root style) take the substitute too, at the 9 points that
    // Segoe UI has as the default font on Windows: the buttons' texts were
    // sized for it and a wider default cuts "Save configuration" short.
    if (family != kFamilies.front()) {
        for (const char* named : {"TkDefaultFont", "TkTextFont"}) {
            interp.call({"font", "configure", named, "-family", family, "-size", 9});
        }
    }
    return {font_description(family, "normal"), font_description(family, "bold")};
}

}  // namespace zelvoth
