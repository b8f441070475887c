// The large program of ten thousand K levels the benchmarks time:
// k_end 1.0, k_step 0.0001, otherwise the factory settings.
#pragma once

#include "settings.h"

namespace zelvoth {

inline SettingClass large_program_config() {
    SettingClass config;
    config.k_end = 1.0;
    config.k_step = 0.0001;
    return config;
}

}  // namespace zelvoth
