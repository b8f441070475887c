// The papers the printable preview is laid out on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "locale_paper.h"

namespace zelvoth {

enum class Paper { a4, letter };

struct PaperEntry {
    Paper paper;
    const char* name;  // as --paper takes it
    const char* text;  // as the pages name it
    SheetSize size;    // portrait
};

const PaperEntry& paper_entry(Paper paper);

// The paper `name` names ("a4", "letter", in any case); nullopt for another.
std::optional<Paper> paper_named(std::string_view name);

// "a4|letter": the names paper_named takes.
std::string paper_names();

// The paper of the user's locale when it is one of ours, within a
// millimetre; otherwise A4.
Paper default_paper();

}  // namespace zelvoth
