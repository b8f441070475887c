// Marking the field that a command could not read.
#include <gtest/gtest.h>

#include "form_colours.h"
#include "gui_fixture.h"
#include "read_fault_mark.h"
#include "tk_command.h"

namespace zelvoth::test {
namespace {

// Counts the rings of Tk's bell, which stays silent while the guard lives.
class BellCounter {
public:
    // The real bell command is renamed to a fresh unique name first, so that "bell" is free for
    // the counting command. The counter returns an empty result, as Tk's bell does.
    explicit BellCounter(tk::Interp& interp)
        : interp_(interp), saved_(interp.unique_name("zelvoth_saved_bell")) {
        counter_ = tk::Command(interp, [this](const std::vector<std::string>&) {
            ++rings;
            return std::string();
        });
        interp_.call({"rename", "bell", saved_});
        interp_.call({"rename", counter_.name(), "bell"});
    }
    ~BellCounter() {
        // Renaming to the empty name deletes the counting command. The real bell then takes its
        // name back.
        interp_.call({"rename", "bell", ""});
        interp_.call({"rename", saved_, "bell"});
    }
    // This counts every call to "bell" made while the counter is in place.
    int rings = 0;

private:
    tk::Interp& interp_;
    std::string saved_;
    tk::Command counter_;
};

class ReadFaultMarkOnForm : public FormSuite<true> {
protected:
    // The form is filled from a default SettingClass.
    void prepare() override {
        form().updateUI(SettingClass());
        // Focus goes only to a window that is shown.
        form().ent_StopK.interp->call({"update"});
    }
    static std::string focus_of(const tk::Widget& widget) {
        // "focus -lastfor" names the widget within the toplevel that holds, or most recently held,
        // the focus.
        return widget.interp->call({"focus", "-lastfor", widget.path});
    }
    // Returns the selected part of an entry, or empty when there is no selection. sel.last is one
    // past the last selected character, so with "abc" fully selected, first 0 and last 3 give
    // substr(0, 3) == "abc".
    static std::string selected(const tk::Widget& entry) {
        if (entry.call({"selection", "present"}) != "1") {
            return "";
        }
        const std::string text = entry.call({"get"});
        const auto first = std::stoul(entry.call({"index", "sel.first"}));
        const auto last = std::stoul(entry.call({"index", "sel.last"}));
        return text.substr(first, last - first);
    }
};

// show focuses the entry, selects all of its text, colours it as invalid and rings the bell once.
// The next write to the field's variable takes the mark away, and later writes leave the colour
// alone.
TEST_F(ReadFaultMarkOnForm, EntryIsFocusedSelectedAndRedUntilItsNextWrite) {
    BellCounter bell(*form().ent_StopK.interp);
    ReadFaultMark mark;
    form().ent_StopK_var.set("abc");
    mark.show(form(), "ent_StopK");

    EXPECT_EQ(focus_of(form().ent_StopK), form().ent_StopK.path);
    EXPECT_EQ(selected(form().ent_StopK), "abc");
    EXPECT_EQ(colour(form().ent_StopK), colour::kInvalid);
    EXPECT_EQ(bell.rings, 1);

    form().ent_StopK_var.set("0.3");
    EXPECT_EQ(colour(form().ent_StopK), "");
    EXPECT_EQ(text(form().ent_StopK, "-style"), "");
    form().ent_StopK_var.set("x");  // no longer marked: nothing changes
    EXPECT_EQ(colour(form().ent_StopK), "");
}

// Once the edit clears the mark, the field's own live check colours the field, so a valid width
// ends up showing the valid colour instead of none.
TEST_F(ReadFaultMarkOnForm, LiveCheckHasTheLastWordOnTheColourAfterTheEdit) {
    ReadFaultMark mark;
    form().ent_PatternXsize_var.set("abc");
    ASSERT_EQ(colour(form().ent_PatternXsize), colour::kInvalid);
    mark.show(form(), "ent_PatternXsize");

    form().ent_PatternXsize_var.set("100");
    EXPECT_EQ(colour(form().ent_PatternXsize), colour::kValid);
    EXPECT_EQ(text(form().ent_PatternXsize, "-style"), "");
}

// A second show takes the mark off the first field before marking the second. clear then takes off
// the mark that remains.
TEST_F(ReadFaultMarkOnForm, NewFaultRestoresTheFieldMarkedBefore) {
    ReadFaultMark mark;
    form().ent_StopK_var.set("abc");
    form().ent_SlowSpeed_var.set("abc");
    mark.show(form(), "ent_StopK");
    mark.show(form(), "ent_SlowSpeed");

    EXPECT_EQ(colour(form().ent_StopK), "");
    EXPECT_EQ(colour(form().ent_SlowSpeed), colour::kInvalid);
    EXPECT_EQ(focus_of(form().ent_SlowSpeed), form().ent_SlowSpeed.path);
    mark.clear();
    EXPECT_EQ(colour(form().ent_SlowSpeed), "");
}

// The fields of settings whose lines did not read: each stays red until it
// is written, and a new mark restores them all.
TEST_F(ReadFaultMarkOnForm, UnreadSettingsAreRedEachUntilItsOwnWrite) {
    // Unread settings are marked by key rather than by field: bed_size turns all three
    // build-volume entries red and firmware turns the firmware combobox red, with no bell and no
    // focus change.
    BellCounter bell(*form().ent_StopK.interp);
    ReadFaultMark mark;
    mark.show_unread(form(), {"bed_size", "firmware"});

    EXPECT_EQ(colour(form().ent_BuildVolX), colour::kInvalid);
    EXPECT_EQ(colour(form().ent_BuildVolZ), colour::kInvalid);
    EXPECT_EQ(colour(form().cmb_Firmware), colour::kInvalid);
    EXPECT_EQ(colour(form().ent_StopK), "");
    EXPECT_EQ(bell.rings, 0);

    form().ent_BuildVolX_var.set("300");
    // Writing X clears only X; Y, which came from the same setting, stays red until it is written.
    EXPECT_NE(colour(form().ent_BuildVolX), colour::kInvalid);
    EXPECT_EQ(colour(form().ent_BuildVolY), colour::kInvalid);

    form().ent_StopK_var.set("abc");
    // A new single-field mark restores every field still marked as unread.
    mark.show(form(), "ent_StopK");
    EXPECT_NE(colour(form().ent_BuildVolY), colour::kInvalid);
    EXPECT_NE(colour(form().cmb_Firmware), colour::kInvalid);
    EXPECT_EQ(colour(form().ent_StopK), colour::kInvalid);
    mark.clear();
}

}  // namespace
}  // namespace zelvoth::test
