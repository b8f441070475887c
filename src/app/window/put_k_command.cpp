// Calibration > Put K into: the calculated K written into the file where
// the printer or the slicer keeps it, after the user has seen the change.
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "ascii_text.h"
#include "file_paths.h"
#include "k_factor_report.h"
#include "k_handback.h"
#include "machine_choices.h"
#include "settings_dialogs.h"
#include "status_texts.h"
#include "tk_dialog.h"
#include "value_text.h"

namespace zelvoth::app {
namespace {

// Asks whether to write the change, shown line by line in the user's words.
bool confirm_change(tk::Interp& interp, const tk::Widget& owner, const std::string& k,
                    const KHandback& handback) {
    // All change descriptions come first and the backup notes follow, one backup line for each
    // change.
    std::string detail;
    for (const FileChange& change : handback.changes) {
        detail += change_in_words(change);
    }
    for (const FileChange& change : handback.changes) {
        detail += "\nThe file before is kept beside it as " +
                  file_name_of(backup_path(change.path)) + ".";
    }
    tk::QuestionOptions question;
    question.parent = owner.path;
    question.icon = "question";
    question.title = "Write K into the file";
    question.message = "Write K " + k + " into this " + k_file_kind_name(handback.kind) + "?";
    question.detail = detail;
    question.buttons = {"OK", "Cancel"};
    // OK is the default and Cancel answers Escape; only index 0 counts as consent.
    question.default_button = 0;
    question.cancel_button = 1;
    return tk::ask_question(interp, question) == 0;
}

}  // namespace

// Needs a measured height in the form. Every refusal is thrown as runtime_error with a message for
// the user, and success returns K as roundtrip_text.
std::string Application::calculated_k(const SettingClass& record) const {
    const std::string height = top->ent_Hmeasured_var.get();
    if (trim_ascii_space(height).empty()) {
        throw std::runtime_error(
            "Putting K into a file needs the K the calculator shows: type the height you "
            "measured on the wall first");
    }
    const KAtHeight at = k_at_measured_height(record, height);
    if (!at.k) {
        throw std::runtime_error("Error calculating K-factor: " + at.failure);
    }
    // A non-empty text here means the measured height lies outside the wall of the walk program,
    // and it is refused like a failed calculation.
    const std::string off_the_wall = height_off_the_wall(at.height, try_walk_program(record));
    if (!off_the_wall.empty()) {
        throw std::runtime_error("Error calculating K-factor: " + off_the_wall);
    }
    return roundtrip_text(*at.k);
}

void Application::show_put_k_state() {
    // The calculated value is discarded; only whether the calculation succeeds decides if the menu
    // entry is enabled.
    bool calculated = false;
    try {
        calculated_k(form_settings());
        calculated = true;
    } catch (const std::exception&) {
        // No K to put: the entry stays greyed out.
    }
    menu_bar_->enable(calibration_menu_, put_k_label, calculated);
}

void Application::on_put_k() {
    // The form is read once, so K, the starting folder and the firmware all come from the same
    // record. An exception from calculated_k leaves this method before any dialog opens.
    const SettingClass record = form_settings();
    const std::string k = calculated_k(record);
    // The dialog opens near the file K was last put into, or near the open settings file when none
    // is recorded.
    const std::optional<std::string> chosen =
        ask_k_file(root, record.k_file.empty() ? configPath : record.k_file);
    if (!chosen) {
        return;
    }
    const KHandback handback = plan_k_handback(*chosen, k, firmware_of(record));
    // When the file already holds this K, it is still remembered as k_file, but nothing is written
    // and no question is asked.
    if (handback.changes.empty()) {
        currentConfig.k_file = *chosen;
        top->show_status(file_name_of(*chosen) + " holds K " + k + " already; nothing written");
        return;
    }
    if (!confirm_change(interp_, root, k, handback)) {
        return;
    }
    const std::vector<WrittenFile> written = write_k_handback(handback);
    // k_file is updated only after the write returns, so a Cancel leaves it unchanged.
    currentConfig.k_file = *chosen;
    top->show_status(wrote_k_status(k, written));
}

}  // namespace zelvoth::app
