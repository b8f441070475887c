// File > Import from slicer: the slicer's settings shown in a table, then
// put into the form.
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "settings_dialogs.h"
#include "slicer_import.h"
#include "status_texts.h"
#include "table_dialog.h"

namespace zelvoth::app {
namespace {

// Under the table: what is left as it was, not found, or kept as a comment.
std::string import_note(const SlicerImport& imported) {
    std::string note;
    const auto add = [&note](const std::string& heading, const std::vector<std::string>& items,
                             const char* separator) {
        if (items.empty()) {
            return;
        }
        note += (note.empty() ? "" : "\n\n") + heading;
        for (std::size_t i = 0; i < items.size(); ++i) {
            note += (i == 0 ? "" : separator) + items[i];
        }
    };
    add("Left as they were:\n", imported.problems, "\n");
    add("Not in the file: ", imported.missing, ", ");
    add("Placeholders left (each line is kept as a comment):\n", imported.placeholders, "\n");
    return note;
}

}  // namespace

void Application::on_import() {
    // An unreadable field stops the command before the dialog opens.
    const SettingClass record = form_settings();
    const std::optional<std::string> chosen = ask_slicer_file(root, configPath);
    if (!chosen) {
        return;
    }
    const std::string& path = *chosen;
    const SlicerImport imported = import_slicer_file(record, path);
    if (imported.rows.empty()) {
        throw std::runtime_error("\"" + path + "\" (" + imported.slicer +
                                 ") gives no setting.\n\n" + import_note(imported));
    }
    gui::TableDialog dialog;
    dialog.title = "Settings from the slicer";
    dialog.heading = "What \"" + path + "\" (" + imported.slicer +
                     ") gives. Apply puts it into the form; nothing else changes.";
    dialog.columns = {"Setting", "Value now", "Value from the slicer", "Slicer's key"};
    for (const ImportRow& row : imported.rows) {
        dialog.rows.push_back(
            {row.setting, one_line_text(row.now), one_line_text(row.from_slicer), row.slicer_keys});
    }
    dialog.note = import_note(imported);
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
