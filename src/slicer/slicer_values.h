// What a slicer wrote into a file, by its own keys: the settings block of a
// sliced G-code file ("; key = value" lines at the end for PrusaSlicer,
// SuperSlicer and OrcaSlicer, in the header at the start for Bambu Studio;
// Cura: its ";SETTING_3" block at the end and its comment header), a
// PrusaSlicer/SuperSlicer .ini file or an OrcaSlicer/Bambu Studio .json
// profile.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "slicer_keys.h"

namespace zelvoth {

struct SlicerValues {
    SlicerFamily family = SlicerFamily::prusa;
    std::string slicer;  // as the file names its maker, "PrusaSlicer 2.5.0", else the family
    // Values as the slicer means them: escapes undone, lines joined by line
    // feeds, lists as "a,b". A line ";KEY:value" of Cura's header is the key
    // "KEY" where its settings block lacks it.
    std::map<std::string, std::string> values;

    const std::string* find(std::string_view key) const;
};

// A file that holds no slicer settings the import can read; what() says
// why and names the file.
class SlicerFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How much of a G-code file is read: its settings are at its end or in
// its header, and its maker's name at its start. A profile must fit in the
// tail.
inline constexpr std::size_t slicer_head_bytes = std::size_t{4} << 20;
inline constexpr std::size_t slicer_tail_bytes = std::size_t{4} << 20;

// Reads the slicer's settings from the file at `path`, only its two ends
// for a G-code file however large. Throws SlicerFileError.
SlicerValues read_slicer_values(const std::string& path);

// The same from the text the file starts with and the text it ends with
// (the whole file when `whole`), for the file `path` named in messages.
SlicerValues slicer_values_from(std::string_view head, std::string_view tail, bool whole,
                                const std::string& path);

}  // namespace zelvoth
