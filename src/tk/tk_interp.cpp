#include "tk_interp.h"

#include <tcl.h>
#include <tk.h>

#include <iostream>

namespace zelvoth::tk {
namespace {

void report(const InterpCore& core, const std::string& text) {
    if (core.report_hook) {
        try {
            core.report_hook(text);
            return;
        } catch (...) {
            // A failing hook must not hide the report.
        }
    }
    std::cerr << text << std::endl;
}

std::string result_text(Tcl_Interp* raw) {
    return Word::share(Tcl_GetObjResult(raw)).text();
}

// The background error handler (interp bgerror): receives the message and
// the options dictionary, reports them and never opens Tk's error dialog.
int on_background_error(ClientData data, Tcl_Interp* raw, int objc, Tcl_Obj* const objv[]) {
    const auto& core = *static_cast<const InterpCore*>(data);
    std::string text = "Background error in Tk";
    if (objc > 1) {
        text += ": " + Word::share(objv[1]).text();
    }
    if (objc > 2) {
        Tcl_Obj* info = nullptr;
        Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
        Tcl_IncrRefCount(key);
        if (Tcl_DictObjGet(nullptr, objv[2], key, &info) == TCL_OK && info != nullptr) {
            text += "\n" + Word::share(info).text();
        }
        Tcl_DecrRefCount(key);
    }
    report(core, text);
    Tcl_ResetResult(raw);
    return TCL_OK;
}

// Runs one command given as separate words at global level; returns
// whether it succeeded and leaves its result in `result`.
bool evaluate(Tcl_Interp* raw, const Words& words, Word& result) {
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    for (const Word& word : words) {
        objv.push_back(word.obj());
    }
    const int code = Tcl_EvalObjv(raw, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    result = Word::share(Tcl_GetObjResult(raw));
    Tcl_ResetResult(raw);
    return code == TCL_OK;
}

}  // namespace

void Interp::DeleteInterp::operator()(InterpCore* core) const noexcept {
    Tcl_Interp* raw = core->raw;
    if (raw == nullptr) {
        return;
    }
    if (Tk_MainWindow(raw) != nullptr) {
        // A window that refuses to die is deleted with the interpreter.
        Word ignored("");
        evaluate(raw, {"destroy", "."}, ignored);
    }
    Tcl_DeleteInterp(raw);
    core->raw = nullptr;
}

Interp::Interp(std::string_view name) : core_(std::make_shared<InterpCore>()) {
    Tcl_FindExecutable(nullptr);  // sets up Tcl's encodings; harmless when repeated
    core_->raw = Tcl_CreateInterp();
    // From here on a failing step deletes the interpreter with owner_.
    owner_.reset(core_.get());
    Tcl_Interp* raw = core_->raw;
    if (Tcl_Init(raw) != TCL_OK) {
        throw TclError("cannot initialise Tcl: " + result_text(raw));
    }
    if (!name.empty()) {
        // Tk_Init takes its options from the list in the variable argv,
        // as wish takes them from its command line.
        const Word options = Word::list({"-name", name});
        Tcl_SetVar2Ex(raw, "argv", nullptr, options.obj(), TCL_GLOBAL_ONLY);
    }
    if (Tk_Init(raw) != TCL_OK) {
        throw TclError("cannot initialise Tk: " + result_text(raw));
    }

    const std::string handler = unique_name("zelvoth_bgerror");
    Tcl_CreateObjCommand(raw, handler.c_str(), on_background_error, core_.get(), nullptr);
    call({"interp", "bgerror", "", handler});
}

Interp::~Interp() = default;

Word Interp::result_of(const Words& words) {
    Tcl_Interp* raw = core_->raw;
    if (raw == nullptr) {
        throw TclError("the Tcl interpreter has been deleted");
    }
    Word result("");
    if (!evaluate(raw, words, result)) {
        throw TclError(result.text());
    }
    return result;
}

std::string Interp::unique_name(std::string_view prefix) {
    return std::string(prefix) + std::to_string(++core_->next_id);
}

void Interp::mainloop() {
    Tk_MainLoop();
}

bool Interp::has_main_window() {
    Tcl_Interp* raw = core_->raw;
    if (raw == nullptr) {
        return false;
    }
    const bool present = Tk_MainWindow(raw) != nullptr;
    Tcl_ResetResult(raw);  // Tk_MainWindow leaves a message when there is none
    return present;
}

std::string Interp::patchlevel() {
    return call({"info", "patchlevel"});
}

void Interp::set_report_hook(ReportHook hook) {
    core_->report_hook = std::move(hook);
}

void Interp::report_current_exception(const InterpCore& core, std::string_view where) {
    std::string text = "Exception in Tk callback";
    if (!where.empty()) {
        text += " " + std::string(where);
    }
    text += "\n";
    try {
        throw;
    } catch (const std::exception& e) {
        text += e.what();
    } catch (...) {
        text += "unknown exception";
    }
    report(core, text);
}

}  // namespace zelvoth::tk
