// The printable preview written to a file: a PDF of A4 or Letter pages for
// a name ending in ".pdf", an SVG picture for one ending in ".svg".
#pragma once

#include <optional>
#include <string>

#include "paper.h"
#include "program_figures.h"
#include "settings.h"

namespace zelvoth {

enum class PreviewFormat { svg, pdf };

// A name ending in ".pdf" in any case makes a PDF, one ending in ".svg" an
// SVG; any other name makes no preview (nullopt).
std::optional<PreviewFormat> preview_format_of(const std::string& path);

// The message that refuses a preview name with neither ending.
std::string preview_name_fault(const std::string& path);

// Writes the preview of `config` to the file at `path`, in the format its
// name asks for, a PDF on `paper`; the file is replaced only once complete.
// A name that asks for no format writes nothing (GcodeError).
// Throws FileWriteError when the file cannot be written, GcodeError when
// the print's size is not finite or the PDF cannot be made.
void write_preview_file(const SettingClass& config, const ProgramFigures& figures,
                        const std::string& path, Paper paper);

}  // namespace zelvoth
