// The expressions of PrusaSlicer's macro language, which SuperSlicer,
// OrcaSlicer and Bambu Studio share: what stands inside "{...}" and after
// "{if". From the loosest binding:
//   a ? b : c
//   or  ||          and  &&
//   == != <> < > <= >=   =~ /regex/  !~ /regex/  (a regex matches the whole text)
//   + -  (a text on either side joins the two texts)
//   * / %  (whole numbers stay whole: 7 / 2 is 3)
//   - + ! not  (prefixes)
//   numbers, "texts", true, false, (...), name, name[index], and the
//   functions min, max, int, round, digits, zdigits, is_nil.
#pragma once

#include <optional>
#include <string_view>

#include "slicer_macro_scope.h"
#include "slicer_macro_value.h"

namespace zelvoth {

// The characters of a variable's name: a letter or "_" first, then letters,
// digits and "_".
bool is_name_start(char c);
bool is_name_char(char c);

// The value of `expression` with the variables of `scope`: unknown where a
// variable it needs is, and where it does not read (naming why).
MacroValue evaluate_macro(std::string_view expression, const MacroScope& scope);

// Item `index` of the variable `name`, or, without an index, its item for
// the extruder printing (the first): unknown when there is no such
// variable or item. `written` is how the template names it, for the
// message. A whole-number index too large or below 0 for an item number is
// passed as the largest size_t: beyond every variable's items.
MacroValue macro_variable_item(const MacroScope& scope, std::string_view name,
                               std::optional<std::size_t> index, std::string_view written);

}  // namespace zelvoth
