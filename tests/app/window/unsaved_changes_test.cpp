// When the form holds changes that its settings file does not, and the
// window's title for the open file.
#include <gtest/gtest.h>

#include <functional>

#include "form_transfer.h"
#include "gui_fixture.h"
#include "support/temp_dir.h"
#include "unsaved_changes.h"
#include "window_title.h"

namespace zelvoth::test {
namespace {

// Every case runs on the same form, so prepare() is called again before each case to put the
// factory values back.
class UnsavedChanges : public FormSuite<true> {
protected:
    void prepare() override { form().updateUI(SettingClass()); }
};

// holds_changes compares the record read_form builds from the form and the current record against
// the saved one: text that reads as the same number is no change, a field that does not read is
// one, and extras count even though the form does not show them.
TEST_F(UnsavedChanges, AreWhatTheFormWouldCopyThatTheFileDoesNotHold) {
    const struct {
        const char* what;
        std::function<void(Toplevel&, SettingClass& current)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](Toplevel&, SettingClass&) {}, false},
        {"a field", [](Toplevel& f, SettingClass&) { f.ent_FastSpeed_var.set("120"); }, true},
        {"the same number typed otherwise",
         [](Toplevel& f, SettingClass&) { f.ent_FastSpeed_var.set(" 1e2 "); }, false},
        {"a check button", [](Toplevel& f, SettingClass&) { f.chk_UseAutoleveling_var.set(true); },
         true},
        {"a field that does not read",
         [](Toplevel& f, SettingClass&) { f.ent_BuildVolY_var.set("abc"); }, true},
        {"an empty field, which reads as 0",
         [](Toplevel& f, SettingClass&) { f.ent_Zoffset_var.set(""); }, false},
        {"an extra, which the form does not show",
         [](Toplevel&, SettingClass& current) { current.acceleration = 1500.0; }, true},
        {"an extra of a newer version",
         [](Toplevel&, SettingClass& current) {
             current.unknown_extras.push_back({"k", "v"});
         },
         true},
    };
    // The record the file holds; current starts as a copy of it in every case.
    const SettingClass saved;
    for (const auto& c : cases) {
        prepare();
        SettingClass current = saved;
        c.change(form(), current);
        // Kept to check below that building and comparing the record leaves current as it was.
        const SettingClass before = current;
        EXPECT_EQ(app::holds_changes(read_form(current, form()).record, saved), c.changed)
            << c.what;
        EXPECT_EQ(current, before) << c.what << ": the comparison changed the record";
    }
}

// The start file gets the bare title however its path is written, here also through "sub/..",
// while any other file, even one in another folder with the start file's name, gets its file name
// appended.
TEST(WindowTitle, NamesAnyFileButTheStartFile) {
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    for (const char* name : {"Zelvoth.cfg", "petg.cfg", "sub/Zelvoth.cfg"}) {
        // Every file the cases name exists on disk before any title is asked for.
        write_file(dir.file(name), "[Config]\n");
    }
    const std::string start = dir.file("Zelvoth.cfg");
    const struct {
        std::string open;
        const char* title;
    } cases[] = {
        {start, "Zelvoth"},
        {dir.file("sub/../Zelvoth.cfg"), "Zelvoth"},
        {dir.file("petg.cfg"), "Zelvoth \xE2\x80\x94 petg.cfg"},
        {dir.file("sub/Zelvoth.cfg"), "Zelvoth \xE2\x80\x94 Zelvoth.cfg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::window_title(c.open, start), c.title) << c.open;
    }
}

}  // namespace
}  // namespace zelvoth::test
