#include "klipper_config_k.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "ascii_text.h"
#include "file_paths.h"
#include "file_text.h"
#include "path_patterns.h"

namespace zelvoth {
namespace {

constexpr std::string_view section = "extruder";
constexpr std::string_view option = "pressure_advance";
constexpr std::string_view autosave_prefix = "#*# ";
// The three lines that open the SAVE_CONFIG block, after a line feed.
constexpr std::string_view autosave_header[] = {
    "#*# <---------------------- SAVE_CONFIG ---------------------->",
    "#*# DO NOT EDIT THIS BLOCK OR BELOW. The contents are auto-generated.",
    "#*#",
};

// An option line: where its value stands in its file's text, and its last
// line (continuation lines included).
struct Option {
    std::string key;  // lower-cased, as Klipper matches it
    std::size_t line = 0;
    std::size_t last_line = 0;
    std::size_t indent = 0;
    std::size_t value_begin = 0;
    std::size_t value_end = 0;
    std::string separator;  // from the end of the key to the value: ": ", " = "
};

// One run of a section in one file, from its header to the next header.
struct SectionRun {
    std::size_t file = 0;
    std::size_t header_line = 0;
    std::string name;
    std::vector<Option> options;
};

struct ConfigFile {
    std::string path;
    std::string text;
    std::vector<TextLine> lines;
};

// The whole configuration: its files in reading order (the main file
// first), the section runs of the regular part in the order Klipper reads
// them, and those of the SAVE_CONFIG block.
struct Configuration {
    std::vector<ConfigFile> files;
    std::vector<SectionRun> regular;
    std::vector<SectionRun> autosave;
    std::size_t autosave_first_line = 0;  // in the main file; its line count when it has none
};

using FileReader = std::function<std::string(const std::string& path)>;

[[noreturn]] void refuse(const std::string& path, std::size_t line, const std::string& why) {
    throw KHandbackError(path + ", line " + std::to_string(line + 1) + ": " + why);
}

// Reads lines [first, end) of `file` as Klipper's configuration reader
// does; `offset` skips the "#*# " of SAVE_CONFIG lines; includes are
// followed where `include` is given.
class RunReader {
public:
    RunReader(
        Configuration& config, std::vector<SectionRun>& runs,
        std::function<void(std::size_t file, std::size_t line, std::string_view target)> include)
        : config_(config), runs_(runs), include_(std::move(include)) {}

    void read(std::size_t file, std::size_t first, std::size_t end, std::size_t offset) {
        for (std::size_t line = first; line < end; ++line) {
            read_line(file, line, offset);
        }
        open_ = false;
        in_section_ = false;
    }

private:
    void read_line(std::size_t file, std::size_t line_index, std::size_t offset) {
        const ConfigFile& f = config_.files[file];
        const TextLine& line = f.lines[line_index];
        const std::size_t begin = std::min(line.begin + offset, line.end);
        std::string_view content = std::string_view(f.text).substr(begin, line.end - begin);
        // "#" ends the text of every line.
        content = content.substr(0, content.find('#'));
        if (include_ && content.size() > 2 && content[0] == '[') {
            const std::size_t close = content.rfind(']');
            const std::string_view header = content.substr(1, close - 1);
            if (close != std::string_view::npos && close > 1 && header.substr(0, 8) == "include ") {
                include_(file, line_index, trim_ascii_space(header.substr(8)));
                open_ = false;
                in_section_ = false;
                return;
            }
        }
        // An inline ";" comment needs white space before it.
        for (std::size_t semi = content.find(';'); semi != std::string_view::npos;
             semi = content.find(';', semi + 1)) {
            if (semi == 0 || is_ascii_space(content[semi - 1])) {
                content = content.substr(0, semi);
                break;
            }
        }
        const std::string_view trimmed = trim_ascii_space(content);
        if (trimmed.empty()) {
            return;
        }
        const std::size_t indent = leading_space_count(content);
        if (open_ && indent > runs_.back().options.back().indent) {
            runs_.back().options.back().last_line = line_index;
            return;
        }
        open_ = false;
        if (trimmed[0] == '[') {
            const std::size_t close = trimmed.rfind(']');
            if (close == std::string_view::npos || close < 2) {
                refuse(f.path, line_index, "a section header needs a name between [ and ]");
            }
            runs_.push_back({file, line_index, std::string(trimmed.substr(1, close - 1)), {}});
            in_section_ = true;
            return;
        }
        if (!in_section_) {
            refuse(f.path, line_index, "an option before the first section header");
        }
        const std::size_t delimiter = trimmed.find_first_of("=:");
        if (delimiter == std::string_view::npos) {
            refuse(f.path, line_index, "an option line needs \"=\" or \":\"");
        }
        const std::string_view key = trim_ascii_space_right(trimmed.substr(0, delimiter));
        const std::string_view value = trim_ascii_space(trimmed.substr(delimiter + 1));
        const std::size_t trimmed_at = static_cast<std::size_t>(trimmed.data() - f.text.data());
        Option parsed;
        parsed.key = ascii_lower(key);
        parsed.line = parsed.last_line = line_index;
        parsed.indent = indent;
        parsed.value_begin = value.empty() ? trimmed_at + trimmed.size()
                                           : static_cast<std::size_t>(value.data() - f.text.data());
        parsed.value_end = parsed.value_begin + value.size();
        parsed.separator =
            f.text.substr(trimmed_at + key.size(), parsed.value_begin - trimmed_at - key.size());
        runs_.back().options.push_back(std::move(parsed));
        open_ = true;
    }

