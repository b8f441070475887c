/*
 * Reads the settings file at start-up and turns what the read met into console notes and a message
 * box. load_settings writes a new file only when nothing exists at the path. Otherwise it reads
 * tolerantly, so a structural failure is recorded rather than thrown. read_notes, read_box and
 * unread_keys then format the resulting SettingsRead, and unread_note gives both the notes and the
 * box the same wording for each unread setting.
 */
#include "startup.h"

#include <ostream>

#include "commands.h"
#include "error_box.h"
#include "file_text.h"
#include "platform.h"
#include "settings.h"

namespace zelvoth::app {
namespace {

constexpr char factory_settings_note[] = "; using the factory settings";

// 'line 3: speed_fast: "120 ; my fast" is not a number; using 100.0'.
std::string unread_note(const UnreadSetting& unread) {
    // With an empty key no kept value can be named, so the factory-settings note is used;
    // otherwise the note names the value kept.
    return unread_text(unread) +
           (unread.key.empty() ? factory_settings_note : "; using " + unread.kept);
}

// A note as a line of the box's detail: "Line 3: speed_fast: ...", and a
// line that starts with a key keeps the key as the file spells it.
std::string detail_line(const std::string& note) {
    const std::string line = "line ";
    // The first five characters are compared with "line ", so a shorter note simply fails the
    // match and is kept as it is.
    return note.compare(0, line.size(), line) == 0 ? sentence(note) : note;
}

// "Line 53: measured_height: ...", as the box's detail gives a warning.
std::string warning_detail(const SettingsWarning& warning) {
    return "Line " + std::to_string(warning.line) + ": " +
           (warning.key.empty() ? "" : warning.key + ": ") + warning.why;
}

}  // namespace

SettingsRead load_settings(SettingClass& config, const std::string& path, std::ostream& console,
                           std::ostream& notes) {
    SettingsRead loaded;
    // When nothing exists at the path, the record is written as it stands and an empty
    // SettingsRead is returned, so no notes or box follow.
    if (!entry_exists(path)) {
        write_settings(config, path, console);
        return loaded;
    }
    FileText file = read_file_text(path);
    // An entry that exists but cannot be read is thrown rather than recorded.
    if (!file.read) {
        throw ConfigReadError::unreadable(path, file.error);
    }
    // Only a ConfigReadError from parsing becomes the failure; the notes below are still printed.
    try {
        loaded.read = read_config_text_tolerant(config, std::move(file.text), path);
    } catch (const ConfigReadError& error) {
        loaded.failure = error.why();
    }
    notes << read_notes(path, loaded) << std::flush;
    // Warnings of [Extras] do not stop "Configuration loaded"; a failure or any unread setting
    // does.
    if (loaded.failure.empty() && loaded.read.unread.empty()) {
        tell_loaded(console);
    }
    return loaded;
}

std::string read_notes(const std::string& path, const SettingsRead& read) {
    std::string text;
    if (!read.failure.empty()) {
        text += path + ": " + read.failure + factory_settings_note + "\n";
    }
    for (const UnreadSetting& unread : read.read.unread) {
        text += path + ": " + unread_note(unread) + "\n";
    }
    return text + warnings_text(read.read.warnings);
}

ReadBox read_box(const std::string& file_name, const SettingsRead& read) {
    ReadBox box;
    const char* const kept = "the file stays as it is until you save.";
    // The three cases are checked in order: a whole-file failure, then unread settings, then
    // warnings alone. With none of them the title stays empty and there is no box.
    if (!read.failure.empty()) {
        box = {"Settings not read",
               file_name + " does not read. The form shows the factory settings; " + kept,
               detail_line(read.failure)};
    } else if (!read.read.unread.empty()) {
        box = {"Settings not read",
               "Some settings of " + file_name +
                   " do not read. The form shows their factory values, marked in red; " + kept,
               ""};
        for (const UnreadSetting& unread : read.read.unread) {
            box.detail += (box.detail.empty() ? "" : "\n") + detail_line(unread_note(unread));
        }
    } else if (!read.read.warnings.empty()) {
        box = {"Settings kept as written", "Some [Extras] lines of " + file_name + " do not read.",
               ""};
    }
    // Warning lines are added after the detail of whichever case applied.
    for (const SettingsWarning& warning : read.read.warnings) {
        box.detail += (box.detail.empty() ? "" : "\n") + warning_detail(warning);
    }
    return box;
}

std::vector<std::string> unread_keys(const ConfigRead& read) {
    std::vector<std::string> keys;
    // Keys come in the order of read.unread, empty keys included.
    for (const UnreadSetting& unread : read.unread) {
        keys.push_back(unread.key);
    }
    return keys;
}

}  // namespace zelvoth::app
