/*
 * Ties C++ holders to Tcl global variables: a Var's slot holds the interpreter core and a unique
 * name, and a Trace's slot registers on_write as a write trace; each release_slot undoes its own.
 * Both treat a null core->raw as the interpreter being gone and then leave Tcl alone. The typed
 * holders read and write through Word.
 */
#include "tk_var.h"

#include <tcl.h>

#include <cmath>

namespace zelvoth::tk {
namespace {

// Registering and removing must use the same flags, since Tcl_UntraceVar2 only finds a trace whose
// flags, procedure and client data all match.
constexpr int kTraceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES;

}  // namespace

struct Trace::Slot {
    std::shared_ptr<InterpCore> core;
    std::string var_name;
    std::function<void()> fn;
};

namespace {

// Tcl calls this after each write with the slot as client data; during interpreter teardown it
// does nothing.
char* on_write(ClientData data, Tcl_Interp*, const char*, const char*, int flags) {
    if (flags & TCL_INTERP_DESTROYED) {
        return nullptr;
    }
    // Work on copies: the function may destroy its own trace handle.
    const auto& slot = *static_cast<const Trace::Slot*>(data);
    const std::shared_ptr<InterpCore> core = slot.core;
    const std::function<void()> fn = slot.fn;
    const std::string where = "(write trace of " + slot.var_name + ")";
    try {
        fn();
    } catch (...) {
        // Exceptions must not cross Tcl's C frames, so any failure is reported through the core,
        // naming the variable.
        Interp::report_current_exception(*core, where);
    }
    return nullptr;  // the write itself always succeeds
}

}  // namespace

void release_slot(Trace::Slot& slot) noexcept {
    if (slot.core->raw != nullptr) {
        Tcl_UntraceVar2(slot.core->raw, slot.var_name.c_str(), nullptr, kTraceFlags, on_write,
                        &slot);
    }
}

Trace::Trace(const std::shared_ptr<InterpCore>& core, std::string var_name,
             std::function<void()> fn)
    : slot_(new Slot{core, std::move(var_name), std::move(fn)}) {
    // The slot's address is the client data, so the slot lives on the heap under the handle and
    // must not move while traced.
    if (Tcl_TraceVar2(core->raw, slot_->var_name.c_str(), nullptr, kTraceFlags, on_write,
                      slot_.get()) != TCL_OK) {
        throw TclError("cannot trace variable " + slot_->var_name);
    }
}

Trace::Trace() = default;
Trace::Trace(Trace&&) noexcept = default;
Trace& Trace::operator=(Trace&&) noexcept = default;
Trace::~Trace() = default;

struct Var::Slot {
    std::shared_ptr<InterpCore> core;
    std::string name;
};

void release_slot(Var::Slot& slot) noexcept {
    if (slot.core->raw != nullptr) {
        Tcl_UnsetVar2(slot.core->raw, slot.name.c_str(), nullptr, TCL_GLOBAL_ONLY);
    }
}

Var::Var(Interp& interp, std::string_view prefix, const Word& initial)
    : slot_(new Slot{interp.core(), interp.unique_name(prefix)}) {
    // Setting the value here makes the variable exist as soon as the holder does.
    set_word(initial);
}

Var::Var() = default;
Var::Var(Var&&) noexcept = default;
Var& Var::operator=(Var&&) noexcept = default;
Var::~Var() = default;

const std::string& Var::name() const {
    // A holder without a slot has no name; the static empty string keeps the returned reference
    // valid.
    static const std::string none;
    return slot_ ? slot_->name : none;
}

const Var::Slot& Var::live_slot(const char* failure) const {
    if (!slot_ || slot_->core->raw == nullptr) {
        throw TclError(failure);
    }
    return *slot_;
}

Trace Var::trace_write(std::function<void()> fn) const {
    const Slot& slot = live_slot("trace on a variable that does not exist");
    return Trace(slot.core, slot.name, std::move(fn));
}

Word Var::get_word() const {
    const Slot& slot = live_slot("read of a variable that does not exist");
    Tcl_Obj* value = Tcl_GetVar2Ex(slot.core->raw, slot.name.c_str(), nullptr,
                                   TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    // TCL_LEAVE_ERR_MSG leaves the reason in the interpreter result; it is copied out and the
    // result reset so it does not linger into the next command.
    if (value == nullptr) {
        const std::string message = Word::share(Tcl_GetObjResult(slot.core->raw)).text();
        Tcl_ResetResult(slot.core->raw);
        throw TclError(message);
    }
    return Word::share(value);
}

void Var::set_word(const Word& value) {
    const Slot& slot = live_slot("write of a variable that does not exist");
    if (Tcl_SetVar2Ex(slot.core->raw, slot.name.c_str(), nullptr, value.obj(),
                      TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG) == nullptr) {
        const std::string message = Word::share(Tcl_GetObjResult(slot.core->raw)).text();
        Tcl_ResetResult(slot.core->raw);
        throw TclError(message);
    }
}

StringVar::StringVar(Interp& interp) : Var(interp, "zelvoth_str", "") {}
std::string StringVar::get() const {
    return get_word().text();
}
void StringVar::set(std::string_view text) {
    set_word(Word(text));
}

BooleanVar::BooleanVar(Interp& interp) : Var(interp, "zelvoth_bool", 0) {}

bool BooleanVar::get() const {
    const Word value = get_word();
    int flag = 0;
    // With no interpreter given, Tcl leaves no message, so the offending text is quoted in the
    // TclError.
    if (Tcl_GetBooleanFromObj(nullptr, value.obj(), &flag) != TCL_OK) {
        throw TclError("expected boolean value but got \"" + value.text() + "\"");
    }
    return flag != 0;
}

void BooleanVar::set(bool value) {
    set_word(Word(value ? 1 : 0));
}

IntVar::IntVar(Interp& interp) : Var(interp, "zelvoth_int", 0) {}

std::int64_t IntVar::get() const {
    const Word value = get_word();
    Tcl_WideInt whole = 0;
    // An integer form is taken as it is; otherwise a real such as 10.4 reads as 10 and -2.7 as -2.
    if (Tcl_GetWideIntFromObj(nullptr, value.obj(), &whole) == TCL_OK) {
        return whole;
    }
    double real = 0.0;
    // The 9.2e18 bound stays below the int64_t maximum of about 9.22e18, so the cast cannot
    // overflow; NaN and infinities fail here too.
    if (Tcl_GetDoubleFromObj(nullptr, value.obj(), &real) == TCL_OK && std::isfinite(real) &&
        std::fabs(real) < 9.2e18) {
        return static_cast<std::int64_t>(std::trunc(real));
    }
    throw TclError("expected integer but got \"" + value.text() + "\"");
}

void IntVar::set(std::int64_t value) {
    set_word(Word(value));
}

}  // namespace zelvoth::tk
