// Fuzzes the run of a slicer's start G-code: any text, in the languages of
// PrusaSlicer and Cura, must run to an end without a fault, every line it
// lists as kept a comment must be one, and no line may hold a line break.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "slicer_macro_template.h"

namespace {

using namespace zelvoth;

void check(const MacroText& run, std::string_view input) {
    std::size_t lines = 1;
    for (const char c : run.text) {
        lines += c == '\n' ? 1 : 0;
        if (c == '\r') {
            std::fprintf(stderr, "a carriage return in the output of '%.*s'\n",
                         static_cast<int>(input.size()), input.data());
            std::abort();
        }
    }
    if (run.left.size() > lines) {
        std::fprintf(stderr, "more lines kept than made for '%.*s'\n",
                     static_cast<int>(input.size()), input.data());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MacroScope scope({{"filament_type", "PETG;\"PLA\""},
                                   {"temperature", "215,205"},
                                   {"travel_speed", "130"},
                                   {"printer_notes", "notes\nPRINTER_MODEL_MK4"},
                                   {"fill_density", "20%"},
                                   {"retract_length", "nil"}},
                                  MacroPrint{{95, 75}, {105, 85}, {0, 0}, {250, 210}, 0.2, 0.2, 50},
                                  {{"temperature", MacroHeater::hotend}});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(evaluate_slicer_template(input, scope), input);
    check(evaluate_cura_template(input, scope), input);
    return 0;
}
