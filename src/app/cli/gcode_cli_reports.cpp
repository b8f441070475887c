/*
 * Runs the reports that stand beside or instead of the G-code: the summary table and the preview
 * from one walk of the program, K for a typed measured height, and one result row per settings
 * file. write_reports drives walk_program with a per-level callback. print_k_at and the result
 * rows share one path: k_at_measured_height, then height_off_the_wall against try_walk_program,
 * then the K line for the record's firmware. Exit statuses are exit_written or exit_failed.
 */
#include "gcode_cli_reports.h"

#include <ostream>
#include <stdexcept>

#include "gcode_cli.h"
#include "k_factor_report.h"
#include "machine_choices.h"
#include "preview_file.h"
#include "program_figures.h"
#include "program_names.h"
#include "safe_file.h"
#include "settings_file.h"
#include "summary_text.h"
#include "value_text.h"

namespace zelvoth {

void write_reports(const SettingClass& config, const GcodeCliOptions& options, std::ostream& out,
                   std::ostream& err) {
    // The heading waits for the first row, so a program that the walk
    // refuses leaves standard output empty.
    bool heading_written = false;
    auto write_heading = [&] {
        if (heading_written) {
            return;
        }
        out << summary_heading(config);
        heading_written = true;
    };
    // The callback runs once per K level during the walk. Without --summary it does nothing, but
    // the walk still yields the figures that the preview needs.
    const ProgramFigures figures = walk_program(config, [&](const KLevel& level) {
        if (!options.summary) {
            return;
        }
        write_heading();
        out << summary_row(level, config);
    });
    // The heading is written here too, so a program with no rows still prints its heading and
    // totals. The flush makes a failed write show in the stream state.
    if (options.summary) {
        write_heading();
        out << summary_totals(figures, config, options.density.value_or(default_filament_density))
            << std::flush;
        if (!out) {
            throw FileWriteError("Cannot write the summary to standard output");
        }
    }
    if (options.preview) {
        write_preview_file(config, figures, *options.preview,
                           options.paper.value_or(default_paper()));
        err << gcode_program_name << ": wrote preview \"" << *options.preview << "\"\n";
    }
}

int print_k_at(const SettingClass& config, const std::string& height_text, std::ostream& out,
               std::ostream& err) {
    const KAtHeight result = k_at_measured_height(config, height_text);
    if (!result.k) {
        err << gcode_program_name << ": Error calculating K-factor: " << result.failure << "\n";
        return exit_failed;
    }
    // A K can be computed while the height lies off the wall these settings print; a non-empty
    // text gives that reason.
    const std::string off_the_wall = height_off_the_wall(result.height, try_walk_program(config));
    if (!off_the_wall.empty()) {
        err << gcode_program_name << ": Error calculating K-factor: " << off_the_wall << "\n";
        return exit_failed;
    }
    out << k_factor_report(*result.k, firmware_of(config)) << std::flush;
    return out ? exit_written : exit_failed;
}

namespace {

// The row of one settings file, and whether it failed.
std::pair<std::string, bool> result_row(const std::string& path, std::ostream& err) {
    SettingClass config;
    try {
        // Warnings go to `err` whether or not the file reads. ConfigReadError is caught first so
        // its warnings are still shown; any other exception gives only its reason.
        err << warnings_text(read_config(config, path).warnings);
    } catch (const ConfigReadError& error) {
        err << warnings_text(error.warnings);
        return {path + ": does not read: " + error.what(), true};
    } catch (const std::exception& error) {
        return {path + ": does not read: " + error.what(), true};
    }
    const Firmware firmware = firmware_of(config);
    std::string row = path + ": " + firmware_entry(firmware).text + ", ";
    // A file with no kept height gets a row but does not count as failed.
    if (!config.measured_height) {
        return {row + "no measured height kept", false};
    }
    // The kept height goes through roundtrip_text because k_at_measured_height takes the height as
    // text, as --k-at does.
    const std::string height = roundtrip_text(*config.measured_height);
    row += "measured height " + height + " mm, ";
    const KAtHeight result = k_at_measured_height(config, height);
    if (!result.k) {
        return {row + "no K: " + result.failure, true};
    }
    const std::string off_the_wall = height_off_the_wall(result.height, try_walk_program(config));
    if (!off_the_wall.empty()) {
        return {row + "no K: " + off_the_wall, true};
    }
    const std::string k = roundtrip_text(*result.k);
    return {row + "K " + k + ", " + firmware_entry(firmware).set_k.with(k), false};
}

}  // namespace

int print_results(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
    bool failed = false;
    // Every file gets its row, even after one fails. A single failure, or a bad output stream,
    // makes the whole run exit_failed.
    for (const std::string& path : paths) {
        const auto [row, row_failed] = result_row(path, err);
        out << row << '\n';
        failed = failed || row_failed;
    }
    out << std::flush;
    return failed || !out ? exit_failed : exit_written;
}

}  // namespace zelvoth
