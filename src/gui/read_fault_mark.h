// Shows the user the fields that could not be read: the one a command could
// not read as a number, or those whose lines of a settings file did not
// read, so that a person who never sees standard error still finds them.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "tk_var.h"
#include "tk_widget.h"
#include "toplevel.h"

namespace zelvoth {

class ReadFaultMark {
public:
    ReadFaultMark() = default;
    ReadFaultMark(const ReadFaultMark&) = delete;
    ReadFaultMark& operator=(const ReadFaultMark&) = delete;

    // Focuses the widget named `widget` (e.g. "ent_StopK") and rings the bell. An entry
    // also gets its text selected, so typing replaces it, and shows it in
    // the invalid colour until it is next written. Fields still marked
    // from before are restored first.
    void show(const Toplevel& form, const std::string& widget);

    // Shows every entry and combobox of the settings `keys` in the invalid
    // colour, each until it is next written: settings whose lines of a
    // settings file did not read. Fields still marked from before are
    // restored first. Takes neither the focus nor the selection.
    void show_unread(const Toplevel& form, const std::vector<std::string>& keys);

    // Gives every marked field back its own colours.
    void clear();

private:
    struct Mark {
        tk::Widget widget;
        std::string foreground_before;
        std::string style_before;
        tk::Trace edited;
    };
    // Marks `widget`, whose text `holder` holds, until `holder` is next
    // written.
    void add(const tk::Widget& widget, const tk::StringVar& holder);
    void restore(std::list<Mark>::iterator mark);

    std::list<Mark> marks_;  // stable, so each trace can find its own
};

}  // namespace zelvoth
