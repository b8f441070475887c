/*
 * Turns each embedded PNG into a Tk photo image, then passes all of them in one "wm iconphoto .
 * -default" call, and returns the images' names.
 */
#include "window_icon.h"

#include "window_icon_pngs.h"

namespace zelvoth::gui {

std::vector<std::string> show_window_icon(tk::Interp& interp) {
    std::vector<std::string> images;
    tk::Words command{"wm", "iconphoto", ".", "-default"};
    for (const std::string_view png : window_icon_pngs()) {
        images.push_back(interp.call(
            {"image", "create", "photo", "-format", "png", "-data", tk::Word::bytes(png)}));
        command.emplace_back(images.back());
    }
    interp.call(command);
    return images;
}

}  // namespace zelvoth::gui
