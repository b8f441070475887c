// A change that writing K makes to one file: its text before and after, and
// each value it changes, for the diff and for the words the window shows.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

// A file that K cannot be written into, or a write that failed; what() says
// why and names the file. Nothing has been written when it is thrown before
// the first file is replaced.
class KHandbackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value the change sets, adds or removes, at `line` (from 1) of the
// file after the change (of the file before, for a removal).
struct ValueEdit {
    std::size_t line = 0;
    std::string name;       // "pressure_advance", "start_filament_gcode"
    std::string old_value;  // empty when the value is added
    std::string new_value;  // empty when the value is removed
};

struct FileChange {
    std::string path;
    std::string before;
    std::string after;
    std::vector<ValueEdit> edits;
};

// One line of a text: where it starts, where its text ends (before CR LF,
// LF or a lone CR at the end of the text), and where the next line starts.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;

    std::string_view in(std::string_view text) const { return text.substr(begin, end - begin); }
};

// The lines of `text`; a text that ends in a line ending has no empty line
// after it. A line ends at LF, its CR before the LF not part of its text.
std::vector<TextLine> text_line_spans(std::string_view text);

// The line ending `text` uses: "\r\n" when its first line ends so, else "\n".
std::string_view line_ending_of(std::string_view text);

// "printer.cfg, line 42: pressure_advance 0.02 → 0.045", one line for each
// edit, naming the file by its last part; an added value reads
// "pressure_advance 0.045 added", a removed one "pressure_advance 0.02
// removed".
std::string change_in_words(const FileChange& change);

}  // namespace zelvoth
