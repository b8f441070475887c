// Reading the print follows the form while it is open: its text and its
// picture of the wall change with the settings and with the height field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "form_transfer.h"
#include "gui_fixture.h"
#include "reading_window.h"

namespace zelvoth::test {
namespace {

class ReadingWindowTest : public FormSuite<true> {
protected:
    void prepare() override {
        form().updateUI(SettingClass{});
        form().ent_Hmeasured_var.set("");
        reading_ = std::make_unique<ReadingWindow>(owner(), form(), [] {
            SettingClass record;
            updatesettings(record, form());
            return record;
        });
        reading_->show();
    }
    void TearDown() override {
        interp().call({"destroy", reading_->path()});
        reading_.reset();
        FormSuite<true>::TearDown();
    }

    static tk::Interp& interp() { return test_interp(); }
    static tk::Widget owner() { return {&interp(), "."}; }
    // Lets the idle redraw run.
    static void settle() { interp().call({"update"}); }
    std::string text() const {
        return interp().call({reading_->path() + ".text", "get", "1.0", "end"});
    }
    // The texts of the picture's items tagged `tag`, one per line.
    std::string picture_texts(const char* tag) const {
        const std::string canvas = reading_->path() + ".wall";
        std::string found;
        for (const tk::Word& item : interp().result_of({canvas, "find", "withtag", tag}).items()) {
            if (interp().call({canvas, "type", item}) == "text") {
                found += interp().call({canvas, "itemcget", item, "-text"}) + "\n";
            }
        }
        return found;
    }
    std::size_t picture_items(const char* tag) const {
        return interp()
            .result_of({reading_->path() + ".wall", "find", "withtag", tag})
            .items()
            .size();
    }

    std::unique_ptr<ReadingWindow> reading_;
};

TEST_F(ReadingWindowTest, FollowsTheHeightField) {
    EXPECT_NE(text().find("Type the measured height into the height field first."),
              std::string::npos);
    EXPECT_EQ(picture_items("height"), 0U);

    form().ent_Hmeasured_var.set("7.5");
    settle();
    EXPECT_NE(text().find("Calculated K-factor = 0.07"), std::string::npos) << text();
    EXPECT_EQ(text().find("Type the measured height"), std::string::npos);
    EXPECT_EQ(picture_texts("height"), "7.5 mm: K 0.07\n");

    // Off the wall the text says why and the picture draws no line.
    form().ent_Hmeasured_var.set("30");
    settle();
    EXPECT_NE(text().find("above the wall"), std::string::npos);
    EXPECT_EQ(picture_items("height"), 0U);
}

TEST_F(ReadingWindowTest, FollowsTheSettingsAndSaysWhenTheFormDoesNotRead) {
    form().ent_StopK_var.set("0.05");
    settle();
    EXPECT_NE(text().find("      6  0.050"), std::string::npos);
    EXPECT_EQ(text().find("      7  0.060"), std::string::npos);
    EXPECT_NE(picture_texts("label").find("K 0.050"), std::string::npos);
    EXPECT_EQ(picture_texts("label").find("K 0.200"), std::string::npos);

    // No stale picture: a note names the field instead.
    form().ent_StopK_var.set("abc");
    settle();
    EXPECT_EQ(picture_items("wall"), 0U);
    EXPECT_NE(picture_texts("all").find("does not read"), std::string::npos);
    EXPECT_NE(picture_texts("all").find("abc"), std::string::npos);
    EXPECT_NE(text().find("does not read"), std::string::npos);

    form().ent_StopK_var.set("0.2");
    settle();
    EXPECT_GT(picture_items("wall"), 21U);
    EXPECT_NE(picture_texts("label").find("K 0.200"), std::string::npos);

    // Settings that make no program: the text says why, the picture too.
    form().ent_FilamentDia_var.set("0");
    settle();
    EXPECT_EQ(picture_items("wall"), 0U);
    EXPECT_NE(picture_texts("all").find("make no program"), std::string::npos);
}

TEST_F(ReadingWindowTest, ClosedItFollowsNothingAndOpensAgainCurrent) {
    interp().call({"destroy", reading_->path()});
    form().ent_Hmeasured_var.set("3.5");
    form().ent_StopK_var.set("0.05");
    settle();
    reading_->show();
    EXPECT_NE(text().find("Calculated K-factor = 0.03"), std::string::npos);
    EXPECT_EQ(text().find("      7  0.060"), std::string::npos);
}

}  // namespace
}  // namespace zelvoth::test
