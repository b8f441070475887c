// The main window's title, which names the settings file that is open.
#pragma once

#include <string>

namespace zelvoth::app {

// "Zelvoth" while the open settings file is `start_path`, the file the
// program starts with; otherwise "Zelvoth — " and the open file's name
// ("Zelvoth — petg.cfg"), in UTF-8.
std::string window_title(const std::string& open_path, const std::string& start_path);

}  // namespace zelvoth::app
