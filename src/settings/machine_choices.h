// The firmware and kinematics choices as enums, for the code that branches
// on them. The record keeps the texts; each user reads a text once into its
// enum through the one table of names below.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

enum class Firmware { Marlin, Klipper, RepRapFirmware };
enum class Kinematics { Cartesian, Delta };

template <typename Choice>
struct ChoiceName {
    const char* text;
    Choice choice;
};

// The entries of firmware_list and kinematics_list, in list order. The first
// entry is the one a text outside the list counts as.
inline constexpr std::array<ChoiceName<Firmware>, 3> firmware_names{{
    {"Marlin", Firmware::Marlin},
    {"Klipper", Firmware::Klipper},
    {"RepRapFirmware", Firmware::RepRapFirmware},
}};
inline constexpr std::array<ChoiceName<Kinematics>, 2> kinematics_names{{
    {"Cartesian", Kinematics::Cartesian},
    {"Delta", Kinematics::Delta},
}};

// The choice whose name is exactly `text`, case included; any other text
// (a record set by code or by the form may hold one) counts as the first
// entry: Marlin's K command, a bed centred on bed_size's X and Y.
template <typename Choice, std::size_t N>
Choice choice_named(const std::array<ChoiceName<Choice>, N>& names, std::string_view text) {
    for (const ChoiceName<Choice>& name : names) {
        if (text == name.text) {
            return name.choice;
        }
    }
    return names[0].choice;
}

inline Firmware firmware_named(std::string_view text) {
    return choice_named(firmware_names, text);
}

inline Kinematics kinematics_named(std::string_view text) {
    return choice_named(kinematics_names, text);
}

// The name of `choice` in `names`.
template <typename Choice, std::size_t N>
const char* choice_text(const std::array<ChoiceName<Choice>, N>& names, Choice choice) {
    for (const ChoiceName<Choice>& name : names) {
        if (name.choice == choice) {
            return name.text;
        }
    }
    return names[0].text;
}

// The texts of a table, in order: the record's option list.
template <typename Choice, std::size_t N>
std::vector<std::string> choice_texts(const std::array<ChoiceName<Choice>, N>& names) {
    std::vector<std::string> texts;
    for (const ChoiceName<Choice>& name : names) {
        texts.emplace_back(name.text);
    }
    return texts;
}

}  // namespace zelvoth
