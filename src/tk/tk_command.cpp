/*
 * Registers a C++ function as a Tcl command whose client data is a heap Slot owned by the Command
 * handle. On each run Tcl calls invoke with that slot, and invoke turns the arguments into strings
 * and sets the function's text as the command's result. When Tcl deletes the command on its own,
 * forget clears the slot's token. release_slot, which runs as the handle frees the slot, then
 * deletes the command only while both the command and the interpreter still exist.
 */
#include "tk_command.h"

#include <tcl.h>

namespace zelvoth::tk {

struct Command::Slot {
    std::shared_ptr<InterpCore> core;
    std::string name;
    Function fn;
    std::string on_error;
    Tcl_Command token = nullptr;  // null once Tcl has deleted the command
};

namespace {

int invoke(ClientData data, Tcl_Interp* raw, int objc, Tcl_Obj* const objv[]) {
    // Work on copies: the function may destroy its own handle (and slot).
    const auto& slot = *static_cast<const Command::Slot*>(data);
    const std::shared_ptr<InterpCore> core = slot.core;
    const std::string name = slot.name;
    const std::string on_error = slot.on_error;
    const Command::Function fn = slot.fn;

    std::string result;
    try {
        std::vector<std::string> args;
        args.reserve(static_cast<std::size_t>(objc > 0 ? objc - 1 : 0));
        for (int i = 1; i < objc; ++i) {
            args.push_back(Word::share(objv[i]).text());
        }
        result = fn(args);
    } catch (...) {
        Interp::report_current_exception(*core, name);
        // A throwing function still returns TCL_OK with on_error as its result, so the failure is
        // reported but Tcl never sees an error.
        result = on_error;
    }
    const Word word(result);
    Tcl_SetObjResult(raw, word.obj());
    return TCL_OK;
}

void forget(ClientData data) {
    static_cast<Command::Slot*>(data)->token = nullptr;
}

}  // namespace

void release_slot(Command::Slot& slot) noexcept {
    if (slot.token != nullptr && slot.core->raw != nullptr) {
        Tcl_DeleteCommandFromToken(slot.core->raw, slot.token);
    }
}

Command::Command(Interp& interp, Function fn, std::string on_error) : slot_(new Slot) {
    if (interp.raw() == nullptr) {
        throw TclError("the Tcl interpreter has been deleted");
    }
    slot_->core = interp.core();
    slot_->name = interp.unique_name("zelvoth_cmd");
    slot_->fn = std::move(fn);
    slot_->on_error = std::move(on_error);
    slot_->token =
        Tcl_CreateObjCommand(interp.raw(), slot_->name.c_str(), invoke, slot_.get(), forget);
}

Command::Command() = default;
Command::Command(Command&&) noexcept = default;
Command& Command::operator=(Command&&) noexcept = default;
Command::~Command() = default;

void bind(Interp& interp, std::string_view tag, std::string_view sequence, const Command& command) {
    interp.call({"bind", tag, sequence, Word::list({command.name()})});
}

const std::string& Command::name() const {
    static const std::string none;
    // A moved-from handle has no slot either, so it also names nothing.
    return slot_ ? slot_->name : none;
}

}  // namespace zelvoth::tk
