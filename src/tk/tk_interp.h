// The Tcl interpreter with Tk loaded: the one owner of the toolkit.
//
// Everything made from an Interp (commands, variables, traces, widgets)
// keeps a shared handle on it and does nothing once the interpreter is
// gone, so destruction order never crashes; still, destroy them first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tk_word.h"

struct Tcl_Interp;

namespace zelvoth::tk {

// Receives the full text of a failure inside a callback or of a background
// error. The default writes it to standard error.
using ReportHook = std::function<void(const std::string& report)>;

// Shared by an Interp and every handle made from it.
struct InterpCore {
    Tcl_Interp* raw = nullptr;  // null once the interpreter is deleted
    ReportHook report_hook;
    unsigned long long next_id = 0;
};

class Interp {
public:
    // Creates the interpreter and initialises Tcl and Tk (opens the X
    // display). `name` is the application's name, Tk's "tk" when none is
    // given: the X resource name of its windows, and with its first letter
    // in upper case their class ("zelvoth" gives "Zelvoth"), which desktops
    // match to a menu entry's StartupWMClass. Throws TclError when that
    // fails, e.g. with no display.
    explicit Interp(std::string_view name = {});
    ~Interp();
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    // Runs one command given as separate words; returns its result, whose
    // list elements and numbers are read from the object itself.
    // Throws TclError with the interpreter's message on failure.
    Word result_of(const Words& words);
    // The same, for a result that is text.
    std::string call(const Words& words) { return result_of(words).text(); }

    // A name no other command or variable of this interpreter uses.
    std::string unique_name(std::string_view prefix);

    // Runs the Tk event loop until the last main window is destroyed.
    void mainloop();

    // False once the main window "." has been destroyed, e.g. closed by the
    // user while a dialog was open.
    bool has_main_window();

    // The answer of "info patchlevel", e.g. "8.6.13".
    std::string patchlevel();

    // Replaces the hook that reports callback failures (empty: default).
    void set_report_hook(ReportHook hook);

    // Reports the exception being handled (call inside a catch block) as
    // "Exception in Tk callback" plus its message, through the hook.
    static void report_current_exception(const InterpCore& core, std::string_view where);

    const std::shared_ptr<InterpCore>& core() const { return core_; }
    Tcl_Interp* raw() const { return core_->raw; }

private:
    // Destroys the main window and deletes the interpreter, which every
    // handle then sees as gone.
    struct DeleteInterp {
        void operator()(InterpCore* core) const noexcept;
    };

    std::shared_ptr<InterpCore> core_;
    // Owns the interpreter from its creation on, so that it is deleted both
    // when the Interp dies and when a set-up step of the constructor fails.
    std::unique_ptr<InterpCore, DeleteInterp> owner_;
};

}  // namespace zelvoth::tk
