/*
 * Maps each Paper value to one table entry holding its option name, its page label and its
 * portrait size in mm, and answers every lookup by a linear scan of that table. The default paper
 * comes from the locale's sheet size when that size matches an entry.
 */
#include "paper.h"

#include <cmath>

#include "ascii_text.h"

namespace zelvoth {

namespace {

constexpr PaperEntry paper_table[] = {
    {Paper::a4, "a4", "A4", {210.0, 297.0}},
    {Paper::letter, "letter", "Letter", {215.9, 279.4}},
};

}  // namespace

const PaperEntry& paper_entry(Paper paper) {
    for (const PaperEntry& entry : paper_table) {
        if (entry.paper == paper) {
            return entry;
        }
    }
    // Reached only for a value the table lacks; it falls back to the first entry, A4.
    return paper_table[0];
}

std::optional<Paper> paper_named(std::string_view name) {
    for (const PaperEntry& entry : paper_table) {
        if (equals_ignoring_ascii_case(name, entry.name)) {
            return entry.paper;
        }
    }
    return std::nullopt;
}

std::string paper_names() {
    std::string names;
    for (const PaperEntry& entry : paper_table) {
        names += (names.empty() ? "" : "|") + std::string(entry.name);
    }
    return names;
}

Paper default_paper() {
    const std::optional<SheetSize> size = locale_paper_size();
    if (size) {
        for (const PaperEntry& entry : paper_table) {
            // Each side may be up to 1 mm off, so a locale reporting 216 × 279 mm still matches
            // Letter, being 0.1 and 0.4 mm away.
            if (std::fabs(size->width - entry.size.width) <= 1.0 &&
                std::fabs(size->height - entry.size.height) <= 1.0) {
                return entry.paper;
            }
        }
    }
    return Paper::a4;
}

}  // namespace zelvoth
