// The one owner of what Tcl holds a pointer to: the slot behind a command,
// a trace or a variable. Destroying the handle, or assigning another one to
// it, first undoes the slot's registration with Tcl and then frees the slot;
// moving it moves the ownership, and a moved-from handle owns nothing.
#pragma once

#include <memory>

namespace zelvoth::tk {

// Undoes `slot`'s registration with Tcl. Each kind of slot declares its own
// overload beside its handle class and defines it where the slot is.
template <typename Slot>
struct ReleaseSlot {
    void operator()(Slot* slot) const noexcept {
        release_slot(*slot);
        delete slot;
    }
};

template <typename Slot>
using SlotHandle = std::unique_ptr<Slot, ReleaseSlot<Slot>>;

}  // namespace zelvoth::tk
