#include "preview_file.h"

#include "ascii_text.h"
#include "pdf_canvas.h"
#include "preview_svg.h"
#include "safe_file.h"

namespace zelvoth {

PreviewFormat preview_format_of(const std::string& path) {
    const std::string_view extension = ".pdf";
    const bool pdf = path.size() > extension.size() &&
                     equals_ignoring_ascii_case(
                         std::string_view(path).substr(path.size() - extension.size()), extension);
    return pdf ? PreviewFormat::pdf : PreviewFormat::svg;
}

void write_preview_file(const SettingClass& config, const ProgramFigures& figures,
                        const std::string& path, Paper paper) {
    const bool pdf = preview_format_of(path) == PreviewFormat::pdf;
    SafeFileWriter writer(
        path, pdf ? OutputBuffer::LineEndings::as_given : OutputBuffer::LineEndings::platform);
    const TextSink sink = [&writer](std::string_view text) { writer.write(text); };
    if (pdf) {
        PdfCanvas canvas(sink, paper);
        draw_preview(config, figures, canvas);
    } else {
        write_preview(config, figures, sink);
    }
    writer.commit();
}

}  // namespace zelvoth
