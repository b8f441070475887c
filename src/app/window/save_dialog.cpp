/*
 * Opens the toolkit's save dialog for a G-code file or for the printable preview. Each dialog is
 * parented to the owner and starts in the open settings file's folder.
 */
#include "save_dialog.h"

#include "file_paths.h"
#include "tk_dialog.h"

namespace zelvoth::app {

std::optional<std::string> ask_gcode_path(const tk::Widget& owner, const std::string& suggested_name,
                                          const std::string& open_path) {
    tk::SaveFileOptions options;
    options.parent = owner.path;
    options.title = "Save the G-code";
    options.filetypes = {{"G-code files", "*.gcode"}, {"All files", "*.*"}};
    options.defaultextension = ".gcode";
    options.initialfile = suggested_name;
    options.initialdir = folder_of(open_path);
    return tk::ask_save_file(*owner.interp, options);
}

std::optional<std::string> ask_preview_path(const tk::Widget& owner, const std::string& open_path) {
    std::string name = file_name_of(open_path);
    // Only the last extension is dropped, so "petg.cfg" suggests "petg preview.pdf". A name whose
    // only dot is its first character keeps it whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    tk::SaveFileOptions options;
    options.parent = owner.path;
    options.title = "Save printable preview";
    options.filetypes = {{"PDF documents", "*.pdf"}, {"SVG images", "*.svg"}, {"All files", "*.*"}};
    // A typed name without an extension gets ".pdf".
    options.defaultextension = ".pdf";
    options.initialfile = name + " preview.pdf";
    options.initialdir = folder_of(open_path);
    return tk::ask_save_file(*owner.interp, options);
}

}  // namespace zelvoth::app
