// Shared set-up of the tests that need Tk: one interpreter per test process
// on the X display of $DISPLAY. Failures inside Tk callbacks are collected
// instead of printed, so a test can insist that none happened.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tk_interp.h"

namespace zelvoth::test {

// The process's interpreter. Throws tk::TclError (e.g. "no display name")
// when Tk cannot start; every test that needs it then fails with that message.
tk::Interp& test_interp();

// Reports of failed callbacks since the last take_reports().
std::vector<std::string> take_reports();

// A test that needs Tk. SetUp takes the process's interpreter, failing the
// test with Tk's message when it cannot start, and drops earlier reports; a
// derived SetUp returns at once when HasFatalFailure().
class TkTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            interp_ = &test_interp();
        } catch (const std::exception& e) {
            GTEST_FAIL() << "cannot start Tk: " << e.what();
        }
        take_reports();
    }
    tk::Interp& interp() const { return *interp_; }
    tk::Interp* interp_ = nullptr;
};

// The texts of the elements of the list `list`.
std::vector<std::string> item_texts(const tk::Word& list);

}  // namespace zelvoth::test
