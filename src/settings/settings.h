// The settings record of one calibration print: every parameter with its
// factory value, and the settings file that keeps it between runs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvoth {

// The settings file's name. Both programs keep it in the working directory.
inline constexpr char settings_file_name[] = "Zelvoth.cfg";

using RealTuple = std::vector<double>;
using IntTuple = std::vector<std::int64_t>;

// Plain data: no range checks, no derived values. Any value that reaches a
// field is held unchanged, including tuples of unusual length.
class SettingClass {
public:
    SettingClass();

    double speed_slow;
    double speed_fast;
    double k_start;
    double k_end;
    double k_step;
    std::int64_t layers_per_k;
    double z_offset;
    RealTuple size;
    RealTuple retract;
    RealTuple bed_size;
    IntTuple temperature;
    RealTuple path_spd_fractions;
    bool retract_at_layer_change;
    bool double_perimeter;
    bool use_ABL;
    std::string ABL_type;
    std::vector<std::string> ABL_type_list;
    std::string firmware;
    std::vector<std::string> firmware_list;
    std::string kinematics;
    std::vector<std::string> kinematics_list;
    double def_fil_dia;
    double def_line_width;
    double def_layer;
    double def_speed_print;
    double def_speed_travel;
    std::int64_t def_cooling;

    bool band_marks = false;  // spurs on the wall that show where each K level starts

    // Writes the settings file at `path` (safely: a crash never leaves a
    // truncated file) and prints "Configuration saved" on `console`.
    // Throws FileWriteError (safe_file.h) when the file cannot be written.
    void save_config(const std::string& path, std::ostream& console) const;

    // Reads the settings file at `path` as read_config_text does. A path
    // that cannot be read, or holds no regular file, reads as an empty file
    // and so fails at the first field.
    void read_config(const std::string& path, std::ostream& console);

    // Reads settings-file text field by field in table order. On a failure
    // the fields before the failing one keep the text's values and the rest
    // keep theirs; throws ConfigReadError naming `path` (the file the text
    // came from, used only in messages). On success prints "Configuration
    // loaded" on `console`. The bytes are taken as they are and values
    // literally (no % substitution, no DEFAULT section).
    void read_config_text(std::string text, const std::string& path, std::ostream& console);

    // The settings-file text of this record (fifty lines for the factory one).
    std::string config_text() const;
};

// The twenty-four keys of the settings file, lower case, in file order.
const std::vector<std::string>& config_keys();

// Sets one field from `value` as the key line `key = value` of the settings
// file would (key without regard to case). With `strict` set, a choice that
// is not one of its list's entries, a flag other than True/False (any
// case), and a tuple of another count of numbers than its factory value
// or with a number that the file would read otherwise (a sign, an
// exponent) are errors instead of falling back, since a person typed them.
// Throws ConfigReadError (empty path) naming the key; an unknown key throws
// std::invalid_argument.
void set_config_value(SettingClass& config, const std::string& key, const std::string& value,
                      bool strict);

bool operator==(const SettingClass& a, const SettingClass& b);
inline bool operator!=(const SettingClass& a, const SettingClass& b) {
    return !(a == b);
}

// A settings file that could not be read. `key()` is the key at fault as
// it is written in the file (lower case), empty when the whole file failed
// before any field (a structural fault such as a line without a delimiter).
class ConfigReadError : public std::runtime_error {
public:
    ConfigReadError(std::string path, std::string key, const std::string& why);
    const std::string& path() const { return path_; }
    const std::string& key() const { return key_; }

private:
    std::string path_;
    std::string key_;
};

}  // namespace zelvoth
