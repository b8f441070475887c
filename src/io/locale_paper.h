// The paper size the user's locale names, for printing at true scale.
#pragma once

#include <optional>

namespace zelvoth {

// Portrait width and height of a sheet, in mm.
struct SheetSize {
    double width = 0.0;
    double height = 0.0;
};

// The paper of the user's locale: LC_PAPER (as `locale width height`
// answers) on Linux, the user's locale's paper size on Windows; nullopt
// where the system names none or names one it has no size for.
std::optional<SheetSize> locale_paper_size();

}  // namespace zelvoth
