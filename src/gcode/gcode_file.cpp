#include "gcode_file.h"

#include <string_view>

#include "calibration.h"
#include "safe_file.h"

namespace zelvoth {

std::optional<WrittenProgram> generate_gcode_file(const SettingClass& config,
                                                  const ChooseGcodePath& choose_path,
                                                  ProgramStaging staging) {
    std::optional<GcodeProgram> built;
    if (staging == ProgramStaging::in_memory) {
        built = creategcode(config);
    }
    // Also the check of a streamed program's record, before its path is chosen.
    const std::uint64_t lines = program_line_count(config);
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
        creategcode(config, [&writer](std::string_view chunk) { writer.write(chunk); });
    }
    writer.commit();
    return WrittenProgram{lines, writer.bytes_written()};
}

}  // namespace zelvoth
