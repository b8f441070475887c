#include "program_check.h"

#include <limits>
#include <string>

#include "band_marks.h"
#include "bed_fit.h"
#include "calibration.h"
#include "extruder.h"
#include "gcode_error.h"
#include "gcode_lines.h"
#include "machine_choices.h"
#include "program_blocks.h"
#include "program_shape.h"
#include "setting_rules.h"
#include "setting_table.h"
#include "setting_values.h"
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

// Counts the values of the K series, stopping once the count passes
// `most`. A step that no longer moves K forward while K is still below the
// limit would repeat that value for ever.
std::uint64_t count_k_levels(const SettingClass& config, std::uint64_t most) {
    std::uint64_t count = 0;
    for (double k : k_series(config)) {
        if (count > most) {
            break;
        }
        ++count;
        if (!(k + config.k_step > k)) {
            throw GcodeError("the K series never ends: adding k_step " +
                             roundtrip_text(config.k_step) + " to K " + roundtrip_text(k) +
                             " does not bring it closer to k_end + k_step " +
                             roundtrip_text(config.k_end + config.k_step));
        }
    }
    return count;
}

std::uint64_t lines_per_pattern_layer(const SettingClass& config) {
    const PatternLayerShape layer = pattern_layer_shape(config);
    std::uint64_t lines = 0;
    for (std::size_t i = 0; i < layer.count; ++i) {
        lines += lines_on([&](auto&& visit) { walk_perimeter(layer.perimeters[i], visit); });
    }
    return lines;
}

// The extras the file and --set refuse can still reach a record set by code.
void check_extras(const SettingClass& config) {
    for (const SettingRow& row : setting_rows()) {
        if (const std::string fault = setting_fault(row, config); !fault.empty()) {
            throw GcodeError(fault);
        }
    }
}

// The rules of the settings table, each fault named by key.
void check_setting_rules(const SettingClass& config) {
    const std::vector<SettingFault> faults = setting_faults(config);
    if (!faults.empty()) {
        throw GcodeError(fault_text(faults.front(), key_words(config)));
    }
}

}  // namespace

std::uint64_t check_program_file(const SettingClass& config) {
    check_setting_rules(config);
    return check_program_record(config);
}

std::uint64_t check_program_record(const SettingClass& config) {
    check_extras(config);
    require_items(config.size, 2, "size", "X, Y");
    require_items(config.retract, 2, "retract", "length, speed");
    require_items(config.temperature, 2, "temperature", "hot end, bed");
    require_items(config.bed_size, bed_shape(config).centre_items(), "bed_size", "X, Y");
    // The base layer's first extrusion divides by the filament cross-section.
    Extruder(0.0, config).extrude(1.0);

    const std::uint64_t layers = pattern_layers_per_level(config);
    const std::uint64_t mark_lines = BandMarks(config).layers() * lines_on([&](auto&& visit) {
                                         walk_band_mark(band_mark_retracts(config), visit);
                                     });
    const std::uint64_t level_lines =
        capped_sum(capped_sum(line_feeds(set_k_lines(0.0, firmware_of(config))),
                              capped_product(layers, lines_per_pattern_layer(config))),
                   mark_lines);
    // The start block, the base layer's loops and its layer end, and the end
    // block, whose line count does not depend on the last K.
    const std::uint64_t base_lines =
        base_loop_count * lines_on([](auto&& visit) { walk_base_loop(visit); }) +
        lines_on([&](auto&& visit) { walk_layer_end(retract_after_base_layer(config), visit); });
    const std::uint64_t fixed_lines =
        line_feeds(start_block(config)) + base_lines + line_feeds(end_block(config, std::nullopt));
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
