// Shared set-up of the GUI tests: a form built once per test suite in a
// toplevel window of its own, on the test process's interpreter.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings.h"
#include "tk_fixture.h"
#include "toplevel.h"

namespace zelvoth::test {

// A toplevel window holding a Toplevel form.
struct FormWindow {
    explicit FormWindow(bool with_live_checks);
    ~FormWindow();
    tk::Widget window;
    std::unique_ptr<Toplevel> form;
};

// Base of the suites that share one form: builds it in SetUpTestSuite, fails
// each test clearly when that was impossible, and checks after each test
// that no callback failed.
template <bool LiveChecks>
class FormSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            window_ = std::make_unique<FormWindow>(LiveChecks);
        } catch (const std::exception& e) {
            setup_error_ = e.what();
        }
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() final {
        if (!window_) {
            GTEST_FAIL() << "cannot build the window: " << setup_error_;
        }
        take_reports();
        prepare();
    }
    // Brings the shared form into the state each test of the suite expects.
    virtual void prepare() {}
    void TearDown() override { EXPECT_EQ(take_reports(), std::vector<std::string>{}); }

    static Toplevel& form() { return *window_->form; }
    static std::string text(const tk::Widget& widget, const char* option = "-text") {
        return widget.cget(option);
    }
    static std::string colour(const tk::Widget& widget) { return widget.cget("-foreground"); }

private:
    static inline std::unique_ptr<FormWindow> window_;
    static inline std::string setup_error_;
};

}  // namespace zelvoth::test
