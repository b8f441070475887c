#include "program_check.h"

#include <limits>
#include <string>

#include "calibration.h"
#include "extruder.h"
#include "gcode_error.h"
#include "gcode_lines.h"
#include "machine_choices.h"
#include "program_blocks.h"
#include "value_text.h"

namespace zelvoth {

namespace {

constexpr std::uint64_t unbounded = std::numeric_limits<std::uint64_t>::max();

std::uint64_t capped_sum(std::uint64_t a, std::uint64_t b) {
    return a > unbounded - b ? unbounded : a + b;
}

std::uint64_t capped_product(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > unbounded / b ? unbounded : a * b;
}

std::uint64_t line_feeds(const std::string& text) {
    std::uint64_t count = 0;
    for (char c : text) {
        count += c == '\n';
    }
    return count;
}

// Counts the values of the K series (the running sum of frange), stopping
// once the count passes `most`. A step that no longer moves K forward
// while K is still below the limit would repeat that value for ever.
std::uint64_t count_k_levels(const SettingClass& config, std::uint64_t most) {
    const double limit = config.k_end + config.k_step;
    std::uint64_t count = 0;
    for (double k = config.k_start; k < limit && count <= most;) {
        ++count;
        const double next = k + config.k_step;
        if (!(next > k)) {
            throw GcodeError("the K series never ends: adding k_step " +
                             roundtrip_text(config.k_step) + " to K " + roundtrip_text(k) +
                             " does not bring it closer to k_end + k_step " +
                             roundtrip_text(limit));
        }
        k = next;
    }
    return count;
}

std::uint64_t lines_per_pattern_layer(const SettingClass& config) {
    const std::uint64_t retract = config.retract_at_layer_change ? 1 : 0;
    // Travel, de-retraction, eleven moves, "G92 E0", retraction if last.
    const std::uint64_t inner = 1 + retract + 11 + 1 + (config.double_perimeter ? 0 : retract);
    const std::uint64_t outer = config.double_perimeter ? 1 + 11 + 1 + retract : 0;
    return inner + outer;
}

}  // namespace

std::uint64_t check_program_record(const SettingClass& config) {
    require_items(config.size, 2, "size", "X, Y");
    require_items(config.retract, 2, "retract", "length, speed");
    require_items(config.temperature, 2, "temperature", "hot end, bed");
    if (kinematics_named(config.kinematics) != Kinematics::Delta) {
        require_items(config.bed_size, 2, "bed_size", "X, Y");
    }
    // The base layer's first extrusion divides by the filament cross-section.
    Extruder(0.0, config).extrude(1.0);

    const std::uint64_t layers =
        config.layers_per_k > 0 ? static_cast<std::uint64_t>(config.layers_per_k) : 0;
    const std::uint64_t level_lines =
        capped_sum(line_feeds(M900(0.0, config.firmware)),
                   capped_product(layers, lines_per_pattern_layer(config)));
    // Start block, the base layer's 100 lines, "G92 E0" and the retraction
    // when on, and the end block, whose last line has no line feed.
    const std::uint64_t fixed_lines = line_feeds(start_block(config)) + 100 + 1 +
                                      (config.retract_at_layer_change ? 1 : 0) +
                                      line_feeds(end_block(config)) + 1;
    // Every K level adds at least one line, so past max_program_lines levels
    // the count is already too large.
    const std::uint64_t levels = count_k_levels(config, max_program_lines);
    const std::uint64_t lines = capped_sum(fixed_lines, capped_product(levels, level_lines));
    if (lines > max_program_lines) {
        const bool exact = levels <= max_program_lines && lines != unbounded;
        const std::string limit = std::to_string(max_program_lines);
        throw GcodeError(
            "the program would have " +
            (exact ? std::to_string(lines) + " lines, more than the limit of " + limit
                   : "more than " + limit + " lines") +
            ": fewer K levels (k_start, k_end, k_step) or a smaller layers_per_k are needed");
    }
    if (levels > 0 && layers > 0) {
        require_items(config.path_spd_fractions, 3, "path_spd_fractions", "left, middle, right");
    }
    return lines;
}

}  // namespace zelvoth
