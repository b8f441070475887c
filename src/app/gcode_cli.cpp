#include "gcode_cli.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "calibration.h"
#include "file_text.h"
#include "gcode_cli_args.h"
#include "gcode_cli_reports.h"
#include "output_buffer.h"
#include "platform.h"
#include "safe_file.h"
#include "settings.h"
#include "value_text.h"
#include "versionstring.h"

namespace zelvoth {

namespace {

constexpr const char* program_name = "zelvoth-gcode";
constexpr const char* default_config_path = settings_file_name;

// Whether `a` and `b` name one file, existing or not, following links.
bool same_path(const std::string& a, const std::string& b) {
    std::error_code error;
    // Absolute first: "x" and "./x" that do not exist yet name one file too.
    // The texts are UTF-8, also where the system's narrow paths are not.
    const auto absolute_a = std::filesystem::absolute(std::filesystem::u8path(a), error);
    if (error) {
        return false;
    }
    const auto absolute_b = std::filesystem::absolute(std::filesystem::u8path(b), error);
    if (error) {
        return false;
    }
    const auto canonical_a = std::filesystem::weakly_canonical(absolute_a, error);
    if (error) {
        return false;
    }
    const auto canonical_b = std::filesystem::weakly_canonical(absolute_b, error);
    return !error && canonical_a == canonical_b;
}

std::string valid_keys_text() {
    std::string text;
    for (const std::string& key : config_keys()) {
        text += (text.empty() ? "" : ", ") + key;
    }
    return text;
}

// Factory values, then the settings file, then each --set. A file that fails
// part-way leaves a half-read record, which must not reach the generator:
// the ConfigReadError ends the run.
SettingClass settings_from(const GcodeCliOptions& options) {
    SettingClass config;
    const std::string path = options.config_path.value_or(default_config_path);
    if (options.config_path || entry_exists(path)) {
        // A file that cannot be read at all is named with the reason,
        // before any word about sections or keys.
        FileText file = read_file_text(path);
        if (!file.read) {
            throw std::runtime_error("cannot read \"" + path + "\": " + file.error);
        }
        // "Configuration loaded" must not mix into G-code on standard output.
        std::ostream discard(nullptr);
        config.read_config_text(std::move(file.text), path, discard);
    }
    for (const auto& [key, value] : options.settings) {
        try {
            set_config_value(config, key, value, /*strict=*/true);
        } catch (const std::invalid_argument& error) {
            throw UsageError(std::string("--set: ") + error.what() + "; the keys are " +
                             valid_keys_text());
        } catch (const ConfigReadError& error) {
            throw UsageError(std::string("--set: ") + error.what());
        }
    }
    return config;
}

struct Written {
    std::uint64_t lines;
    std::uint64_t bytes;
};

// Hands the stream the program in large blocks: a pipe then carries it in
// few writes, rather than in pieces of the stream's own small buffer.
Written write_to_stream(const SettingClass& config, std::ostream& out) {
    const std::uint64_t lines = program_line_count(config);
    std::uint64_t bytes = 0;
    OutputBuffer buffer(
        [&](std::string_view block) {
            if (!out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
                throw FileWriteError("Cannot write the G-code to standard output");
            }
            bytes += platform_text_size(block);
        },
        OutputBuffer::LineEndings::as_given, standard_output_block_size);
    creategcode(config, [&buffer](std::string_view chunk) { buffer.write(chunk); });
    buffer.flush();
    out.flush();
    if (!out) {
        throw FileWriteError("Cannot write the G-code to standard output");
    }
    return {lines, bytes};
}

// Streams the chunks into a temporary file that replaces `path` only when
// complete, so memory stays small and a failure keeps the old file.
Written write_to_file(const SettingClass& config, const std::string& path) {
    // Checked before the file is touched, so a bad record leaves no trace.
    const std::uint64_t lines = program_line_count(config);
    SafeFileWriter writer(path);
    creategcode(config, [&](std::string_view chunk) { writer.write(chunk); });
    writer.commit();
    return {lines, writer.bytes_written()};
}

// The settings file is the window's to write; no output replaces it.
void refuse_settings_file(const std::string& path, const char* option,
                          const GcodeCliOptions& options) {
    for (const std::string& settings_path :
         {std::string(default_config_path), options.config_path.value_or("")}) {
        if (!settings_path.empty() && same_path(path, settings_path)) {
            throw UsageError(std::string(option) + " \"" + path + "\" is the settings file \"" +
                             settings_path + "\"");
        }
    }
}

int generate(const GcodeCliOptions& options, std::ostream& out, std::ostream& err) {
    const SettingClass config = settings_from(options);
    if (options.print_config) {
        out << config.config_text() << std::flush;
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
        if (gcode && !to_stdout && same_path(*options.preview, path)) {
            throw UsageError("--preview and --output name the same file \"" + path + "\"");
        }
    }
    if (reports) {
        write_reports(config, options, out, err);
    }
    if (!gcode) {
        return exit_written;
    }
    const Written written = to_stdout ? write_to_stream(config, out) : write_to_file(config, path);
    err << program_name << ": wrote "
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
            out << program_name << " from " << versionstring << "\n" << std::flush;
            return out ? exit_written : exit_failed;
        }
        return generate(options, out, err);
    } catch (const UsageError& error) {
        err << program_name << ": " << error.what() << "\nTry '" << program_name << " --help'.\n";
        return exit_usage;
    } catch (const ConfigReadError& error) {
        err << program_name << ": " << error.what() << "\n";
    } catch (const GcodeError& error) {
        err << program_name << ": cannot generate: " << error.what() << "\n";
    } catch (const FileWriteError& error) {
        err << program_name << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << program_name << ": " << error.what() << "\n";
    }
    return exit_failed;
}

}  // namespace zelvoth