    Configuration& config_;
    std::vector<SectionRun>& runs_;
    std::function<void(std::size_t, std::size_t, std::string_view)> include_;
    bool open_ = false;  // the last option may still continue
    bool in_section_ = false;
};

bool is_header_at(const ConfigFile& main, std::size_t line) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (line + k >= main.lines.size() ||
            main.lines[line + k].in(main.text) != autosave_header[k]) {
            return false;
        }
    }
    // The header ends with a line feed.
    return main.lines[line + 2].next > main.lines[line + 2].end;
}

class ConfigurationReader {
public:
    explicit ConfigurationReader(FileReader read_file) : read_file_(std::move(read_file)) {}

    Configuration read(const std::string& path, const std::string& text) {
        config_.files.push_back({path, text, text_line_spans(text)});
        const ConfigFile& main = config_.files[0];
        std::size_t block = main.lines.size();
        for (std::size_t line = 1; line < main.lines.size() && block == main.lines.size(); ++line) {
            if (is_header_at(main, line)) {
                block = line;
            }
        }
        config_.autosave_first_line = block;
        if (block < main.lines.size()) {
            // Klipper ignores a SAVE_CONFIG block when "#*# " lines stand before it.
            for (std::size_t line = 0; line < block; ++line) {
                if (main.lines[line].in(main.text).substr(0, 4) == autosave_prefix) {
                    refuse(main.path, line,
                           "a SAVE_CONFIG line (\"#*# \") before the SAVE_CONFIG block");
                }
            }
        }
        // Reading the includes adds files, which moves `main`.
        const bool has_block = block < main.lines.size();
        read_regular(0, 0, block);
        if (has_block) {
            read_autosave(block + 3);
        }
        return std::move(config_);
    }

private:
    void read_regular(std::size_t file, std::size_t first, std::size_t end) {
        visiting_.push_back(config_.files[file].path);
        RunReader reader(config_, config_.regular,
                         [this](std::size_t from, std::size_t line, std::string_view target) {
                             include(from, line, target);
                         });
        reader.read(file, first, end, 0);
        visiting_.pop_back();
    }

