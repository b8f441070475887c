/*
 * Splits text into line spans, finds a text's line ending, and puts a FileChange's edits into
 * words. text_line_spans walks from LF to LF, so a last line without LF runs to the text's end,
 * and an empty text gives no lines. change_in_words writes one line per edit: "added" when the old
 * value is empty, "removed" when the new one is.
 */
#include "file_change.h"

#include "file_paths.h"

namespace zelvoth {

std::vector<TextLine> text_line_spans(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t feed = text.find('\n', begin);
        TextLine line;
        line.begin = begin;
        if (feed == std::string_view::npos) {
            line.end = line.next = text.size();
        } else {
            line.end = feed > begin && text[feed - 1] == '\r' ? feed - 1 : feed;
            line.next = feed + 1;
        }
        lines.push_back(line);
        begin = line.next;
    }
    return lines;
}

std::string_view line_ending_of(std::string_view text) {
    const std::size_t feed = text.find('\n');
    // Only the first LF decides; a text without LF, or whose first LF is its first byte, counts as
    // LF.
    return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

std::string change_in_words(const FileChange& change) {
    const std::string name = file_name_of(change.path);
    std::string words;
    for (const ValueEdit& edit : change.edits) {
        words += name + ", line " + std::to_string(edit.line) + ": ";
        if (!edit.name.empty()) {
            words += edit.name + " ";
        }
        if (edit.old_value.empty()) {
            words += edit.new_value + " added";
        } else if (edit.new_value.empty()) {
            words += edit.old_value + " removed";
        } else {
            words += edit.old_value + " \xE2\x86\x92 " + edit.new_value;
        }
        words += "\n";
    }
    return words;
}

}  // namespace zelvoth
