#include "gcode/k_calculator.h"
