// The question with buttons of its own: what it shows, that it is modal,
// and which answer each way of leaving it gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tk_command.h"
#include "tk_dialog.h"
#include "tk_fixture.h"

namespace zelvoth::test {
namespace {

class Question : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        interp_->call({"toplevel", owner_});
        interp_->call({"update"});
    }
    void TearDown() override {
        interp_->call({"destroy", owner_});
        EXPECT_EQ(take_reports(), std::vector<std::string>{});
    }

    // Asks the question; once it waits for its answer, `act` runs with the
    // path of the window that holds the grab: the question, when it is modal.
    std::size_t ask(const std::function<void(const std::string& dialog)>& act) {
        tk::Command answer(*interp_, [&](const std::vector<std::string>&) {
            const std::string dialog = interp_->call({"grab", "current"});
            seen_.texts.clear();
            for (const char* child : {".b0", ".b1", ".b2", ".msg", ".dtl"}) {
                seen_.texts.push_back(interp_->call({dialog + child, "cget", "-text"}));
            }
            seen_.title = interp_->call({"wm", "title", dialog});
            act(dialog);
            return std::string();
        });
        // A timer, not an idle handler: laying the question out runs the
        // idle handlers before it takes the grab. A question still open
        // after five seconds goes, so a test fails instead of hanging.
        interp_->call({"after", 0, answer.name()});
        tk::Command give_up(*interp_, [&](const std::vector<std::string>&) {
            ADD_FAILURE() << "the question was still open after 5 s";
            interp_->call({"destroy", interp_->call({"grab", "current"})});
            return std::string();
        });
        const std::string timer = interp_->call({"after", 5000, give_up.name()});
        const std::size_t answer_given = tk::ask_question(*interp_, options_);
        interp_->call({"after", "cancel", timer});
        return answer_given;
    }

    const std::string owner_ = ".asker";
    const tk::QuestionOptions options_{owner_,
                                       "warning",
                                       "Unsaved changes",
                                       "Save changes to [exec x] {petg}.cfg?",
                                       "$not_a_var",
                                       {"Save", "Don't save", "Cancel"},
                                       0,
                                       2};
    struct {
        std::vector<std::string> texts;
        std::string title;
    } seen_;
};

TEST_F(Question, ShowsItsTextsModallyAndGoesAway) {
    ask([&](const std::string& dialog) { interp_->call({dialog + ".b1", "invoke"}); });
    EXPECT_EQ(seen_.texts,
              (std::vector<std::string>{"Save", "Don't save", "Cancel",
                                        "Save changes to [exec x] {petg}.cfg?", "$not_a_var"}));
    EXPECT_EQ(seen_.title, "Unsaved changes");
    EXPECT_EQ(interp_->call({"grab", "current"}), "");
    EXPECT_EQ(interp_->call({"winfo", "children", owner_}), "");
}

// A key typed while `widget` has the focus. Tk sends key events only to a
// window of an application that has the keyboard focus.
void press(tk::Interp& tk, const std::string& widget, const char* key) {
    tk.call({"focus", "-force", widget});
    tk.call({"update"});
    tk.call({"event", "generate", widget, std::string("<Key-") + key + ">"});
}

TEST_F(Question, EachWayOfLeavingGivesItsAnswer) {
    const struct {
        const char* way;
        std::function<void(tk::Interp&, const std::string& dialog)> leave;
        std::size_t answer;
    } cases[] = {
        {"Return on the default button",
         [](tk::Interp& tk, const std::string& dialog) { press(tk, dialog + ".b0", "Return"); }, 0},
        {"Return on the button with the focus",
         [](tk::Interp& tk, const std::string& dialog) { press(tk, dialog + ".b1", "Return"); }, 1},
        {"Escape",
         [](tk::Interp& tk, const std::string& dialog) { press(tk, dialog + ".b0", "Escape"); }, 2},
        {"a click",
         [](tk::Interp& tk, const std::string& dialog) {
             tk.call({dialog + ".b1", "invoke"});
         },
         1},
        {"the window's close button",
         [](tk::Interp& tk, const std::string& dialog) {
             tk.call({"uplevel", "#0", tk.call({"wm", "protocol", dialog, "WM_DELETE_WINDOW"})});
         },
         2},
        {"the window destroyed",
         [](tk::Interp& tk, const std::string& dialog) {
             tk.call({"destroy", dialog});
         },
         2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask([&](const std::string& dialog) { c.leave(*interp_, dialog); }), c.answer)
            << c.way;
        EXPECT_EQ(interp_->call({"grab", "current"}), "") << c.way;
    }
}

}  // namespace
}  // namespace zelvoth::test