    // Reads the files `target` names where the include stands.
    void include(std::size_t from, std::size_t line, std::string_view target) {
        const std::string including = config_.files[from].path;
        const std::string pattern = folder_of(including) + "/" + std::string(target);
        const std::vector<std::string> paths = paths_matching(pattern);
        if (paths.empty() && !has_pattern(pattern)) {
            refuse(including, line, "the included file \"" + pattern + "\" does not exist");
        }
        for (const std::string& path : paths) {
            // The same file however it is named ("a/../printer.cfg", a link).
            if (std::any_of(visiting_.begin(), visiting_.end(),
                            [&path](const std::string& open) { return same_file(open, path); })) {
                refuse(including, line, "\"" + path + "\" includes itself");
            }
            config_.files.push_back({path, read_file_(path), {}});
            config_.files.back().lines = text_line_spans(config_.files.back().text);
            const std::size_t file = config_.files.size() - 1;
            read_regular(file, 0, config_.files[file].lines.size());
        }
    }

    void read_autosave(std::size_t first) {
        const ConfigFile& main = config_.files[0];
        // Empty lines at the end are no part of the block; any other line
        // must be "#*#" or start with "#*# ".
        std::size_t end = main.lines.size();
        while (end > first && trim_ascii_space(main.lines[end - 1].in(main.text)).empty()) {
            --end;
        }
        for (std::size_t line = first; line < end; ++line) {
            const std::string_view text = main.lines[line].in(main.text);
            if (text != "#*#" && text.substr(0, 4) != autosave_prefix) {
                refuse(main.path, line,
                       "a line in the SAVE_CONFIG block that does not start with \"#*# \"");
            }
        }
        RunReader(config_, config_.autosave, nullptr).read(0, first, end, autosave_prefix.size());
    }

    FileReader read_file_;
    Configuration config_;
    std::vector<std::string> visiting_;
};

std::string read_or_refuse(const std::string& path) {
    FileText file = read_file_text(path);
    if (!file.read) {
        throw KHandbackError("cannot read \"" + path + "\": " + file.error);
    }
    return std::move(file.text);
}

struct Found {
    const SectionRun* run = nullptr;
    const Option* option = nullptr;
};

// The option that Klipper takes: the last one read.
Found last_option(const std::vector<SectionRun>& runs) {
    Found found;
    for (const SectionRun& run : runs) {
        for (const Option& o : run.options) {
            if (run.name == section && o.key == option) {
                found = {&run, &o};
            }
        }
    }
    return found;
}

const SectionRun* first_run(const std::vector<SectionRun>& runs) {
    for (const SectionRun& run : runs) {
        if (run.name == section) {
            return &run;
        }
    }
    return nullptr;
}

// The edits of one file, applied from its end so that offsets hold.
struct TextEdit {
    std::size_t begin;
    std::size_t end;
    std::string text;
    ValueEdit value;
};

std::string value_text(const ConfigFile& file, const Option& o) {
    return file.text.substr(o.value_begin, o.value_end - o.value_begin);
}

void refuse_continued(const ConfigFile& file, const Option& o) {
    if (o.last_line != o.line) {
        refuse(file.path, o.line,
               std::string(option) +
                   " continues over several lines, which Klipper does not "
                   "read as a number");
    }
}

// Replaces the value of `o`.
TextEdit set_value(const ConfigFile& file, const Option& o, const std::string& k_text) {
    refuse_continued(file, o);
    return {o.value_begin,
            o.value_end,
            k_text,
            {o.line + 1, std::string(option), value_text(file, o), k_text}};
}

// Removes the lines of `o`.
TextEdit remove_option(const ConfigFile& file, const Option& o) {
    return {file.lines[o.line].begin,
            file.lines[o.last_line].next,
            "",
            {o.line + 1, std::string(option), value_text(file, o), ""}};
}

// A new line after the last option of `run` (after its header when it has
// none), indented and separated as that option is.
TextEdit add_option(const ConfigFile& file, const SectionRun& run, const std::string& k_text) {
    const Option* last = run.options.empty() ? nullptr : &run.options.back();
    const std::size_t after = last ? last->last_line : run.header_line;
    const TextLine& line = file.lines[after];
    const std::string ending(line_ending_of(file.text));
    std::string indent;
    std::string separator = ": ";
    if (last) {
        indent = file.text.substr(file.lines[last->line].begin, last->indent);
    }
    // The separator of the last option with a value on its line.
    for (auto o = run.options.rbegin(); o != run.options.rend(); ++o) {
        if (o->value_end > o->value_begin) {
            separator = o->separator;
            break;
        }
    }
    std::string added = indent + std::string(option) + separator + k_text + ending;
    // A last line without a line ending gets one first.
    if (line.next == line.end) {
        added = ending + added;
    }
    return {line.next, line.next, added, {after + 2, std::string(option), "", k_text}};
}

