/*
 * Writes numbers into G-code text after checking that each is finite and, for the round-trip form,
 * that it has no exponent. A refused number throws GcodeError naming what.
 */
#include "program_numbers.h"

#include <cmath>

#include "gcode_error.h"
#include "value_text.h"

namespace zelvoth {

namespace {

void require_finite(double value, const char* what) {
    if (!std::isfinite(value)) {
        throw GcodeError(std::string(what) + " would be " + roundtrip_text(value) +
                         ": a G-code file holds finite numbers only");
    }
}

}  // namespace

void append_program_fixed(std::string& out, double value, int decimals, const char* what) {
    require_finite(value, what);
    append_fixed_text(out, value, decimals);
}

void append_program_roundtrip(std::string& out, double value, const char* what) {
    require_finite(value, what);
    const std::size_t start = out.size();
    append_roundtrip_text(out, value);
    // The search starts at start, so any e or E already in out is ignored. On refusal, out is cut
    // back to its former length, so no partial number stays written.
    if (out.find_first_of("eE", start) != std::string::npos) {
        const std::string text = out.substr(start);
        out.resize(start);
        throw GcodeError(std::string(what) + " would be written as " + text +
                         ": a G-code number takes no exponent");
    }
}

}  // namespace zelvoth
