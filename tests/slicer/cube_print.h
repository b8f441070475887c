// The print a slicer's macro sees in these tests: a 10 mm cube centred at
// (100, 80) on a 250 x 210 bed, 50 layers of 0.2 mm.
#pragma once

#include "slicer_macro_scope.h"

namespace zelvoth {

inline MacroPrint cube_print() {
    MacroPrint print;
    print.first_layer_min = {95, 75};
    print.first_layer_max = {105, 85};
    print.bed_max = {250, 210};
    print.first_layer_height = 0.2;
    print.layer_height = 0.2;
    print.total_layer_count = 50;
    return print;
}

}  // namespace zelvoth
