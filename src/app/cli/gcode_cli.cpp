#include "gcode_cli.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <variant>

#include "ascii_text.h"
#include "calibration.h"
#include "file_paths.h"
#include "gcode_cli_args.h"
#include "gcode_cli_import.h"
#include "gcode_cli_reports.h"
#include "gcode_cli_write_k.h"
#include "gcode_file.h"
#include "k_refine.h"
#include "output_buffer.h"
#include "platform.h"
#include "print_footprint.h"
#include "program_check.h"
#include "program_names.h"
#include "program_reach.h"
#include "safe_file.h"
#include "setting_rules.h"
#include "setting_table.h"
#include "setting_values.h"
#include "settings.h"
#include "settings_file.h"
#include "value_text.h"
#include "versionstring.h"

namespace zelvoth {

namespace {

constexpr const char* default_config_path = settings_file_name;

std::string valid_keys_text() {
    std::string text;
    for (const std::string& key : setting_keys()) {
        text += (text.empty() ? "" : ", ") + key;
    }
    return text;
}

// A text of several lines typed on one command line: "\n" starts a new
// line and "\\" stands for one backslash; any other backslash is itself.
std::string typed_lines(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        if (value[i] == '\\' && (next == 'n' || next == '\\')) {
            text += next == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

bool takes_lines(const std::string& key) {
    const SettingRow* row = find_setting_row(trim_ascii_space(key));
    return row && holds_lines(*row);
}

// Factory values, then the settings file. A file that fails part-way leaves
// a half-read record, which must not reach the generator: the
// ConfigReadError ends the run. The file's warnings go to `err`.
SettingClass file_settings(const GcodeCliOptions& options, std::ostream& err) {
    SettingClass config;
    const std::string path = options.config_path.value_or(default_config_path);
    if (options.config_path || entry_exists(path)) {
        try {
            err << warnings_text(read_config(config, path).warnings);
        } catch (const ConfigReadError& error) {
            err << warnings_text(error.warnings);
            throw;
        }
    }
    return config;
}

// Judged once every --set is in, so that settings set together may depend
// on each other: the first fault that names a setting given with --set.
void refuse_set_faults(const SettingClass& config, const std::vector<const SettingRow*>& set_rows) {
    for (const SettingFault& fault : setting_faults(config)) {
        for (const SettingRow* row : fault_rows(fault)) {
            if (std::find(set_rows.begin(), set_rows.end(), row) != set_rows.end()) {
                throw UsageError("--set: " + fault_text(fault, key_words(config)));
            }
        }
    }
}

// The settings file's record, then the --import file, then each --set,
// then --refine. What the import leaves goes to `err`.
SettingClass settings_from(const GcodeCliOptions& options, std::ostream& err) {
    SettingClass config = file_settings(options, err);
    if (options.import_path) {
        config = import_settings(config, *options.import_path, err);
    }
    std::vector<const SettingRow*> set_rows;
    for (const auto& [key, value] : options.settings) {
        try {
            set_config_value(config, key, takes_lines(key) ? typed_lines(value) : value,
                             /*strict=*/true);
        } catch (const std::invalid_argument& error) {
            throw UsageError(std::string("--set: ") + error.what() + "; the keys are " +
                             valid_keys_text());
        } catch (const ConfigReadError& error) {
            throw UsageError(std::string("--set: ") + error.what());
        }
        set_rows.push_back(find_setting_row(trim_ascii_space(key)));
    }
    refuse_set_faults(config, set_rows);
    if (options.refine) {
        try {
            refine_k_series(config, *options.refine);
        } catch (const GcodeError& error) {
            throw std::runtime_error(std::string("--refine: ") + error.what());
        }
    }
    return config;
}

// A print that reaches beyond the bed is written only when asked for. Called
// once the values are checked, so that a bad one is named before the bed;
// works from the geometry, so it costs nothing next to writing the program.
// The geometry's own checks (no coordinate that is not finite) hold even
// when the bed is not.
void refuse_off_bed(const SettingClass& config, const GcodeCliOptions& options) {
    if (options.allow_off_bed) {
        program_reach(config);
    } else if (const std::optional<std::string> off_bed = print_off_bed(config)) {
        throw GcodeError(*off_bed + " --allow-off-bed writes it anyway.");
    }
}

// Hands the stream the program in large blocks: a pipe then carries it in
// few writes, rather than in pieces of the stream's own small buffer. The
// blocks are written on a thread of their own, so the program is made while
// the ones before it are copied into the pipe.
WrittenProgram write_to_stream(const SettingClass& config, const GcodeCliOptions& options,
                               std::ostream& out) {
    const std::uint64_t lines = check_program_file(config);
    refuse_off_bed(config, options);
    std::uint64_t bytes = 0;
    OutputBuffer buffer(
        [&](std::string_view block) {
            if (!out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
                throw FileWriteError("Cannot write the G-code to standard output");
            }
            bytes += platform_text_size(block);
        },
        OutputBuffer::LineEndings::as_given, standard_output_block_size,
        OutputBuffer::Drainage::background);
    write_checked_program(config, [&buffer](std::string_view chunk) { buffer.write(chunk); });
    buffer.flush();
    out.flush();
    if (!out) {
        throw FileWriteError("Cannot write the G-code to standard output");
    }
    return {lines, bytes};
}

// Streamed into a file that replaces `path` only when complete, so memory
// stays small and a failure keeps the old file.
WrittenProgram write_to_file(const SettingClass& config, const GcodeCliOptions& options,
                             const std::string& path) {
    const auto given_path = [&](const std::string&) {
        refuse_off_bed(config, options);
        return std::optional<std::string>(path);
    };
    return *generate_gcode_file(config, given_path, ProgramStaging::streamed);
}

// The settings file is the window's to write; no output replaces it.
void refuse_settings_file(const std::string& path, const char* option,
                          const GcodeCliOptions& options) {
    for (const std::string& settings_path :
         {std::string(default_config_path), options.config_path.value_or("")}) {
        if (!settings_path.empty() && same_file(path, settings_path)) {
            throw UsageError(std::string(option) + " \"" + path + "\" is the settings file \"" +
                             settings_path + "\"");
        }
    }
}

int generate(const GcodeCliOptions& options, std::ostream& out, std::ostream& err) {
    if (options.results) {
        return print_results(options.result_files, out, err);
    }
    if (options.write_k) {
        return write_k_into(file_settings(options, err), *options.write_k, options.k,
                            options.dry_run, out, err);
    }
    if (options.import_report) {
        out << import_report(file_settings(options, err), *options.import_path) << std::flush;
        return out ? exit_written : exit_failed;
    }
    const SettingClass config = settings_from(options, err);
    if (options.print_config) {
        out << config_text(config) << std::flush;
        return out ? exit_written : exit_failed;
    }
    if (options.k_at) {
        return print_k_at(config, *options.k_at, out, err);
    }
    // The reports replace the G-code file unless --output asks for it too.
    const bool reports = options.summary || options.preview;
    const bool gcode = !reports || options.output;
    const std::string path = options.output.value_or(suggested_filename(config));
    const bool to_stdout = path == "-";
    if (gcode && !to_stdout) {
        refuse_settings_file(path, "--output", options);
    }
    if (options.preview) {
        refuse_settings_file(*options.preview, "--preview", options);
        if (gcode && !to_stdout && same_file(*options.preview, path)) {
            throw UsageError("--preview and --output name the same file \"" + path + "\"");
        }
    }
    if (reports) {
        write_reports(config, options, out, err);
    }
    if (!gcode) {
        return exit_written;
    }
    const WrittenProgram written =
        to_stdout ? write_to_stream(config, options, out) : write_to_file(config, options, path);
    err << gcode_program_name << ": wrote "
        << (to_stdout ? std::string("standard output") : "\"" + path + "\"") << " ("
        << written.lines << " lines, " << written.bytes << " bytes)\n";
    return exit_written;
}

}  // namespace

int run_gcode_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        const GcodeCliOptions options = parse_gcode_cli_arguments(args);
        if (options.help) {
            out << gcode_cli_usage() << std::flush;
            return out ? exit_written : exit_failed;
        }
        if (options.version) {
            out << gcode_program_name << " from " << versionstring << "\n" << std::flush;
            return out ? exit_written : exit_failed;
        }
        return generate(options, out, err);
    } catch (const UsageError& error) {
        err << gcode_program_name << ": " << error.what() << "\nTry '" << gcode_program_name
            << " --help'.\n";
        return exit_usage;
    } catch (const ConfigReadError& error) {
        err << gcode_program_name << ": " << error.what() << "\n";
    } catch (const GcodeError& error) {
        err << gcode_program_name << ": cannot generate: " << error.what() << "\n";
    } catch (const FileWriteError& error) {
        err << gcode_program_name << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << gcode_program_name << ": " << error.what() << "\n";
    }
    return exit_failed;
}

}  // namespace zelvoth
