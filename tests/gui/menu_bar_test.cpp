// The menu bar: its menus and entries as the menus show them, and the
// shortcuts bound on the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_bar.h"
#include "tk_fixture.h"

namespace zelvoth::test {
namespace {

// Each test gets a toplevel whose File menu holds, in index order, open (0), save (1), save as
// (2), a separator (3) and "no key" (4). Every command appends its label to ran_, so a test can
// tell which commands ran and in what order.
class MenuBarTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        // A fatal failure in TkTest::SetUp leaves no interpreter state to build on, so the menu is
        // not built.
        if (HasFatalFailure()) {
            return;
        }
        interp_->call({"toplevel", window_.path});
        // window_ is declared with a null interpreter and only gets one here, once the toplevel
        // exists and before the MenuBar is built on it.
        window_.interp = interp_;
        bar_ = std::make_unique<gui::MenuBar>(window_);
        file_ = bar_->add_menu("File", 0);
        const struct {
            const char* name;
            const char* key;
        } entries[] = {
            {"open", "<Control-o>"}, {"save", "<Control-s>"}, {"save as", "<Control-Shift-S>"}};
        for (const auto& entry : entries) {
            // The label pointer is copied out of the loop's entry so that the lambda captures a
            // pointer to the string literal, which outlives the loop, rather than a reference to
            // the local array.
            const char* name = entry.name;
            // The fields go in this order: label, underline index (read back as -underline),
            // accelerator text shown in the menu, key event bound on the window, and command.
            bar_->add_command(file_,
                              {name, 0, "Ctrl", entry.key, [this, name] { ran_.push_back(name); }});
        }
        bar_->add_separator(file_);
        // An underline of -1 and an empty key give an entry with no underlined letter and no
        // window binding; it can only run by invoking it.
        bar_->add_command(file_, {"no key", -1, "", "", [this] { ran_.push_back("no key"); }});
        // Letting Tk process pending events means the menu and its bindings are in place before
        // any test queries them.
        interp_->call({"update"});
    }
    void TearDown() override {
        // The MenuBar is released while the window it was built on still exists.
        bar_.reset();
        interp_->call({"destroy", window_.path});
        // Any report that take_reports gathered during the test makes it fail.
        EXPECT_EQ(take_reports(), std::vector<std::string>{});
    }

    tk::Widget window_{nullptr, ".menubartest"};
    std::unique_ptr<gui::MenuBar> bar_;
    tk::Widget file_;
    std::vector<std::string> ran_;
};

TEST_F(MenuBarTest, IsTheWindowsMenuWithItsEntries) {
    EXPECT_EQ(window_.cget("-menu"), bar_->bar().path);
    EXPECT_EQ(bar_->bar().call({"entrycget", 0, "-label"}), "File");
    EXPECT_EQ(bar_->bar().call({"entrycget", 0, "-menu"}), file_.path);
    EXPECT_EQ(file_.cget("-tearoff"), "0");
    // Indexes run from 0, so five entries (three keyed commands, the separator and "no key") give
    // an end index of 4.
    EXPECT_EQ(file_.call({"index", "end"}), "4");
    EXPECT_EQ(file_.call({"type", 3}), "separator");
    EXPECT_EQ(file_.call({"entrycget", 1, "-label"}), "save");
    EXPECT_EQ(file_.call({"entrycget", 1, "-accelerator"}), "Ctrl");
    EXPECT_EQ(file_.call({"entrycget", 1, "-underline"}), "0");
    // Invoking 4 and then 0 checks that commands run in invoke order and that the index skips
    // nothing.
    file_.call({"invoke", 4});
    file_.call({"invoke", 0});
    EXPECT_EQ(ran_, (std::vector<std::string>{"no key", "open"}));
}

// Shift alone decides between save and save as, whatever the letter's case. For example, "S" with
// state 6 (Control and Caps Lock) runs save, while "s" with state 7 (all three bits) runs save as.
TEST_F(MenuBarTest, ShortcutsWorkWithCapsLockAndShiftTellsSaveAsFromSave) {
    // X's modifier bits.
    constexpr int shift = 1, caps_lock = 2, control = 4;
    const struct {
        const char* keysym;
        int modifiers;
        const char* runs;
    } cases[] = {
        {"o", control, "open"},
        {"O", control | caps_lock, "open"},
        {"s", control, "save"},
        {"S", control | caps_lock, "save"},
        {"S", control | shift, "save as"},
        {"s", control | shift | caps_lock, "save as"},
    };
    for (const auto& c : cases) {
        // The list is cleared for each case, so each key press must run exactly one command.
        ran_.clear();
        // Tk sends key events only to an application that has the focus.
        interp_->call({"focus", "-force", window_.path});
        interp_->call({"update"});
        interp_->call({"event", "generate", window_.path, "<KeyPress>", "-keysym", c.keysym,
                       "-state", c.modifiers});
        EXPECT_EQ(ran_, std::vector<std::string>{c.runs}) << c.keysym << " " << c.modifiers;
    }
}

// The invokes run with the variable at false, then true, then true after the set. Each invoke
// flips the variable before the command reads it, so the command sees true, false, false.
TEST_F(MenuBarTest, CheckItemShowsItsValueAndWritesItBeforeItsCommand) {
    tk::BooleanVar value(*interp_);
    std::vector<bool> seen;
    bar_->add_check(file_, {"marks", 0, &value, [&] { seen.push_back(value.get()); }});
    EXPECT_EQ(file_.call({"type", "end"}), "checkbutton");
    file_.call({"invoke", "end"});
    file_.call({"invoke", "end"});
    value.set(true);  // as an opened file would set it
    file_.call({"invoke", "end"});
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

// An empty note with no note shown adds nothing. The first note adds a separator and a disabled
// command (+2), a second note only relabels that command, and an empty note removes both.
TEST_F(MenuBarTest, NoteIsAddedRelabelledAndTakenAwayWithItsSeparator) {
    const std::string entries_before = file_.call({"index", "end"});
    bar_->show_note(file_, "");
    EXPECT_EQ(file_.call({"index", "end"}), entries_before);
    bar_->show_note(file_, "first");
    bar_->show_note(file_, "second");
    // For example, an entries_before of "4" becomes "6".
    EXPECT_EQ(file_.call({"index", "end"}), std::to_string(std::stoi(entries_before) + 2));
    EXPECT_EQ(file_.call({"type", "end"}), "command");
    EXPECT_EQ(file_.call({"entrycget", "end", "-label"}), "second");
    EXPECT_EQ(file_.call({"entrycget", "end", "-state"}), "disabled");
    bar_->show_note(file_, "");
    EXPECT_EQ(file_.call({"index", "end"}), entries_before);
    EXPECT_EQ(file_.call({"entrycget", "end", "-label"}), "no key");
}

}  // namespace
}  // namespace zelvoth::test
