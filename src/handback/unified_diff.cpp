#include "unified_diff.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zelvoth {
namespace {

constexpr std::size_t context_lines = 3;

struct Lines {
    std::vector<std::string_view> text;
    bool ends_without_feed = false;

    // A last line without a line feed differs from the same text with one.
    bool same(std::size_t i, const Lines& other, std::size_t j) const {
        return text[i] == other.text[j] && last_without_feed(i) == other.last_without_feed(j);
    }
    bool last_without_feed(std::size_t i) const {
        return ends_without_feed && i + 1 == text.size();
    }
};

Lines lines_of(std::string_view text) {
    Lines lines;
    for (const TextLine& line : text_line_spans(text)) {
        lines.text.push_back(line.in(text));
    }
    lines.ends_without_feed = !text.empty() && text.back() != '\n';
    return lines;
}

struct DiffLine {
    char mark;          // ' ', '-' or '+'
    std::size_t index;  // in the old text for ' ' and '-', in the new for '+'
};

// Both texts' lines in order, each marked, by the longest common
// subsequence of the lines between their common start and end.
std::vector<DiffLine> diff_lines(const Lines& a, const Lines& b) {
    const std::size_t n = a.text.size();
    const std::size_t m = b.text.size();
    std::size_t head = 0;
    while (head < n && head < m && a.same(head, b, head)) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && a.same(n - 1 - tail, b, m - 1 - tail)) {
        ++tail;
    }
    const std::size_t rows = n - head - tail;
    const std::size_t cols = m - head - tail;
    // common[i][j]: the longest common subsequence of a's middle from i and b's from j.
    std::vector<std::vector<std::size_t>> common(rows + 1, std::vector<std::size_t>(cols + 1, 0));
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = cols; j-- > 0;) {
            common[i][j] = a.same(head + i, b, head + j)
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::vector<DiffLine> out;
    for (std::size_t k = 0; k < head; ++k) {
        out.push_back({' ', k});
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows || j < cols) {
        if (i < rows && j < cols && a.same(head + i, b, head + j)) {
            out.push_back({' ', head + i});
            ++i;
            ++j;
        } else if (i < rows && (j == cols || common[i + 1][j] >= common[i][j + 1])) {
            out.push_back({'-', head + i++});
        } else {
            out.push_back({'+', head + j++});
        }
    }
    for (std::size_t k = n - tail; k < n; ++k) {
        out.push_back({' ', k});
    }
    return out;
}

// diff -u names an empty range by the line before it.
std::string range_text(std::size_t lines_before, std::size_t count) {
    return std::to_string(count == 0 ? lines_before : lines_before + 1) +
           (count == 1 ? "" : "," + std::to_string(count));
}

}  // namespace

std::string unified_diff(const FileChange& change) {
    const Lines a = lines_of(change.before);
    const Lines b = lines_of(change.after);
    const std::vector<DiffLine> lines = diff_lines(a, b);
    std::string hunks;
    std::size_t old_before = 0;  // old lines before lines[k]
    std::size_t new_before = 0;
    const auto pass = [&](const DiffLine& line) {
        old_before += line.mark != '+';
        new_before += line.mark != '-';
    };
    std::size_t k = 0;
    while (k < lines.size()) {
        if (lines[k].mark == ' ') {
            pass(lines[k++]);
            continue;
        }
        // From the context before this change to the context after the
        // last change that lies within twice the context of the one before.
        std::size_t start = k;
        while (start > 0 && k - start < context_lines) {
            --start;
        }
        std::size_t last = k;
        for (std::size_t look = k; look < lines.size() && look - last <= 2 * context_lines;
             ++look) {
            if (lines[look].mark != ' ') {
                last = look;
            }
        }
        const std::size_t end = std::min(lines.size(), last + 1 + context_lines);
        // The counters stand at lines[k]; step back over the leading context.
        const std::size_t old_first = old_before - (k - start);
        const std::size_t new_first = new_before - (k - start);
        std::string body;
        std::size_t old_count = 0;
        std::size_t new_count = 0;
        for (std::size_t h = start; h < end; ++h) {
            const DiffLine& line = lines[h];
            const Lines& source = line.mark == '+' ? b : a;
            body += line.mark;
            body += source.text[line.index];
            body += '\n';
            if (source.last_without_feed(line.index)) {
                body += "\\ No newline at end of file\n";
            }
            old_count += line.mark != '+';
            new_count += line.mark != '-';
            if (h >= k) {
                pass(line);
            }
        }
        hunks += "@@ -" + range_text(old_first, old_count) + " +" +
                 range_text(new_first, new_count) + " @@\n" + body;
        k = end;
    }
    return hunks.empty() ? hunks : "--- " + change.path + "\n+++ " + change.path + "\n" + hunks;
}

}  // namespace zelvoth
