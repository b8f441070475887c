/*
 * Uses the toolkit's question box to ask whether a print beyond the bed should still be written.
 */
#include "off_bed_question.h"

#include "tk_dialog.h"

namespace zelvoth::app {

bool ask_to_write_off_bed(const tk::Widget& owner, const std::string& off_bed) {
    tk::QuestionOptions question;
    question.parent = owner.path;
    question.icon = "warning";
    question.title = "Print beyond the bed";
    question.message = off_bed + " Write it anyway?";
    question.buttons = {"Yes", "No"};
    // No (index 1) is both the default and the cancel button, so only an explicit Yes returns
    // true.
    question.default_button = 1;
    question.cancel_button = 1;
    return tk::ask_question(*owner.interp, question) == 0;
}

}  // namespace zelvoth::app
