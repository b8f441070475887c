/*
 * Chooses the preview's format from the file name's ending and writes it through a SafeFileWriter,
 * whose commit runs only after the whole preview has been written. A PDF is drawn by draw_preview
 * onto a PdfCanvas; an SVG comes from write_preview. Both write to the same sink.
 */
#include "preview_file.h"

#include "ascii_text.h"
#include "gcode_error.h"
#include "pdf_canvas.h"
#include "preview_svg.h"
#include "safe_file.h"

namespace zelvoth {

namespace {

bool ends_in(const std::string& path, std::string_view extension) {
    // The name must be strictly longer than the extension, so ".pdf" alone has no format.
    return path.size() > extension.size() &&
           equals_ignoring_ascii_case(std::string_view(path).substr(path.size() - extension.size()),
                                      extension);
}

}  // namespace

std::optional<PreviewFormat> preview_format_of(const std::string& path) {
    if (ends_in(path, ".pdf")) {
        return PreviewFormat::pdf;
    }
    if (ends_in(path, ".svg")) {
        return PreviewFormat::svg;
    }
    return std::nullopt;
}

std::string preview_name_fault(const std::string& path) {
    return "the preview \"" + path + "\" needs a name ending in .svg or .pdf";
}

void write_preview_file(const SettingClass& config, const ProgramFigures& figures,
                        const std::string& path, Paper paper) {
    const std::optional<PreviewFormat> format = preview_format_of(path);
    if (!format) {
        throw GcodeError(preview_name_fault(path));
    }
    const bool pdf = *format == PreviewFormat::pdf;
    SafeFileWriter writer(
        path, pdf ? OutputBuffer::LineEndings::as_given : OutputBuffer::LineEndings::platform);
    const TextSink sink = [&writer](std::string_view text) { writer.write(text); };
    if (pdf) {
        PdfCanvas canvas(sink, paper);
        draw_preview(config, figures, canvas);
    } else {
        write_preview(config, figures, sink);
    }
    // Reached only when drawing threw nothing, so a failed preview never replaces the file.
    writer.commit();
}

}  // namespace zelvoth
