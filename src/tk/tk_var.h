// Value holders: Tcl global variables with unique names, bound to widgets
// through -textvariable / -variable, and write traces on them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tk_handle.h"
#include "tk_interp.h"

namespace zelvoth::tk {

// A write trace: runs its function inside every write of the variable,
// whether the user or code writes it. Removed when the handle dies.
// Failures of the function are reported, and the write still succeeds.
class Trace {
public:
    Trace();
    Trace(const std::shared_ptr<InterpCore>& core, std::string var_name, std::function<void()> fn);
    Trace(Trace&&) noexcept;
    Trace& operator=(Trace&&) noexcept;
    ~Trace();

    struct Slot;  // what the Tcl side points at; defined in the .cpp

private:
    SlotHandle<Slot> slot_;
};

// Removes the trace.
void release_slot(Trace::Slot& slot) noexcept;

// Common part of the holders: owns the variable and unsets it on death.
class Var {
public:
    Var();
    Var(Var&&) noexcept;
    Var& operator=(Var&&) noexcept;
    ~Var();

    const std::string& name() const;  // empty for a default-made holder
    [[nodiscard]] Trace trace_write(std::function<void()> fn) const;

    struct Slot;  // the interpreter and the variable's name; defined in the .cpp

protected:
    Var(Interp& interp, std::string_view prefix, const Word& initial);
    Word get_word() const;  // throws TclError when the variable is unset
    void set_word(const Word& value);

private:
    // The slot of a holder whose interpreter still exists; otherwise throws
    // TclError(failure).
    const Slot& live_slot(const char* failure) const;
    SlotHandle<Slot> slot_;
};

// Unsets the variable.
void release_slot(Var::Slot& slot) noexcept;

class StringVar : public Var {
public:
    StringVar() = default;
    explicit StringVar(Interp& interp);  // starts as ""
    std::string get() const;
    void set(std::string_view text);
};

class BooleanVar : public Var {
public:
    BooleanVar() = default;
    explicit BooleanVar(Interp& interp);  // starts as false
    bool get() const;                     // Tcl's boolean forms
    void set(bool value);
};

class IntVar : public Var {
public:
    IntVar() = default;
    explicit IntVar(Interp& interp);  // starts as 0
    // A real value (a scale writes e.g. 10.4) reads as its integer part,
    // truncated toward zero. Throws TclError on text that is no number.
    std::int64_t get() const;
    void set(std::int64_t value);
};

}  // namespace zelvoth::tk
