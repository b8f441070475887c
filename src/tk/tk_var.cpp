#include "tk_var.h"

#include <tcl.h>

#include <cmath>

namespace zelvoth::tk {
namespace {

constexpr int kTraceFlags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES;

}  // namespace

struct Trace::Slot {
    std::shared_ptr<InterpCore> core;
    std::string var_name;
    std::function<void()> fn;
};

namespace {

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
        Interp::report_current_exception(*core, where);
    }
    return nullptr;  // the write itself always succeeds
}

}  // namespace

Trace::Trace(const std::shared_ptr<InterpCore>& core, std::string var_name,
             std::function<void()> fn)
    : slot_(std::make_unique<Slot>()) {
    slot_->core = core;
    slot_->var_name = std::move(var_name);
    slot_->fn = std::move(fn);
    if (Tcl_TraceVar2(core->raw, slot_->var_name.c_str(), nullptr, kTraceFlags, on_write,
                      slot_.get()) != TCL_OK) {
        throw TclError("cannot trace variable " + slot_->var_name);
    }
}

Trace::Trace() = default;
Trace::Trace(Trace&&) noexcept = default;

Trace& Trace::operator=(Trace&& other) noexcept {
    if (this != &other) {
        release();
        slot_ = std::move(other.slot_);
    }
    return *this;
}

Trace::~Trace() {
    release();
}

void Trace::release() {
    if (slot_ && slot_->core->raw != nullptr) {
        Tcl_UntraceVar2(slot_->core->raw, slot_->var_name.c_str(), nullptr, kTraceFlags, on_write,
                        slot_.get());
    }
    slot_.reset();
}

Var::Var(const Interp& interp, std::string_view prefix, const Word& initial)
    : core_(interp.core()), name_(interp.unique_name(prefix)) {
    set_word(initial);
}

Var::Var(Var&& other) noexcept : core_(std::move(other.core_)), name_(std::move(other.name_)) {
    other.name_.clear();
}

Var& Var::operator=(Var&& other) noexcept {
    if (this != &other) {
        release();
        core_ = std::move(other.core_);
        name_ = std::move(other.name_);
        other.name_.clear();
    }
    return *this;
}

Var::~Var() {
    release();
}

void Var::release() {
    if (core_ && core_->raw != nullptr && !name_.empty()) {
        Tcl_UnsetVar2(core_->raw, name_.c_str(), nullptr, TCL_GLOBAL_ONLY);
    }
    core_.reset();
    name_.clear();
}

Trace Var::trace_write(std::function<void()> fn) const {
    if (!core_ || core_->raw == nullptr) {
        throw TclError("trace on a variable that does not exist");
    }
    return Trace(core_, name_, std::move(fn));
}

Word Var::get_word() const {
    if (!core_ || core_->raw == nullptr) {
        throw TclError("read of a variable that does not exist");
    }
    Tcl_Obj* value =
        Tcl_GetVar2Ex(core_->raw, name_.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (value == nullptr) {
        const std::string message = Word::share(Tcl_GetObjResult(core_->raw)).text();
        Tcl_ResetResult(core_->raw);
        throw TclError(message);
    }
    return Word::share(value);
}

void Var::set_word(const Word& value) const {
    if (!core_ || core_->raw == nullptr) {
        throw TclError("write of a variable that does not exist");
    }
    if (Tcl_SetVar2Ex(core_->raw, name_.c_str(), nullptr, value.obj(),
                      TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG) == nullptr) {
        const std::string message = Word::share(Tcl_GetObjResult(core_->raw)).text();
        Tcl_ResetResult(core_->raw);
        throw TclError(message);
    }
}

StringVar::StringVar(const Interp& interp) : Var(interp, "zelvoth_str", "") {}
std::string StringVar::get() const {
    return get_word().text();
}
void StringVar::set(std::string_view text) const {
    set_word(Word(text));
}

BooleanVar::BooleanVar(const Interp& interp) : Var(interp, "zelvoth_bool", 0) {}

bool BooleanVar::get() const {
    const Word value = get_word();
    int flag = 0;
    if (Tcl_GetBooleanFromObj(nullptr, value.obj(), &flag) != TCL_OK) {
        throw TclError("expected boolean value but got \"" + value.text() + "\"");
    }
    return flag != 0;
}

void BooleanVar::set(bool value) const {
    set_word(Word(value ? 1 : 0));
}

IntVar::IntVar(const Interp& interp) : Var(interp, "zelvoth_int", 0) {}

std::int64_t IntVar::get() const {
    const Word value = get_word();
    Tcl_WideInt whole = 0;
    if (Tcl_GetWideIntFromObj(nullptr, value.obj(), &whole) == TCL_OK) {
        return whole;
    }
    double real = 0.0;
    if (Tcl_GetDoubleFromObj(nullptr, value.obj(), &real) == TCL_OK && std::isfinite(real) &&
        std::fabs(real) < 9.2e18) {
        return static_cast<std::int64_t>(std::trunc(real));
    }
    throw TclError("expected integer but got \"" + value.text() + "\"");
}

void IntVar::set(std::int64_t value) const {
    set_word(Word(value));
}

}  // namespace zelvoth::tk
