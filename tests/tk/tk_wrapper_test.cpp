// The Tk wrapper: words, calls, callbacks, value holders and traces.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tk_command.h"
#include "tk_dialog.h"
#include "tk_fixture.h"
#include "tk_var.h"

namespace zelvoth::test {
namespace {

// Adds nothing to TkTest; it only names the group of wrapper tests.
class TkWrapper : public TkTest {};

TEST_F(TkWrapper, WordsKeepTheirTextIncludingNulAndUtf8) {
    // The texts hold a NUL byte, a two-byte UTF-8 sequence and Tcl's quoting characters, and each
    // must come back unchanged both from a Word and through a Tcl set.
    for (const std::string& text : {std::string("plain"), std::string("a\0b", 3),
                                    std::string("\xC2\xB0"
                                                "C"),
                                    std::string("{ [x] $y \\")}) {
        EXPECT_EQ(tk::Word(text).text(), text);
        EXPECT_EQ(interp().call({"set", "::zelvoth_probe", text}), text);
    }
    // Tcl counts characters, not bytes: the NUL string has three, and the UTF-8 sequence followed
    // by C has two.
    EXPECT_EQ(interp().call({"string", "length", std::string("a\0b", 3)}), "3");
    EXPECT_EQ(interp().call({"string", "length",
                             "\xC2\xB0"
                             "C"}),
              "2");
    EXPECT_EQ(tk::Word(2.5).text(), "2.5");
    EXPECT_EQ(tk::Word(-7).text(), "-7");
    // An element with a space is braced, a lone brace is backslashed and an empty element becomes
    // {}; the next check parses that text back into the same three elements.
    EXPECT_EQ(tk::Word::list({"a b", "{", ""}).text(), "{a b} \\{ {}");
    EXPECT_EQ(item_texts(tk::Word(tk::Word::list({"a b", "{", ""}).text())),
              (std::vector<std::string>{"a b", "{", ""}));
}

TEST_F(TkWrapper, ResultsAreReadAsTheirListsAndNumbers) {
    EXPECT_EQ(item_texts(interp().result_of({"list", "a b", "[x]", ""})),
              (std::vector<std::string>{"a b", "[x]", ""}));
    // real() accepts surrounding spaces, as in " 1e3 ", and gives no value for text that is empty
    // or not a number.
    const std::pair<tk::Word, std::optional<double>> numbers[] = {
        {interp().result_of({"expr", "1.0 / 4"}), 0.25},
        {interp().result_of({"expr", "7 * 6"}), 42.0},
        {tk::Word(" 1e3 "), 1000.0},
        {tk::Word("ten"), std::nullopt},
        {tk::Word(""), std::nullopt},
    };
    for (const auto& [word, number] : numbers) {
        EXPECT_EQ(word.real(), number) << word.text();
    }
}

TEST_F(TkWrapper, FailedCallThrowsWithTheInterpretersMessage) {
    try {
        interp().call({"no_such_command", "x"});
        FAIL() << "no exception";
    } catch (const tk::TclError& e) {
        EXPECT_EQ(std::string(e.what()), "invalid command name \"no_such_command\"");
    }
    // The interpreter still works after a failed call.
    EXPECT_EQ(interp().call({"set", "::zelvoth_probe", "after an error"}), "after an error");
    // Splitting text that is not a valid list throws as well.
    EXPECT_THROW(tk::Word("{unbalanced").items(), tk::TclError);
}

TEST_F(TkWrapper, CommandPassesArgumentsAndReturnsItsResult) {
    std::vector<std::string> seen;
    tk::Command command(interp(), [&](const std::vector<std::string>& args) {
        seen = args;
        return std::string("result");
    });
    // Arguments reach the callback as plain text, so "[two]" is not run as a command.
    EXPECT_EQ(interp().call({command.name(), "one", "[two]"}), "result");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "[two]"}));
}

