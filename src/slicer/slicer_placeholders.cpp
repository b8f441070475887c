#include "slicer_placeholders.h"

#include <array>
#include <optional>

#include "ascii_text.h"
#include "config_extras.h"

namespace zelvoth {
namespace {

enum class Heater { hotend, bed };

struct TemperatureName {
    const char* name;
    Heater heater;
};

// The placeholders of each family for the temperatures the settings hold:
// first-layer and later ones alike, since the settings hold one of each.
const std::vector<TemperatureName>& temperature_names(SlicerFamily family) {
    static const std::array<std::vector<TemperatureName>, 3> names = {{
        {{"first_layer_temperature", Heater::hotend},
         {"temperature", Heater::hotend},
         {"first_layer_bed_temperature", Heater::bed},
         {"bed_temperature", Heater::bed}},
        {{"nozzle_temperature_initial_layer", Heater::hotend},
         {"nozzle_temperature", Heater::hotend},
         {"bed_temperature_initial_layer_single", Heater::bed},
         {"bed_temperature_initial_layer", Heater::bed},
         {"bed_temperature", Heater::bed},
         {"hot_plate_temp_initial_layer", Heater::bed},
         {"hot_plate_temp", Heater::bed},
         {"cool_plate_temp_initial_layer", Heater::bed},
         {"cool_plate_temp", Heater::bed},
         {"eng_plate_temp_initial_layer", Heater::bed},
         {"eng_plate_temp", Heater::bed},
         {"textured_plate_temp_initial_layer", Heater::bed},
         {"textured_plate_temp", Heater::bed}},
        {{"material_print_temperature_layer_0", Heater::hotend},
         {"material_print_temperature", Heater::hotend},
         {"print_temperature", Heater::hotend},
         {"material_bed_temperature_layer_0", Heater::bed},
         {"material_bed_temperature", Heater::bed},
         {"print_bed_temperature", Heater::bed}},
    }};
    return names[static_cast<std::size_t>(family)];
}

bool is_name_char(char c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

std::size_t name_length(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && is_name_char(text[n])) {
        ++n;
    }
    return n;
}

bool all_digits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!is_ascii_digit(c)) {
            return false;
        }
    }
    return true;
}

std::optional<Heater> heater_named(std::string_view name, SlicerFamily family) {
    for (const TemperatureName& entry : temperature_names(family)) {
        if (name == entry.name) {
            return entry.heater;
        }
    }
    return std::nullopt;
}

// The heater of a "[...]" placeholder's inside: a name, or a name with
// "_<index>".
std::optional<Heater> square_heater(std::string_view inside, SlicerFamily family) {
    if (const auto heater = heater_named(inside, family)) {
        return heater;
    }
    const std::size_t underscore = inside.rfind('_');
    if (underscore != std::string_view::npos && all_digits(inside.substr(underscore + 1))) {
        return heater_named(inside.substr(0, underscore), family);
    }
    return std::nullopt;
}

// The heater of a "{...}" placeholder's inside: a name, alone or with
// "[index]" or ", index".
std::optional<Heater> brace_heater(std::string_view inside, SlicerFamily family) {
    inside = trim_ascii_space(inside);
    const std::size_t n = name_length(inside);
    const auto heater = heater_named(inside.substr(0, n), family);
    if (n == 0 || !heater) {
        return std::nullopt;
    }
    std::string_view rest = trim_ascii_space(inside.substr(n));
    if (rest.empty()) {
        return heater;
    }
    if (rest.front() == '[' && rest.back() == ']') {
        rest = trim_ascii_space(rest.substr(1, rest.size() - 2));
        if (all_digits(rest) || rest == "initial_extruder" || rest == "initial_tool" ||
            rest == "current_extruder") {
            return heater;
        }
    } else if (rest.front() == ',' && all_digits(trim_ascii_space(rest.substr(1)))) {
        return heater;
    }
    return std::nullopt;
}

std::string_view zelvoth_placeholder(Heater heater) {
    return heater == Heater::hotend ? hotend_placeholder : bed_placeholder;
}

// One line with its temperature placeholders replaced; `left` takes the
// first other placeholder, if any.
std::string import_line(std::string_view line, SlicerFamily family, std::string& left) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char open = line[i];
        const char close = open == '[' ? ']' : open == '{' ? '}' : '\0';
        const std::size_t end = close ? line.find(close, i + 1) : std::string_view::npos;
        if (end == std::string_view::npos) {
            out += line[i++];
            continue;
        }
        const std::string_view inside = line.substr(i + 1, end - i - 1);
        // "[...]" is a placeholder only around a name; other brackets are text.
        if (open == '[' && (inside.empty() || name_length(inside) != inside.size())) {
            out += line[i++];
            continue;
        }
        const std::string_view whole = line.substr(i, end + 1 - i);
        const std::optional<Heater> heater =
            whole == hotend_placeholder   ? Heater::hotend
            : whole == bed_placeholder    ? Heater::bed
            : open == '['                 ? square_heater(inside, family)
                                          : brace_heater(inside, family);
        if (heater) {
            out += zelvoth_placeholder(*heater);
        } else {
            if (left.empty()) {
                left = std::string(whole);
            }
            out += whole;
        }
        i = end + 1;
    }
    return out;
}

}  // namespace

ImportedGcodeText import_gcode_text(std::string_view text, SlicerFamily family) {
    ImportedGcodeText imported;
    const std::vector<std::string_view> lines = text_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        std::string left;
        std::string converted = import_line(line, family, left);
        const bool comment = trim_ascii_space(line).substr(0, 1) == ";";
        if (!left.empty() && !comment) {
            // The slicer's own line, kept where the user can see and edit it.
            converted = "; " + std::string(trim_ascii_space(line));
            imported.left.push_back("line " + std::to_string(i + 1) + ": " +
                                    quoted_for_message(left));
        }
        imported.text += (i == 0 ? "" : "\n") + converted;
    }
    return imported;
}

}  // namespace zelvoth
