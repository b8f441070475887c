// Shows the user the field that a command could not read as a number, so
// that a person who never sees standard error still finds the fault.
#pragma once

#include <optional>
#include <string>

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
    // the invalid colour until it is next written. A field still marked
    // from before is restored first.
    void show(const Toplevel& form, const std::string& widget);

    // Gives the marked entry back its own colours.
    void clear();

private:
    std::optional<tk::Widget> marked_;
    std::string foreground_before_;
    std::string style_before_;
    tk::Trace edited_;
};

}  // namespace zelvoth
