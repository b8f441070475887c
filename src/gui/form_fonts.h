// The two fonts of the form: normal and bold, 10 point.
#pragma once

#include <string>

#include "tk_interp.h"

namespace zelvoth {

struct FormFonts {
    tk::Word normal;  // "-family {Segoe UI} -size 10 -weight normal ..."
    tk::Word bold;    // the same with -weight bold
};

// "Segoe UI" when the system has it, else Carlito when installed, so every
// label shows its whole text; else "Segoe UI" for Tk to substitute.
std::string form_font_family(tk::Interp& interp);

// The form's fonts. With a substitute family, Tk's default fonts
// (TkDefaultFont, TkTextFont) switch to it as well.
FormFonts form_fonts(tk::Interp& interp);

}  // namespace zelvoth