// Each edit's line counted in the file after all of them.
void renumber(std::vector<TextEdit>& edits) {
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.begin < b.begin; });
    long shift = 0;
    for (TextEdit& edit : edits) {
        edit.value.line = static_cast<std::size_t>(static_cast<long>(edit.value.line) + shift);
        if (edit.value.new_value.empty()) {
            --shift;
        } else if (edit.value.old_value.empty()) {
            ++shift;
        }
    }
}

}  // namespace

bool is_klipper_config(std::string_view text) {
    bool first = true;
    for (const TextLine& line : text_line_spans(text)) {
        std::string_view content = line.in(text);
        content = trim_ascii_space(content.substr(0, content.find('#')));
        if (content.empty() || content[0] == ';') {
            continue;
        }
        if (first && content[0] != '[') {
            return false;
        }
        first = false;
        if (content == "[extruder]" || content == "[printer]" ||
            content.substr(0, 9) == "[include ") {
            return true;
        }
    }
    return false;
}

std::vector<FileChange> klipper_k_changes(const std::string& path, const std::string& text,
                                          const std::string& k_text) {
    const Configuration config = ConfigurationReader(read_or_refuse).read(path, text);
    std::map<std::size_t, std::vector<TextEdit>> edits;  // by file
    const Found regular = last_option(config.regular);
    const Found saved = last_option(config.autosave);
    if (regular.option) {
        const ConfigFile& file = config.files[regular.run->file];
        edits[regular.run->file].push_back(set_value(file, *regular.option, k_text));
        if (saved.option) {
            edits[0].push_back(remove_option(config.files[0], *saved.option));
        }
    } else if (saved.option) {
        edits[0].push_back(set_value(config.files[0], *saved.option, k_text));
    } else if (const SectionRun* run = first_run(config.regular)) {
        edits[run->file].push_back(add_option(config.files[run->file], *run, k_text));
    } else {
        throw KHandbackError(path + ": no [extruder] section in it or in the files it includes");
    }
    std::vector<FileChange> changes;
    for (auto& [file, file_edits] : edits) {
        const ConfigFile& f = config.files[file];
        FileChange change{f.path, f.text, f.text, {}};
        std::sort(file_edits.begin(), file_edits.end(),
                  [](const TextEdit& a, const TextEdit& b) { return a.begin > b.begin; });
        for (const TextEdit& edit : file_edits) {
            change.after.replace(edit.begin, edit.end - edit.begin, edit.text);
        }
        renumber(file_edits);
        for (const TextEdit& edit : file_edits) {
            change.edits.push_back(edit.value);
        }
        changes.push_back(std::move(change));
    }
    // Klipper must read the new K from the changed files, and only it.
    const auto changed_or_read = [&changes](const std::string& file) {
        for (const FileChange& change : changes) {
            if (change.path == file) {
                return change.after;
            }
        }
        return read_or_refuse(file);
    };
    const std::string main_after = changed_or_read(path);
    const Configuration after = ConfigurationReader(changed_or_read).read(path, main_after);
    const Found now = last_option(after.regular);
    const Found now_saved = last_option(after.autosave);
    const Found taken = now.option ? now : now_saved;
    const bool autosave_agrees =
        !now_saved.option ||
        (!now.option && value_text(after.files[0], *now_saved.option) == k_text);
    // A line after the new option indented further would continue its value.
    if (!taken.option || value_text(after.files[taken.run->file], *taken.option) != k_text ||
        taken.option->last_line != taken.option->line || !autosave_agrees) {
        throw KHandbackError(
            path + ": the change would not leave Klipper reading pressure_advance " + k_text);
    }
    return changes;
}

}  // namespace zelvoth