TEST_F(TkWrapper, CallbackFailureIsReportedOnceAndReturnsTheErrorResult) {
    // The third argument is what the call returns when the callback throws.
    tk::Command command(
        interp(),
        [](const std::vector<std::string>&) -> std::string { throw std::runtime_error("boom"); },
        "0");
    EXPECT_EQ(interp().call({command.name()}), "0");
    const std::vector<std::string> reports = take_reports();
    ASSERT_EQ(reports.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the report begins with
    // that prefix.
    EXPECT_EQ(reports[0].rfind("Exception in Tk callback", 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find("boom"), std::string::npos);
}

TEST_F(TkWrapper, CommandIsDeletedWithItsHandle) {
    std::string name;
    {
        tk::Command command(interp(),
                            [](const std::vector<std::string>&) { return std::string(); });
        name = command.name();
        EXPECT_EQ(interp().call({"info", "commands", name}), name);
        // Moving the handle keeps the command alive; the command goes when the moved-into handle
        // dies at the end of the block.
        tk::Command moved = std::move(command);
        EXPECT_EQ(interp().call({"info", "commands", name}), name);
    }
    EXPECT_EQ(interp().call({"info", "commands", name}), "");
}

TEST_F(TkWrapper, BackgroundErrorsGoToTheReportHookNotADialog) {
    // update runs the scheduled error from the event loop, and the error must reach the report
    // hook instead of opening a bgerror window.
    interp().call({"after", "0", tk::Word::list({"error", "late failure"})});
    interp().call({"update"});
    const std::vector<std::string> reports = take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("late failure"), std::string::npos);
    EXPECT_EQ(interp().call({"winfo", "children", "."}).find("bgerror"), std::string::npos);
}

TEST_F(TkWrapper, HoldersStartEmptyFalseAndZeroAndReadBack) {
    tk::StringVar text(interp());
    tk::BooleanVar flag(interp());
    tk::IntVar number(interp());
    EXPECT_EQ(text.get(), "");
    EXPECT_FALSE(flag.get());
    EXPECT_EQ(number.get(), 0);
    // Each holder gets its own variable name.
    EXPECT_NE(text.name(), tk::StringVar(interp()).name());

    text.set("a [b] $c");
    flag.set(true);
    number.set(-12);
    EXPECT_EQ(text.get(), "a [b] $c");
    EXPECT_TRUE(flag.get());
    EXPECT_EQ(number.get(), -12);
}

TEST_F(TkWrapper, IntegerHolderTakesTheIntegerPartOfARealTowardZero) {
    tk::IntVar number(interp());
    // Reals are cut toward zero, so "-2.7" gives -2, and "0x10" is read as 16; text that is not a
    // number throws.
    const std::pair<const char*, std::int64_t> cases[] = {{"10.4", 10}, {"9.9", 9}, {"10.0", 10},
                                                          {"-2.7", -2}, {"20", 20}, {"0x10", 16}};
    for (const auto& [stored, expected] : cases) {
        interp().call({"set", number.name(), stored});
        EXPECT_EQ(number.get(), expected) << stored;
    }
    interp().call({"set", number.name(), "ten"});
    EXPECT_THROW(number.get(), tk::TclError);
}

TEST_F(TkWrapper, BooleanHolderReadsTclBooleanForms) {
    tk::BooleanVar flag(interp());
    for (const char* yes : {"1", "true", "yes", "on"}) {
        interp().call({"set", flag.name(), yes});
        EXPECT_TRUE(flag.get()) << yes;
    }
    interp().call({"set", flag.name(), "off"});
    EXPECT_FALSE(flag.get());
}

TEST_F(TkWrapper, WriteTraceRunsInsideEveryWriteUntilItsHandleDies) {
    tk::StringVar text(interp());
    std::vector<std::string> seen;
    {
        // The trace runs on every write, even one that leaves the value unchanged or comes from
        // Tcl code, and it sees the new value.
        const tk::Trace trace = text.trace_write([&] { seen.push_back(text.get()); });
        text.set("a");
        text.set("a");
        interp().call({"set", text.name(), "b"});
        EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "b"}));
    }
    // Once the Trace handle is gone, writes no longer reach the callback.
    text.set("c");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TkWrapper, FailingTraceIsReportedAndTheWriteStillHappens) {
    tk::StringVar text(interp());
    // The trace's exception becomes one report; set does not throw, and the value is still stored.
    const tk::Trace trace = text.trace_write([] { throw std::logic_error("trace broke"); });
    EXPECT_NO_THROW(text.set("kept"));
    EXPECT_EQ(text.get(), "kept");
    const std::vector<std::string> reports = take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("trace broke"), std::string::npos);
}

TEST_F(TkWrapper, HolderIsUnsetWhenItDies) {
    std::string name;
    {
        tk::StringVar text(interp());
        name = text.name();
        EXPECT_EQ(interp().call({"info", "exists", name}), "1");
    }
    // Leaving the block destroys the holder, which unsets its variable.
    EXPECT_EQ(interp().call({"info", "exists", name}), "0");
}

TEST_F(TkWrapper, PatchlevelIsTcl86) {
    EXPECT_EQ(interp().patchlevel().rfind("8.6.", 0), 0u);
}

TEST_F(TkWrapper, ApplicationNameGivesTheWindowClass) {
    EXPECT_EQ(interp().call({"winfo", "class", "."}), "Tk");
    // A named interpreter keeps its name as given and takes a class with the first letter
    // upper-cased, while the shared one has class Tk.
    tk::Interp named("zelvoth");
    EXPECT_EQ(named.call({"winfo", "class", "."}), "Zelvoth");
    EXPECT_EQ(named.call({"winfo", "name", "."}), "zelvoth");
}

TEST_F(TkWrapper, BytesReachTclUnchanged) {
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
    // Hex encoding shows each byte as it arrived, including the NUL and 0xff.
    EXPECT_EQ(interp().call({"binary", "encode", "hex", tk::Word::bytes(bytes)}),
              "89504e470d0a1a0a00ff");
}

TEST_F(TkWrapper, FileDialogsHideHiddenFilesAndOfferTheToggle) {
    // Only Tk's own X11 dialogs are checked; on other windowing systems the test is skipped.
    if (interp().call({"tk", "windowingsystem"}) != "x11") {
        GTEST_SKIP() << "the native file dialogs follow the system's setting";
    }
    tk::hide_hidden_files(interp());
    // A later first use of the dialogs' script must not undo the settings.
    EXPECT_THROW(interp().call({"tk_getSaveFile", "-no-such-option"}), tk::TclError);
    EXPECT_EQ(interp().call({"set", "::tk::dialog::file::showHiddenVar"}), "0");
    EXPECT_EQ(interp().call({"set", "::tk::dialog::file::showHiddenBtn"}), "1");
    EXPECT_EQ(interp().call({"winfo", "children", "."}), "");
}

}  // namespace
}  // namespace zelvoth::test
