// The members of a JSON object as a slicer's profile holds them: strings,
// numbers, true and false, and arrays of those. A nested object or array is
// read past and not kept.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

struct JsonMember {
    bool array = false;
    std::string text;                // a string's text (escapes undone) or a number's or true/false
    std::vector<std::string> items;  // an array's items, each as `text`
};

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The members of the object that `text` holds, by name. Throws JsonError
// naming the line where the text stops being JSON.
std::map<std::string, JsonMember> read_json_object(std::string_view text);

}  // namespace zelvoth
