// Writing a K into the file where the user's printer or slicer keeps it: a
// Klipper printer.cfg (or a file it includes), a PrusaSlicer/SuperSlicer
// filament .ini, an OrcaSlicer/Bambu Studio filament .json, or
// RepRapFirmware's config.g. The kind is known from the file's content.
#pragma once

#include <string>
#include <vector>

#include "file_change.h"
#include "machine_choices.h"

namespace zelvoth {

enum class KFileKind { klipper_config, filament_ini, filament_json, rrf_config };

// The kind's name as the user knows it: "Klipper printer.cfg".
const char* k_file_kind_name(KFileKind kind);

struct KHandback {
    KFileKind kind;
    std::vector<FileChange> changes;  // each file that changes, none when K is there already
};

// The changes that put `k_text` (as the K report writes it) into the file
// at `path`; a slicer's profile gets the line that sets K on `firmware`.
// Nothing is written. Throws KHandbackError, naming the file and saying
// why, for a file that cannot be read, one of no known kind, one that does
// not parse, and one that the change would break.
KHandback plan_k_handback(const std::string& path, const std::string& k_text, Firmware firmware);

// The path beside `path` where its text is kept before it is replaced:
// "printer.cfg.bak", or "printer.cfg.bak2" and on when that exists.
std::string backup_path(const std::string& path);

// A file that the write changed, and where its old text is kept.
struct WrittenFile {
    std::string path;
    std::string backup;
};

// Writes each change: first the old text to its backup, then the new
// text over the file, each through a temporary file renamed over it, byte
// for byte. Throws KHandbackError when a file changed since it was read
// (nothing of it is written) or a write fails.
std::vector<WrittenFile> write_k_handback(const KHandback& handback);

}  // namespace zelvoth
