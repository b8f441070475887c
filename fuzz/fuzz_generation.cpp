// Fuzzes the calibration program from settings-file text: every record that
// reads fully must either be refused with GcodeError before any text, or
// give an ASCII program of whole lines that ends with the end block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calibration.h"
#include "settings.h"
#include "settings_file.h"
#include "value_text.h"

namespace {

using zelvoth::SettingClass;

// Larger programs are valid but would only slow the fuzzer down.
constexpr std::uint64_t max_fuzzed_lines = 200'000;

void fail(const char* what, const SettingClass& config) {
    std::fprintf(stderr, "%s\n%s\n", what, config_text(config).c_str());
    std::abort();
}

// Thrown by the sink when the program runs past its announced length.
struct TooManyLines {};

struct ProgramCheck {
    std::uint64_t chunks = 0;
    std::uint64_t lines = 0;
    bool open_line = false;            // the last chunk did not end with a line feed
    bool open_line_continued = false;  // text followed a line without its line feed
    bool ascii = true;
    std::string tail;  // the last bytes of the program: the end block without the user's text

    void take(std::string_view chunk, std::uint64_t line_limit) {
        ++chunks;
        if (chunk.empty()) {
            return;
        }
        if (open_line) {
            open_line_continued = true;
        }
        for (char c : chunk) {
            if (static_cast<unsigned char>(c) > 0x7f) {
                ascii = false;
            }
            if (c == '\n') {
                ++lines;
            }
        }
        if (lines > line_limit) {
            throw TooManyLines{};
        }
        open_line = chunk.back() != '\n';
        tail.append(chunk);
        if (tail.size() > 1024) {
            tail.erase(0, tail.size() - 1024);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingClass config;
    try {
        read_config_text(config, std::string(reinterpret_cast<const char*>(data), size),
                         "fuzz input");
    } catch (const zelvoth::ConfigReadError&) {
        return 0;
    }

    std::uint64_t line_count = 0;
    bool counted = true;
    try {
        line_count = zelvoth::program_line_count(config);
    } catch (const zelvoth::GcodeError&) {
        counted = false;
    }
    if (counted && line_count > max_fuzzed_lines) {
        return 0;
    }

    ProgramCheck program;
    try {
        zelvoth::creategcode(config,
                             [&](std::string_view chunk) { program.take(chunk, line_count); });
    } catch (const zelvoth::GcodeError&) {
        if (program.chunks != 0) {
            fail("GcodeError after the program had begun", config);
        }
        return 0;
    } catch (const TooManyLines&) {
        fail(counted ? "the program is longer than program_line_count says"
                     : "creategcode writes a program that program_line_count refuses",
             config);
    }
    if (!counted) {
        fail("creategcode writes a program that program_line_count refuses", config);
    }

    // Every line ends in a line feed.
    if (program.lines != line_count) {
        fail("program_line_count is wrong", config);
    }
    if (!program.ascii) {
        fail("the program holds non-ASCII text", config);
    }
    if (program.open_line_continued || program.open_line) {
        fail("a line lacks its line feed", config);
    }
    // The move to X0 Y0 and the comment line end the program, unless the
    // user's end G-code follows them (and may be longer than the tail).
    if (config.end_gcode.empty()) {
        const std::string end_lines = "G90\nG0 X0 Y0 F" +
                                      zelvoth::roundtrip_text(config.def_speed_travel * 60) +
                                      "\n;Left set on the printer: ";
        const std::size_t at = program.tail.rfind(end_lines);
        if (at == std::string::npos ||
            program.tail.find('\n', at + end_lines.size()) != program.tail.size() - 1) {
            fail("the program does not end with the end block", config);
        }
    }
    return 0;
}
