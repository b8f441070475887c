// Shared set-up of the tests that need Tk: one interpreter per test process
// on the X display of $DISPLAY. Failures inside Tk callbacks are collected
// instead of printed, so a test can insist that none happened.
#pragma once

#include <string>
#include <vector>

#include "tk_interp.h"

namespace zelvoth::test {

// The process's interpreter. Throws tk::TclError (e.g. "no display name")
// when Tk cannot start; every test that needs it then fails with that message.
tk::Interp& test_interp();

// Reports of failed callbacks since the last take_reports().
std::vector<std::string> take_reports();

// The texts of the elements of the list `list`.
std::vector<std::string> item_texts(const tk::Word& list);

}  // namespace zelvoth::test
