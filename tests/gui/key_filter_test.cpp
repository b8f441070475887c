// The key filter: the pure rule, typing into the measured-height entry, and
// the standalone start that puts it on every entry.
#include <gtest/gtest.h>

#include <initializer_list>

#include "gui.h"
#include "gui_fixture.h"

namespace zelvoth::test {
namespace {

TEST(KeyFilterRule, AcceptsPartialSignedDecimalsOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},       {"1", true},    {"12.5", true},     {"-", true},   {"+", true},
        {".", true},      {"-.", true},   {"12.", true},      {"+.5", true}, {"007", true},
        {"1.2.3", false}, {"1e5", false}, {"e", false},       {" 1", false}, {"1 ", false},
        {"1-", false},    {"--1", false}, {"+-1", false},     {"1+", false}, {"12\n", false},
        {"1,5", false},   {"abc", false}, {"\xD9\xA1", false}};
    for (const auto& [text, accepted] : cases) {
        EXPECT_EQ(gui::validate(text), accepted) << '"' << text << '"';
    }
}

// Edits through the entry's own insert and delete commands, which run its
// key validation like typing does.
void type(const tk::Widget& entry, std::string_view keys) {
    for (char key : keys) {
        entry.call({"insert", "insert", std::string(1, key)});
    }
}

class KeyFilterOnForm : public FormSuite<false> {
protected:
    void prepare() override {
        for (const tk::Widget* entry : form().entries()) {
            entry->call({"delete", 0, "end"});
        }
    }
};

TEST_F(KeyFilterOnForm, MeasuredHeightTakesOnlyPartialNumbers) {
    const tk::Widget& entry = form().ent_Hmeasured;
    type(entry, "12.5");
    EXPECT_EQ(form().ent_Hmeasured_var.get(), "12.5");
    type(entry, ".e-+ x");
    EXPECT_EQ(entry.call({"get"}), "12.5");

    entry.call({"delete", 0, "end"});
    type(entry, "-3");
    EXPECT_EQ(entry.call({"get"}), "-3");
    entry.call({"delete", 0});  // leaves "3"
    entry.call({"insert", 0, "-"});
    EXPECT_EQ(entry.call({"get"}), "-3");
    entry.call({"insert", "end", "-"});
    EXPECT_EQ(entry.call({"get"}), "-3");
}

// Real key presses: the entry's class bindings insert what each key types
// at the insertion cursor, as for a person typing.
void press(const tk::Widget& entry, std::initializer_list<const char*> keysyms) {
    tk::Interp& tk = *entry.interp;
    tk.call({"focus", "-force", entry.path});
    tk.call({"update"});
    for (const char* keysym : keysyms) {
        tk.call({"event", "generate", entry.path, "<KeyPress>", "-keysym", keysym});
    }
    tk.call({"update"});
}

TEST_F(KeyFilterOnForm, ADecimalCommaIsTakenAsAPoint) {
    const tk::Widget& entry = form().ent_Hmeasured;
    const struct {
        std::initializer_list<const char*> keys;
        const char* text;
    } cases[] = {
        {{"1", "comma", "5"}, "1.5"},
        {{"comma", "5"}, ".5"},
        {{"minus", "comma", "5"}, "-.5"},
        // One separator at most, whichever was typed.
        {{"1", "period", "5", "comma"}, "1.5"},
        {{"1", "comma", "5", "comma", "period"}, "1.5"},
        // Typed inside the text: the cursor ends after the point.
        {{"1", "5", "Left", "comma", "2"}, "1.25"},
        {{"comma", "e", "space"}, "."},
    };
    for (const auto& c : cases) {
        entry.call({"delete", 0, "end"});
        press(entry, c.keys);
        EXPECT_EQ(form().ent_Hmeasured_var.get(), c.text);
        EXPECT_EQ(entry.cget("-validate"), "key");
    }
    // A paste goes through the same insertion.
    entry.call({"delete", 0, "end"});
    entry.call({"insert", "insert", "2,75"});
    EXPECT_EQ(entry.call({"get"}), "2.75");
    entry.call({"insert", "insert", ",1"});
    EXPECT_EQ(entry.call({"get"}), "2.75");
}

// The form holds only numbers: every entry filters what is typed, while
// code (the fill from a settings file) writes its holders unfiltered.
TEST_F(KeyFilterOnForm, EveryEntryFiltersButCodeWritesPass) {
    form().ent_Hmeasured_var.set("abc");
    EXPECT_EQ(form().ent_Hmeasured.call({"get"}), "abc");
    for (const tk::Widget* entry : form().entries()) {
        entry->call({"delete", 0, "end"});
        type(*entry, "x1");
        EXPECT_EQ(entry->call({"get"}), "1") << entry->path;
    }
}

TEST(StandaloneStart, EveryEntryRefusesLettersAndTheFormStaysEmpty) {
    std::unique_ptr<tk::Interp> interp;
    try {
        interp = std::make_unique<tk::Interp>();
    } catch (const std::exception& e) {
        GTEST_FAIL() << "cannot start Tk: " << e.what();
    }
    const gui::Standalone start(*interp);
    EXPECT_EQ(start.root.path, ".");
    EXPECT_EQ(start.support.w, start.top.get());
    ASSERT_TRUE(start.support.root.has_value());
    EXPECT_EQ(start.support.root->path, ".");
    Toplevel& top = *start.top;
    ASSERT_EQ(top.entries().size(), 25u);
    for (const tk::Widget* entry : top.entries()) {
        EXPECT_EQ(entry->call({"get"}), "") << entry->path;
        type(*entry, "a");
        EXPECT_EQ(entry->call({"get"}), "") << entry->path;
        type(*entry, "-1.5");
        EXPECT_EQ(entry->call({"get"}), "-1.5") << entry->path;
    }
    EXPECT_EQ(top.btn_Generate.cget("-command"), "");
    EXPECT_EQ(top.btn_SaveConfig.cget("-command"), "");
    top.ent_StopK_var.set("9");  // no live check attached
    EXPECT_EQ(top.lbl_PatternZsize.cget("-text"), "x 100 mm");
}

}  // namespace
}  // namespace zelvoth::test
