// A slicer's start or end G-code evaluated as the slicer would run it,
// with the variables of a MacroScope.
//
// PrusaSlicer, SuperSlicer, OrcaSlicer and Bambu Studio: "{expression}"
// (slicer_macro_expression.h); "[key]", "[key_N]" and "[key[index]]", a
// file value as the file writes it; and "{if ...}", "{elsif ...}",
// "{else}", "{endif}", across lines too, of which exactly one branch
// remains. Cura: "{key}" and "{key, extruder}".
//
// A temperature of the settings written on its own becomes {hotend} or
// {bed}. A line holding a value that cannot be known (a variable of the
// slicer's print that Zelvoth's print does not have, or a form the import
// does not read) is kept as a comment, with that part as written; so is
// every line of a conditional whose condition cannot be known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "slicer_macro_scope.h"

namespace zelvoth {

struct MacroText {
    // The lines, each without the white space around it, none empty before
    // the first or after the last, joined by line feeds.
    std::string text;
    // Each line kept as a comment, as 'line 3: "[layer_z]"': its number in
    // `text` and the first part whose value is not known.
    std::vector<std::string> left;
};

MacroText evaluate_slicer_template(std::string_view text, const MacroScope& scope);

MacroText evaluate_cura_template(std::string_view text, const MacroScope& scope);

}  // namespace zelvoth
