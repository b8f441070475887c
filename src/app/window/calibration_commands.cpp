// The commands of the Calibration menu and Help > Reading the print: the
// extras edited in the window, the refine pass and the reading guide.
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "ascii_text.h"
#include "extra_labels.h"
#include "form_transfer.h"
#include "k_factor_report.h"
#include "k_refine.h"
#include "reading_the_print.h"
#include "setting_table.h"
#include "setting_values.h"
#include "settings_file.h"
#include "status_texts.h"
#include "texts_dialog.h"
#include "value_text.h"

namespace zelvoth::app {
namespace {

// Stores each text in its extra of `config`, in order, as --set does: the
// value the user gives replaces any line the file kept as written. Returns
// why one does not read, naming its key, or "" when all were stored.
std::string read_extras(SettingClass& config, const std::vector<const char*>& keys,
                        const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        try {
            set_config_value(config, keys[i], texts[i], /*strict=*/true);
        } catch (const ConfigReadError& fault) {
            return fault.what();
        }
    }
    return "";
}

// Asks for the extras named by `keys` in the dialog, checks what it gets
// against their reading rules and stores it in `config`. Returns whether
// the user gave new values.
bool edit_extras(const tk::Widget& owner, gui::TextsDialog dialog,
                 const std::vector<const char*>& keys, SettingClass& config) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        dialog.fields.at(i).initial = setting_text(setting_row(keys[i]), config);
    }
    dialog.check = [&](const std::vector<std::string>& texts) {
        SettingClass trial = config;
        return read_extras(trial, keys, texts);
    };
    const std::optional<std::vector<std::string>> texts = gui::ask_texts(owner, dialog);
    if (!texts) {
        return false;
    }
    read_extras(config, keys, *texts);
    return true;
}

}  // namespace

void Application::on_band_marks() {
    currentConfig.band_marks = band_marks_var_.get();
    extras_changed();
    top->show_status(unsaved_status(currentConfig.band_marks ? "Band marks on" : "Band marks off"));
}

void Application::on_acceleration() {
    gui::TextsDialog dialog;
    dialog.title = "Acceleration";
    dialog.fields = {{extra_label("acceleration"), "", 1}};
    dialog.note =
        "The print's start sets this acceleration, so that the fast speed is checked against "
        "it. 0 keeps the printer's own.";
    if (edit_extras(root, dialog, {"acceleration"}, currentConfig)) {
        fast_speed_check_->update();
        extras_changed();
        top->show_status(unsaved_status(acceleration_status(currentConfig.acceleration)));
    }
}

void Application::on_start_end_gcode() {
    gui::TextsDialog dialog;
    dialog.title = "Start and end G-code";
    dialog.fields = {{extra_label("start_gcode"), "", 8}, {extra_label("end_gcode"), "", 6}};
    dialog.note =
        "{bed} becomes the bed temperature and {hotend} the nozzle temperature of the form. "
        "The end G-code runs last, after the lift and the move to X0 Y0. Leave a box empty to "
        "keep Zelvoth's own lines. Printable ASCII only.";
    if (edit_extras(root, dialog, {"start_gcode", "end_gcode"}, currentConfig)) {
        extras_changed();
        top->show_status(unsaved_status("Start and end G-code set"));
    }
}

void Application::on_refine() {
    SettingClass record = form_settings();
    const std::string height = top->ent_Hmeasured_var.get();
    if (trim_ascii_space(height).empty()) {
        throw std::runtime_error(
            "Refining needs the K the calculator shows: type the height you measured on the "
            "wall first");
    }
    const KAtHeight at = k_at_measured_height(record, height);
    if (!at.k) {
        throw std::runtime_error("Error calculating K-factor: " + at.failure);
    }
    refine_k_series(record, *at.k);
    top->ent_StartK_var.set(roundtrip_text(record.k_start));
    top->ent_StopK_var.set(roundtrip_text(record.k_end));
    top->ent_StepK_var.set(roundtrip_text(record.k_step));
    top->ent_Hmeasured_var.set("");
    top->show_status(unsaved_status(refined_status(*at.k, record)));
}

void Application::on_reading_the_print() {
    // A field that does not read is marked in the form before the window opens.
    form_settings();
    if (!reading_) {
        reading_ = std::make_unique<ReadingWindow>(root, *top, [this] { return form_settings(); });
    }
    reading_->show();
}

void Application::extras_changed() {
    if (reading_) {
        reading_->settings_changed();
    }
}

}  // namespace zelvoth::app
