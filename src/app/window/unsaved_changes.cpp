/*
 * Decides whether the form holds unsaved changes and asks the three-way save question.
 * ask_about_unsaved_changes turns the dialog's button index directly into an UnsavedAnswer.
 */
#include "unsaved_changes.h"

#include "tk_dialog.h"

namespace zelvoth::app {

bool holds_changes(const std::optional<SettingClass>& record, const SettingClass& saved) {
    // A form with no record counts as changed, so the user is asked before anything is lost.
    return !record || *record != saved;
}

UnsavedAnswer ask_about_unsaved_changes(const tk::Widget& owner, const std::string& file_name,
                                        bool used_by_gcode) {
    tk::QuestionOptions question;
    question.parent = owner.path;
    question.icon = "warning";
    question.title = "Unsaved changes";
    question.message = "Save changes to " + file_name + "?";
    question.detail =
        used_by_gcode
            ? "The G-code you generated used them, but they are not saved in " + file_name + "."
            : "Your changes will be lost if you don't save them.";
    question.buttons = {"Save", "Don't save", "Cancel"};
    question.default_button = 0;
    question.cancel_button = 2;
    static constexpr UnsavedAnswer answers[] = {UnsavedAnswer::save, UnsavedAnswer::discard,
                                                UnsavedAnswer::cancel};
    // The answers array follows the order of the buttons, so Cancel (index 2, also cancel_button)
    // maps to cancel.
    return answers[tk::ask_question(*owner.interp, question)];
}

}  // namespace zelvoth::app
