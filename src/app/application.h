// The application shell: start-up, the two button commands and the event
// loop of the zelvoth program.
#pragma once

namespace zelvoth::app {

// Loads or creates the settings file in the working directory, opens the
// main window filled from it and runs the event loop until the window is
// closed. Nothing is saved at exit. Throws when start-up fails (the
// settings file cannot be written, Tk cannot start); the window is then
// never shown.
void run();

}  // namespace zelvoth::app
