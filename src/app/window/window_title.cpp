/*
 * Builds the title, appending the open file's name only when it is not the starting file.
 */
#include "window_title.h"

#include "file_paths.h"

namespace zelvoth::app {

std::string window_title(const std::string& open_path, const std::string& start_path) {
    std::string title = "Zelvoth";
    if (!same_file(open_path, start_path)) {
        title += " \xE2\x80\x94 ";  // U+2014 EM DASH between blanks
        title += file_name_of(open_path);
    }
    return title;
}

}  // namespace zelvoth::app
