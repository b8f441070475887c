#include "status_texts.h"

#include <string_view>

#include "file_paths.h"
#include "summary_text.h"

namespace zelvoth::app {

std::string wrote_program_status(const std::string& path, const ProgramFigures* figures,
                                 const SettingClass& config) {
    std::string text = wrote_file_status(path);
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

std::string read_warnings(const std::string& path, const std::string& notes) {
    const std::string prefix = path + ": ";
    std::string text;
    std::string_view rest = notes;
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
    return warnings.empty() ? opened : opened + ". " + warnings;
}

}  // namespace zelvoth::app
