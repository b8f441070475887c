/*
 * Recognises RepRapFirmware's config.g by its setup commands and its lack of moves, then sets K
 * through its M572 D0 line. is_any compares only the first word of a line's command part, ignoring
 * case. rrf_config_k_change scans the lines from the end and replaces each M572 D0 command in
 * place. Without one, it inserts the K line after the last motion line.
 */
#include "rrf_config_k.h"

#include <vector>

#include "ascii_text.h"
#include "k_lines.h"

namespace zelvoth {
namespace {

constexpr std::string_view setup_commands[] = {"M584", "M92",  "M350", "M906", "M566", "M203",
                                               "M201", "M572", "M550", "M569", "M669"};
// The block that K follows when config.g has no M572 D0 line.
constexpr std::string_view motion_commands[] = {"M92", "M566", "M203", "M201"};
constexpr std::string_view move_commands[] = {"G0", "G1", "G2", "G3"};

template <std::size_t N>
bool is_any(std::string_view line, const std::string_view (&commands)[N]) {
    const std::string_view command = command_part(line);
    const std::string_view first = command.substr(0, command.find_first_of(" \t"));
    for (std::string_view c : commands) {
        if (equals_ignoring_ascii_case(first, c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool is_rrf_config(std::string_view text) {
    bool setup = false;
    for (const TextLine& line : text_line_spans(text)) {
        // A single move line anywhere makes the answer false, whatever setup lines stand before
        // it.
        if (is_any(line.in(text), move_commands)) {
            return false;
        }
        setup = setup || is_any(line.in(text), setup_commands);
    }
    return setup;
}

FileChange rrf_config_k_change(const std::string& path, const std::string& text,
                               const std::string& k_line) {
    const std::vector<TextLine> lines = text_line_spans(text);
    FileChange change{path, text, text, {}};
    std::size_t after_motion = lines.size();  // the line the motion block ends at
    // From the end, so that the offsets before each change hold.
    for (std::size_t n = lines.size(); n-- > 0;) {
        const std::string_view line = lines[n].in(text);
        // Only the first match from the end is kept, so this is the file's last M92, M566, M203 or
        // M201 line.
        if (after_motion == lines.size() && is_any(line, motion_commands)) {
            after_motion = n;
        }
        if (!is_command_with(line, "M572", "D0")) {
            continue;
        }
        const std::string_view command = command_part(line);
        // Only the command part is replaced, so the line's indent and its ';' comment stay.
        const std::size_t at =
            lines[n].begin + static_cast<std::size_t>(command.data() - line.data());
        change.after.replace(at, command.size(), k_line);
        // Inserting at the front keeps edits in ascending line order, although lines are visited
        // backwards.
        change.edits.insert(change.edits.begin(), {n + 1, "", std::string(command), k_line});
    }
    if (!change.edits.empty()) {
        return change;
    }
    const std::string ending(line_ending_of(text));
    const std::size_t at = after_motion < lines.size() ? lines[after_motion].next : text.size();
    std::string added = k_line + ending;
    // If the text ends without a line feed, a line ending goes first so that K starts its own
    // line.
    if (at > 0 && text[at - 1] != '\n') {
        added = ending + added;
    }
    change.after.insert(at, added);
    const std::size_t line = after_motion < lines.size() ? after_motion + 2 : lines.size() + 1;
    change.edits.push_back({line, "", "", k_line});
    return change;
}

}  // namespace zelvoth
