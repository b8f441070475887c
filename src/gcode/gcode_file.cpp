#include "gcode_file.h"

#include <string_view>

#include "calibration.h"
#include "program_check.h"
#include "safe_file.h"

namespace zelvoth {

std::optional<WrittenProgram> generate_gcode_file(const SettingClass& config,
                                                  const ChooseGcodePath& choose_path,
                                                  ProgramStaging staging, const TextSink& reading) {
    // The record is checked once, by the build or by the count, before the
    // path is chosen: values that make a wrong print make no file.
    std::optional<GcodeProgram> built;
    if (staging == ProgramStaging::in_memory) {
        built = build_gcode_program(config, reading);
    }
    const std::uint64_t lines = built ? built->lines : check_program_file(config);
    const std::optional<std::string> path =
        choose_path(built ? built->filename : suggested_filename(config));
    if (!path) {
        return std::nullopt;
    }

    SafeFileWriter writer(*path);
    if (built) {
        for (const std::string& block : built->text.blocks()) {
            writer.write(block);
        }
    } else {
        write_checked_program(
            config, [&writer](std::string_view chunk) { writer.write(chunk); }, reading);
    }
    writer.commit();
    return WrittenProgram{lines, writer.bytes_written()};
}

}  // namespace zelvoth
