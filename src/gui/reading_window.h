// Help > Reading the print: a picture of the wall above the text on
// reading it, both following the form while the window is open. It opens
// beside the main window where the screen has room, otherwise over it at
// the screen's edge, and its text scrolls when the screen is too low for
// all of it; the Close button stays in view.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reading_the_print.h"
#include "settings.h"
#include "tk_command.h"
#include "tk_var.h"
#include "tk_widget.h"

namespace zelvoth {

class Toplevel;

class ReadingWindow {
public:
    // `record` gives the settings the form holds, the extras included, and
    // throws (naming the field) while a field does not read.
    ReadingWindow(const tk::Widget& owner, Toplevel& form, std::function<SettingClass()> record);
    ReadingWindow(const ReadingWindow&) = delete;
    ReadingWindow& operator=(const ReadingWindow&) = delete;
    ~ReadingWindow();

    // Opens the window, or brings it to the front, showing the form as it is.
    void show();
    // The settings changed outside the form's fields (an extra set through
    // a dialog): shown once the event loop is idle, if the window is open.
    void settings_changed();

    // The window's path, e.g. ".reading".
    const std::string& path() const { return window_.path; }

private:
    bool is_open() const;
    void build();
    void place();
    // Asks for a redraw once the event loop is idle; several edits in a row
    // make one redraw.
    void schedule();
    void refresh();
    void show_text(const std::string& text);
    void show_picture(const std::optional<HeightLine>& height);
    void show_note(const std::string& note);
    PictureRoom picture_room() const;

    tk::Widget owner_;
    Toplevel& form_;
    std::function<SettingClass()> record_;
    tk::Widget window_;
    tk::Command idle_command_;
    std::string pending_;  // the id of the idle call asked for, "" when none
    double most_picture_height_ = 0.0;
    // The settings last walked and their walk; none while the form does
    // not read.
    std::optional<SettingClass> walked_config_;
    std::optional<ReadingWalk> walk_;
    std::vector<tk::Trace> traces_;
};

}  // namespace zelvoth
