/*
 * Plans and writes K into a file of one of four kinds. planned tries the kinds in a fixed order
 * and throws for any other file; plan_k_handback then drops changes that alter nothing.
 * write_k_handback checks that every planned file still reads as its before text, and only then,
 * file by file, writes a backup and the new text.
 */
#include "k_handback.h"

#include <algorithm>

#include "filament_ini_k.h"
#include "filament_json_k.h"
#include "file_text.h"
#include "klipper_config_k.h"
#include "platform.h"
#include "rrf_config_k.h"
#include "safe_file.h"

namespace zelvoth {
namespace {

void write_bytes(const std::string& path, const std::string& text) {
    try {
        SafeFileWriter writer(path, OutputBuffer::LineEndings::as_given);
        writer.write(text);
        writer.commit();
    } catch (const FileWriteError& error) {
        throw KHandbackError(error.what());
    }
}

KHandback planned(const std::string& path, const std::string& k_text, Firmware firmware) {
    const FileText file = read_file_text(path);
    if (!file.read) {
        throw KHandbackError("cannot read \"" + path + "\": " + file.error);
    }
    const std::string& text = file.text;
    // Checked first and final: any text opening with "{" is taken as a preset, and a failure
    // throws rather than falling through to the later kinds.
    if (starts_json_object(text)) {
        return {KFileKind::filament_json, {filament_json_k_change(path, text, k_text)}};
    }
    if (is_filament_ini(text)) {
        // G-code needs a whole command, so k_text goes into the chosen firmware's set-K line; the
        // JSON and Klipper changes take k_text as it is.
        const std::string k_line = firmware_entry(firmware).set_k.with(k_text);
        return {KFileKind::filament_ini, {filament_ini_k_change(path, text, k_line)}};
    }
    if (is_klipper_config(text)) {
        return {KFileKind::klipper_config, klipper_k_changes(path, text, k_text)};
    }
    if (is_rrf_config(text)) {
        // config.g always gets RepRapFirmware's line, whatever `firmware` says.
        const std::string k_line =
            firmware_entry(Firmware::RepRapFirmware).k_config->line.with(k_text);
        return {KFileKind::rrf_config, {rrf_config_k_change(path, text, k_line)}};
    }
    throw KHandbackError(path +
                         ": not a file Zelvoth writes K into (a Klipper printer.cfg, a "
                         "PrusaSlicer or SuperSlicer filament .ini, an OrcaSlicer or Bambu Studio "
                         "filament .json, or RepRapFirmware's config.g)");
}

}  // namespace

const char* k_file_kind_name(KFileKind kind) {
    switch (kind) {
        case KFileKind::klipper_config:
            return "Klipper printer.cfg";
        case KFileKind::filament_ini:
            return "PrusaSlicer filament profile";
        case KFileKind::filament_json:
            return "OrcaSlicer filament preset";
        case KFileKind::rrf_config:
            return "RepRapFirmware config.g";
    }
    return "";
}

KHandback plan_k_handback(const std::string& path, const std::string& k_text, Firmware firmware) {
    KHandback handback = planned(path, k_text, firmware);
    // A file that holds the K already is left alone.
    auto& changes = handback.changes;
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const FileChange& c) { return c.after == c.before; }),
                  changes.end());
    return handback;
}

std::string backup_path(const std::string& path) {
    std::string backup = path + ".bak";
    // The first free name wins, x.bak, then x.bak2, x.bak3 and on, so an existing backup is kept.
    for (int n = 2; entry_exists(backup); ++n) {
        backup = path + ".bak" + std::to_string(n);
    }
    return backup;
}

std::vector<WrittenFile> write_k_handback(const KHandback& handback) {
    for (const FileChange& change : handback.changes) {
        const FileText now = read_file_text(change.path);
        // A file that can no longer be read counts as changed too.
        if (!now.read || now.text != change.before) {
            throw KHandbackError("\"" + change.path +
                                 "\" changed since it was read; nothing was written");
        }
    }
    std::vector<WrittenFile> written;
    for (const FileChange& change : handback.changes) {
        WrittenFile file{change.path, backup_path(change.path)};
        // An error on a later file leaves the files before it already replaced, their backups
        // beside them.
        write_bytes(file.backup, change.before);
        write_bytes(file.path, change.after);
        written.push_back(file);
    }
    return written;
}

}  // namespace zelvoth
