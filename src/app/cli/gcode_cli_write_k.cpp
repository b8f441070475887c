/*
 * Carries out --write-k. It picks the K text, plans the change with plan_k_handback, shows it as
 * unified diffs, and writes it unless nothing changes or --dry-run is set. k_to_write returns
 * either the K text or a failure, never both. write_k_into stops on a failure before any file is
 * planned or written.
 */
#include "gcode_cli_write_k.h"

#include <cmath>
#include <ostream>

#include "gcode_cli.h"
#include "k_factor_report.h"
#include "k_handback.h"
#include "machine_choices.h"
#include "program_names.h"
#include "unified_diff.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// The K text as the K report writes it, or why there is none.
std::pair<std::string, std::string> k_to_write(const SettingClass& config,
                                               const std::optional<std::string>& typed) {
    if (typed) {
        const std::optional<double> k = read_real(*typed);
        // Rejects text that does not read as a number, infinity, NaN and negatives; "0" is
        // accepted.
        if (!k || !std::isfinite(*k) || *k < 0.0) {
            return {"", "--k needs a K of 0 or more, got \"" + *typed + "\""};
        }
        return {roundtrip_text(*k), ""};
    }
    if (!config.measured_height) {
        return {"", "no --k, and the settings keep no measured height to calculate K from"};
    }
    const KAtHeight at = k_at_measured_height(config, roundtrip_text(*config.measured_height));
    if (!at.k) {
        return {"", "Error calculating K-factor: " + at.failure};
    }
    // As with --k-at, a height off the wall these settings print gives no K.
    const std::string off_the_wall = height_off_the_wall(at.height, try_walk_program(config));
    if (!off_the_wall.empty()) {
        return {"", "Error calculating K-factor: " + off_the_wall};
    }
    return {roundtrip_text(*at.k), ""};
}

}  // namespace

int write_k_into(const SettingClass& config, const std::string& path,
                 const std::optional<std::string>& k_text, bool dry_run, std::ostream& out,
                 std::ostream& err) {
    const auto [k, failure] = k_to_write(config, k_text);
    if (!failure.empty()) {
        err << gcode_program_name << ": " << failure << "\n";
        return exit_failed;
    }
    try {
        const KHandback handback = plan_k_handback(path, k, firmware_of(config));
        // The diff goes out before either early return, so --dry-run and an unchanged file both
        // still show their diff; an empty plan prints none.
        for (const FileChange& change : handback.changes) {
            out << unified_diff(change);
        }
        out << std::flush;
        if (handback.changes.empty()) {
            err << gcode_program_name << ": \"" << path << "\" holds K " << k
                << " already; nothing written\n";
            return exit_written;
        }
        if (dry_run) {
            err << gcode_program_name << ": --dry-run: nothing written\n";
            return exit_written;
        }
        // Each written file is reported with its backup path. A KHandbackError from planning or
        // writing ends the run with exit_failed; other exceptions pass to the caller.
        for (const WrittenFile& file : write_k_handback(handback)) {
            err << gcode_program_name << ": wrote K " << k << " into \"" << file.path
                << "\"; the file before is kept as \"" << file.backup << "\"\n";
        }
    } catch (const KHandbackError& error) {
        err << gcode_program_name << ": cannot write K: " << error.what() << "\n";
        return exit_failed;
    }
    return out ? exit_written : exit_failed;
}

}  // namespace zelvoth
