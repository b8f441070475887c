// A Tcl command backed by a C++ function, for -command and
// -validatecommand. The handle owns the command: destroying it deletes the
// command. Exceptions never reach Tcl: they are reported through the
// interpreter's report hook, and the command then returns `on_error`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tk_handle.h"
#include "tk_interp.h"

namespace zelvoth::tk {

class Command {
public:
    // Receives the command's arguments (without its name); the returned text
    // becomes the command's result.
    using Function = std::function<std::string(const std::vector<std::string>& args)>;

    Command();
    Command(Interp& interp, Function fn, std::string on_error = "");
    Command(Command&&) noexcept;
    Command& operator=(Command&&) noexcept;
    ~Command();

    const std::string& name() const;  // empty for a default-made handle

    struct Slot;  // what the Tcl side points at; defined in the .cpp

private:
    SlotHandle<Slot> slot_;
};

// Deletes the command, unless Tcl has already.
void release_slot(Command::Slot& slot) noexcept;

// Binds `sequence` (e.g. "<Control-o>") on the binding tag `tag` (a
// window's path binds it for that window and, for a toplevel, for every
// widget in it) to run `command` with no arguments. The binding's script is
// the command's name as a one-word list, so nothing is substituted into it.
void bind(Interp& interp, std::string_view tag, std::string_view sequence, const Command& command);

}  // namespace zelvoth::tk
