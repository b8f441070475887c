// Text that looks like Tcl stays text: it is stored, shown and read back
// literally, and nothing in it runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "form_transfer.h"
#include "gui_fixture.h"

namespace zelvoth::test {
namespace {

// Uses the live-check form, so the key filters and the K label update run as they do in the
// application.
class TclLookingText : public FormSuite<true> {
protected:
    void prepare() override {
        form().updateUI(SettingClass());
        // The marker name is unique to the run's seed and to this fixture object, and it is
        // removed first, so only a file created during this test counts as text that ran.
        marker_ =
            std::filesystem::temp_directory_path() /
            ("zelvoth-pwned-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove(marker_);
    }
    void TearDown() override {
        EXPECT_FALSE(std::filesystem::exists(marker_)) << "a text ran as Tcl";
        std::filesystem::remove(marker_);
        FormSuite::TearDown();
    }
    // The samples cover command and variable substitution, unbalanced braces, a lone backslash and
    // quote, a list, a command separator and a validation percent code. The NUL sample is built
    // with an explicit length of 3 so the NUL is kept.
    std::vector<std::string> texts() const {
        return {"[exec touch " + marker_.string() + "]",
                "$tcl_version",
                "{",
                "}",
                "\\",
                "\"",
                "[list a b]",
                ";set x 1",
                "%P",
                std::string("a\0b", 3)};
    }
    std::filesystem::path marker_;
};

// Typing through the widget goes through the key filter, which refuses every sample. Setting the
// variable skips the filter; the text comes back unchanged, and the K label reports that it cannot
// calculate.
TEST_F(TclLookingText, EntriesRefuseItAndHoldersReturnItLiterally) {
    for (const std::string& sample : texts()) {
        // Every entry's key filter refuses such text, as the data it is.
        for (const tk::Widget* entry : form().entries()) {
            entry->call({"delete", 0, "end"});
            entry->call({"insert", 0, sample});
            EXPECT_EQ(entry->call({"get"}), "") << entry->path;
        }
        form().ent_StartK_var.set(sample);
        form().ent_Hmeasured_var.set(sample);
        EXPECT_EQ(form().ent_StartK_var.get(), sample);
        EXPECT_EQ(form().ent_Hmeasured.call({"get"}), sample);
        EXPECT_EQ(text(form().lbl_K), "Error calculating K-factor");
    }
}

TEST_F(TclLookingText, ReadFailureNamesTheTextLiterally) {
    for (const std::string& sample : texts()) {
        form().ent_FastSpeed_var.set(sample);
        SettingClass config;
        try {
            updatesettings(config, form());
            ADD_FAILURE() << "read " << sample;
        } catch (const FormReadError& e) {
            EXPECT_EQ(e.widget(), "ent_FastSpeed");
            EXPECT_EQ(e.text(), sample);
        }
    }
}

// A current choice that is not in the list, and list items holding braces, brackets or spaces, all
// survive filling and reading exactly as given.
TEST_F(TclLookingText, ChoicesAndChoiceListsStayLiteral) {
    SettingClass record;
    record.firmware_list = {"{", "[exec touch " + marker_.string() + "]", "a b"};
    record.firmware = "$tcl_version";
    form().updateUI(record);
    EXPECT_EQ(form().cmb_Firmware.call({"get"}), "$tcl_version");
    EXPECT_EQ(item_texts(form().cmb_Firmware.result_of({"cget", "-values"})), record.firmware_list);
    SettingClass config;
    updatesettings(config, form());
    EXPECT_EQ(config.firmware, "$tcl_version");
}

}  // namespace
}  // namespace zelvoth::test
