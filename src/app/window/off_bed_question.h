// The question the Generate command asks before it writes a print that
// reaches beyond the bed.
#pragma once

#include <string>

#include "tk_widget.h"

namespace zelvoth::app {

// Asks "<off_bed> Write it anyway?" with the buttons Yes and No, modal to
// `owner`; No has the focus, and Escape or closing the question answer it.
// Returns whether the answer is Yes.
bool ask_to_write_off_bed(const tk::Widget& owner, const std::string& off_bed);

}  // namespace zelvoth::app
