// File > Import from slicer: the slicer's settings shown in a table in the
// form's words, then put into the form.
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "import_table.h"
#include "settings_dialogs.h"
#include "slicer_import.h"
#include "status_texts.h"
#include "table_dialog.h"

namespace zelvoth::app {

void Application::on_import() {
    // An unreadable field stops the command before the dialog opens.
    const SettingClass record = form_settings();
    const std::optional<std::string> chosen = ask_slicer_file(root, configPath);
    if (!chosen) {
        return;
    }
    const std::string& path = *chosen;
    const SlicerImport imported = import_slicer_file(record, path);
    const ImportTable table = import_table(
        imported, record, [this](const char* name) { return form_label_text(*top, name); });
    if (imported.rows.empty()) {
        throw std::runtime_error("\"" + path + "\" (" + imported.slicer +
                                 ") gives no setting.\n\n" + table.note);
    }
    gui::TableDialog dialog;
    dialog.title = "Settings from the slicer";
    dialog.heading = "What \"" + path + "\" (" + imported.slicer +
                     ") gives. Apply puts it into the form; nothing else changes.";
    dialog.columns = table.columns;
    dialog.rows = table.rows;
    dialog.note = table.note;
    dialog.apply_label = "Apply";
    if (!gui::ask_to_apply(root, dialog)) {
        return;
    }
    currentConfig = imported.result;
    top->updateUI(currentConfig);
    top->revalidate_all();
    show_extras();
    top->show_status(unsaved_status(applied_status(imported.rows.size(), path)));
}

}  // namespace zelvoth::app
