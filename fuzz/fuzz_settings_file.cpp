// Fuzzes the settings-file reader. Any bytes must either read or fail with
// ConfigReadError naming the input; a file that reads fully must survive
// save-then-read: the written text reads again into the same record.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings.h"
#include "settings_file.h"
#include "value_text.h"

namespace {

using zelvoth::SettingClass;

void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7f) {
            return false;
        }
    }
    return true;
}

// A tuple item written in exponent form comes back as two items (mantissa
// and exponent digits), since signs and exponents are not part of a tuple
// number. Only items written in plain decimals come back unchanged.
bool tuple_writes_back(const zelvoth::RealTuple& items) {
    for (double item : items) {
        std::string text = zelvoth::roundtrip_text(item);
        if (text.find_first_of("e-na") != std::string::npos) {
            return false;
        }
    }
    return true;
}

bool tuples_write_back(const SettingClass& c) {
    return tuple_writes_back(c.size) && tuple_writes_back(c.retract) &&
           tuple_writes_back(c.bed_size) && tuple_writes_back(c.path_spd_fractions);
}

bool has_nan(const SettingClass& c) {
    for (double x :
         {c.speed_slow, c.speed_fast, c.k_start, c.k_end, c.k_step, c.z_offset, c.def_fil_dia,
          c.def_line_width, c.def_layer, c.def_speed_print, c.def_speed_travel}) {
        if (std::isnan(x)) {
            return true;
        }
    }
    return false;
}

// The name the fuzzed text goes by in error messages.
const std::string input_name = "fuzz input";

// Reads `text`; the read must succeed.
SettingClass read_back(const std::string& text) {
    SettingClass record;
    try {
        read_config_text(record, text, input_name);
    } catch (const zelvoth::ConfigReadError& e) {
        fail("a written settings file does not read back", std::string(e.what()) + "\n" + text);
    }
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingClass first;
    try {
        read_config_text(first, std::string(reinterpret_cast<const char*>(data), size), input_name);
    } catch (const zelvoth::ConfigReadError& e) {
        if (e.path() != input_name) {
            fail("the read error does not name the file", e.what());
        }
        return 0;
    }

    std::string first_text = config_text(first);
    if (!is_ascii(first_text)) {
        fail("the written settings file is not ASCII", first_text);
    }

    SettingClass second = read_back(first_text);
    std::string second_text = config_text(second);
    if (tuples_write_back(first)) {
        if (second_text != first_text) {
            fail("save-then-read changes the file", first_text + "---\n" + second_text);
        }
        if (!has_nan(first) && !(second == first)) {
            fail("save-then-read changes the record", first_text);
        }
    }

    // From the second writing on, every record is a fixed point.
    SettingClass third = read_back(second_text);
    if (config_text(third) != second_text) {
        fail("the written file is not a fixed point", second_text);
    }
    if (!has_nan(second) && !(third == second)) {
        fail("a re-read record differs", second_text);
    }
    return 0;
}
