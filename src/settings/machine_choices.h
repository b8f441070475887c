// The record's three choices, each as one table: the name that the settings
// file, the window and --set use, the enum the code branches on, and for the
// firmware every command the tool writes or recognises for it. The record
// keeps the names; a name outside its table counts as the table's first
// entry, the factory choice.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"

namespace zelvoth {

enum class Firmware { Marlin, Klipper, RepRapFirmware };
enum class Kinematics { Cartesian, Delta };
// The autoleveling command that follows G28; its name is the command.
enum class AblType { G29, M83 };

// A line that carries one number: `words` (a command and its fixed
// arguments), a blank, then `value_word` directly followed by the number's
// text: {"M572 D0", "S"} with "0.05" is "M572 D0 S0.05". A second word, when
// given, carries the same number after one more blank: {"M204", "P", "T"}
// with "500" is "M204 P500 T500".
struct NumberLine {
    std::string_view words;
    std::string_view value_word;
    std::string_view second_value_word = {};

    // The first of `words`: the command a reader recognises the line by.
    constexpr std::string_view command() const { return words.substr(0, words.find(' ')); }

    std::string with(std::string_view number_text) const {
        std::string line(words);
        line += ' ';
        line += value_word;
        line += number_text;
        if (!second_value_word.empty()) {
            line += ' ';
            line += second_value_word;
            line += number_text;
        }
        return line;
    }
};

// A line under a heading of its own in the K report.
struct HeadedLine {
    std::string_view heading;
    NumberLine line;
};

template <typename Choice>
struct ChoiceName {
    const char* text;
    Choice choice;
};

// A firmware with every text the tool writes or reads for it; a command
// the tool comes to write for every firmware is one more member.
struct FirmwareEntry {
    const char* text;
    Firmware choice;
    // Sets K: the program writes it with 0 before the base layer and at
    // every K level, the K report gives it for the console, and the program
    // reader takes K from it.
    NumberLine set_k;
    // Written after set_k in the program to show K on the printer's display.
    std::optional<NumberLine> show_k;
    // Sets the acceleration of printing and travel moves in mm/s2, when the
    // settings ask for one.
    NumberLine set_acceleration;
    // The K report: the heading over set_k, a console line after it that
    // keeps K ("" for none), and the line for the printer's configuration.
    std::string_view k_console_heading;
    std::string_view k_console_store;
    std::optional<HeadedLine> k_config;
    // Probes the bed for autoleveling, written for the choice "G29".
    std::string_view level_bed;
};

// The entries of firmware_list, kinematics_list and ABL_type_list, in list
// order; the first is the factory choice.
inline constexpr std::array<FirmwareEntry, 3> firmware_table{{
    {"Marlin",
     Firmware::Marlin,
     {"M900", "K"},
     NumberLine{"M117", "K="},
     {"M204", "P", "T"},
     "Marlin, in the console (M500 stores it in EEPROM):",
     "M500",
     std::nullopt,
     "G29"},
    {"Klipper",
     Firmware::Klipper,
     {"SET_PRESSURE_ADVANCE", "ADVANCE="},
     std::nullopt,
     {"SET_VELOCITY_LIMIT", "ACCEL="},
     "Klipper, in the console:",
     "",
     HeadedLine{"Klipper, in printer.cfg under [extruder]:", {"pressure_advance:", ""}},
     "BED_MESH_CALIBRATE"},
    {"RepRapFirmware",
     Firmware::RepRapFirmware,
     {"M572 D0", "S"},
     std::nullopt,
     {"M204", "P", "T"},
     "RepRapFirmware, in the console:",
     "",
     HeadedLine{"RepRapFirmware, in config.g, to keep it:", {"M572 D0", "S"}},
     "G29"},
}};
inline constexpr std::array<ChoiceName<Kinematics>, 2> kinematics_table{{
    {"Cartesian", Kinematics::Cartesian},
    {"Delta", Kinematics::Delta},
}};
inline constexpr std::array<ChoiceName<AblType>, 2> abl_type_table{{
    {"G29", AblType::G29},
    {"M83", AblType::M83},
}};

// The choice whose name is exactly `text`, case included; any other text
// (a record set by code or by the form may hold one) counts as the factory
// choice: Marlin's K command, a bed centred on bed_size's X and Y.
template <typename Entry, std::size_t N>
auto choice_named(const std::array<Entry, N>& table, std::string_view text) {
    for (const Entry& entry : table) {
        if (text == entry.text) {
            return entry.choice;
        }
    }
    return table[0].choice;
}

template <typename Entry, std::size_t N, typename Choice>
const Entry& choice_entry(const std::array<Entry, N>& table, Choice choice) {
    for (const Entry& entry : table) {
        if (entry.choice == choice) {
            return entry;
        }
    }
    return table[0];
}

// The name of `choice` in `table`.
template <typename Entry, std::size_t N, typename Choice>
const char* choice_text(const std::array<Entry, N>& table, Choice choice) {
    return choice_entry(table, choice).text;
}

template <typename Entry, std::size_t N>
constexpr const char* factory_text(const std::array<Entry, N>& table) {
    return table[0].text;
}

// The names of a table, in order: the record's option list.
template <typename Entry, std::size_t N>
std::vector<std::string> choice_texts(const std::array<Entry, N>& table) {
    std::vector<std::string> texts;
    for (const Entry& entry : table) {
        texts.emplace_back(entry.text);
    }
    return texts;
}

inline Firmware firmware_named(std::string_view text) {
    return choice_named(firmware_table, text);
}

inline Kinematics kinematics_named(std::string_view text) {
    return choice_named(kinematics_table, text);
}

inline const FirmwareEntry& firmware_entry(Firmware firmware) {
    return choice_entry(firmware_table, firmware);
}

// The record's choices as the code branches on them.
inline Firmware firmware_of(const SettingClass& config) {
    return firmware_named(config.firmware);
}

inline Kinematics kinematics_of(const SettingClass& config) {
    return kinematics_named(config.kinematics);
}

}  // namespace zelvoth
