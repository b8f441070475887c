#include "save_dialog.h"

#include "tk_dialog.h"

namespace zelvoth::app {

std::string ask_gcode_path(const tk::Widget& owner, const std::string& suggested_name) {
    tk::SaveFileOptions options;
    options.parent = owner.path;
    options.title = "Save the G-code";
    options.filetypes = {{"G-code files", "*.gcode"}, {"All files", "*.*"}};
    options.defaultextension = ".gcode";
    options.initialfile = suggested_name;
    return tk::ask_save_file(*owner.interp, options);
}

}  // namespace zelvoth::app
