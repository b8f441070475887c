#include "key_filter.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "gui.h"

namespace zelvoth {

namespace gui {

bool validate(std::string_view proposed) {
    if (proposed.empty()) {
        return true;
    }
    for (char once : {'+', '-', '.'}) {
        if (std::count(proposed.begin(), proposed.end(), once) > 1) {
            return false;
        }
    }
    std::string_view rest = proposed;
    if (rest.front() == '+' || rest.front() == '-') {
        rest.remove_prefix(1);
    }
    return std::all_of(rest.begin(), rest.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace gui

namespace {

// The byte offset of character `index` in the UTF-8 `text` (Tk counts
// characters; the text may hold any a program wrote into the entry).
std::size_t byte_offset(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t characters = 0; offset < text.size(); ++offset) {
        const bool starts_character = (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
        if (starts_character && characters++ == index) {
            break;
        }
    }
    return offset;
}

// The validate command's words after %W %d %i %S %P.
struct Edit {
    const std::string& entry;
    bool insertion;
    const std::string& index;
    const std::string& text;      // inserted or deleted
    const std::string& proposed;  // the entry's text after the edit
};

// Decides an edit. An insertion holding "," is judged with "." in its
// place; when that passes, the entry gets the points through an insertion
// of our own, and the typed text is refused.
bool filter(tk::Interp& tk, const Edit& edit) {
    if (!edit.insertion || edit.text.find(',') == std::string::npos) {
        return gui::validate(edit.proposed);
    }
    const std::string points = with_decimal_points(edit.text);
    std::string proposed = edit.proposed;
    proposed.replace(byte_offset(proposed, std::stoul(edit.index)), edit.text.size(), points);
    if (!gui::validate(proposed)) {
        return false;
    }
    const tk::Widget entry{&tk, edit.entry};
    entry.call({"insert", edit.index, points});
    // An edit made during validation may switch a Tk entry's validation
    // off; the field must go on filtering.
    if (entry.cget("-validate") != "key") {
        entry.configure({"-validate", "key"});
    }
    return false;
}

}  // namespace

std::string with_decimal_points(std::string_view inserted) {
    std::string text(inserted);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

KeyFilter::KeyFilter(tk::Interp& interp)
    : command_(
          interp,
          [&interp](const std::vector<std::string>& args) {
              const Edit edit{args.at(0), args.at(1) == "1", args.at(2), args.at(3), args.at(4)};
              return filter(interp, edit) ? "1" : "0";
          },
          "0") {}

void KeyFilter::attach(const tk::Widget& entry) const {
    entry.configure({"-validate", "key", "-validatecommand",
                     tk::Word::list({command_.name(), "%W", "%d", "%i", "%S", "%P"})});
}

}  // namespace zelvoth
