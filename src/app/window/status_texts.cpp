/*
 * Composes the one-line texts the status bar shows after writing, saving, applying, opening and
 * refining. Files are named by their name and folder through file_paths. opened_status uses
 * read_warnings to fold the notes of a settings read into the same line.
 */
#include "status_texts.h"

#include <string_view>

#include "file_paths.h"
#include "summary_text.h"
#include "value_text.h"

namespace zelvoth::app {

std::string wrote_program_status(const std::string& path, const ProgramFigures* figures,
                                 const SettingClass& config) {
    std::string text = wrote_file_status(path);
    // With a null figures pointer, only the file and its folder are named.
    if (figures) {
        text += ": " + program_brief(*figures, config);
    }
    return text;
}

std::string wrote_file_status(const std::string& path) {
    return "Wrote " + file_name_of(path) + " in " + folder_of(path);
}

std::string wrote_k_status(const std::string& k, const std::vector<WrittenFile>& written) {
    std::string text;
    // The first file starts with "Wrote K … into", and each later one adds "; and into"; every
    // file names its backup. An empty list gives "".
    for (const WrittenFile& file : written) {
        text += (text.empty() ? "Wrote K " + k + " into " : "; and into ") +
                file_name_of(file.path) + " in " + folder_of(file.path) +
                "; the file before is kept as " + file_name_of(file.backup);
    }
    return text;
}

std::string saved_status(const std::string& path) {
    return "Saved " + file_name_of(path);
}

std::string refused_status(const std::string& words, const std::string& why) {
    std::string line;
    std::string_view rest = why;
    // Splits `why` at newlines, drops empty lines and joins the rest with "; ", so "a\n\nb\n"
    // becomes "a; b".
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!part.empty()) {
            line += (line.empty() ? "" : "; ") + std::string(part);
        }
    }
    return words + ": " + line;
}

std::string unsaved_status(const std::string& change) {
    return change + "; not saved yet";
}

std::string applied_status(std::size_t settings, const std::string& path) {
    // Only 1 takes the singular; 0 reads "Applied 0 settings".
    return "Applied " + std::to_string(settings) + (settings == 1 ? " setting" : " settings") +
           " from " + file_name_of(path);
}

std::string acceleration_status(double acceleration) {
    // The comparison with 0 is exact, so only a stored zero reads as the printer's own.
    if (acceleration == 0.0) {
        return "Acceleration: the printer's own";
    }
    return "Acceleration " + plain_decimal_text(acceleration) + " mm/s\xC2\xB2";
}

std::string refined_status(double k, const SettingClass& config) {
    // The range and step are read from config, so they show whatever series the record holds when
    // this is called.
    return "K series around K " + roundtrip_text(k) + ": " + roundtrip_text(config.k_start) +
           " to " + roundtrip_text(config.k_end) + " by " + roundtrip_text(config.k_step);
}

std::string read_warnings(const std::string& path, const std::string& notes) {
    const std::string prefix = path + ": ";
    std::string text;
    std::string_view rest = notes;
    // Each non-empty line loses the path prefix when it has one. The first line is preceded by
    // "Warning: " and each later one by ". Warning: ". With path "pla.cfg", the notes "pla.cfg:
    // x\npla.cfg: y\n" give "Warning: x. Warning: y".
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        if (line.substr(0, prefix.size()) == prefix) {
            line.remove_prefix(prefix.size());
        }
        text += (text.empty() ? "Warning: " : ". Warning: ") + std::string(line);
    }
    return text;
}

std::string opened_status(const std::string& path, const std::string& notes) {
    const std::string warnings = read_warnings(path, notes);
    const std::string opened = "Opened " + file_name_of(path);
    // Without warnings the text is "Opened" and the file name alone; otherwise the warnings follow
    // after ". ".
    return warnings.empty() ? opened : opened + ". " + warnings;
}

}  // namespace zelvoth::app
