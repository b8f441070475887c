/*
 * Opens the toolkit's file dialogs for opening and saving settings, importing from a slicer and
 * choosing the file for K. Each dialog is modal to the owner, starts in the folder of the path
 * given and returns the chosen path or none. The two settings dialogs share one filter list, held
 * in a function-local static that is built on its first use.
 */
#include "settings_dialogs.h"

#include "file_paths.h"
#include "tk_dialog.h"

namespace zelvoth::app {
namespace {

const tk::FileTypes& settings_file_types() {
    static const tk::FileTypes types = {{"Settings files", ".cfg"}, {"All files", "*"}};
    return types;
}

}  // namespace

std::optional<std::string> ask_settings_to_open(const tk::Widget& owner,
                                                const std::string& open_path) {
    tk::OpenFileOptions options;
    options.parent = owner.path;
    options.title = "Open settings";
    options.filetypes = settings_file_types();
    options.initialdir = folder_of(open_path);
    return tk::ask_open_file(*owner.interp, options);
}

std::optional<std::string> ask_settings_to_save(const tk::Widget& owner,
                                                const std::string& open_path) {
    tk::SaveFileOptions options;
    options.parent = owner.path;
    options.title = "Save settings as";
    options.filetypes = settings_file_types();
    options.defaultextension = ".cfg";
    // The open file's own name is offered, so accepting the dialog unchanged saves over that file.
    options.initialfile = file_name_of(open_path);
    options.initialdir = folder_of(open_path);
    return tk::ask_save_file(*owner.interp, options);
}

std::optional<std::string> ask_slicer_file(const tk::Widget& owner, const std::string& open_path) {
    tk::OpenFileOptions options;
    options.parent = owner.path;
    options.title = "Import from slicer";
    // The first entry combines every importable type; the next two narrow the list to G-code or to
    // profiles alone.
    options.filetypes = {{"G-code and slicer profiles", ".gcode .gco .g .ini .json"},
                         {"G-code files", ".gcode .gco .g"},
                         {"Slicer profiles", ".ini .json"},
                         {"All files", "*"}};
    options.initialdir = folder_of(open_path);
    return tk::ask_open_file(*owner.interp, options);
}

std::optional<std::string> ask_k_file(const tk::Widget& owner, const std::string& near_path) {
    tk::OpenFileOptions options;
    options.parent = owner.path;
    options.title = "Put K into";
    options.filetypes = {{"Printer configurations and filament profiles", ".cfg .ini .json .g"},
                         {"All files", "*"}};
    // The folder comes from whatever path the caller passes, which need not be the open settings
    // file.
    options.initialdir = folder_of(near_path);
    return tk::ask_open_file(*owner.interp, options);
}

}  // namespace zelvoth::app
