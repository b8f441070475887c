/*
 * Pins how read_config reads a settings file from disk, and read_config_text the same text from
 * memory, into a SettingClass record. Each case writes its text to a temporary file; run reads it
 * both ways and compares the key line of every field with the expected key lines, built from
 * file_record changed by the case, with factory lines where fields fail. A case's failing key is
 * nullopt when the read must succeed, empty when the file's structure fails before any field is
 * set, or the key of a field that alone keeps its factory value while the rest load. Later tests
 * check choices, error messages and files that cannot be read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine_choices.h"
#include "setting_table.h"
#include "setting_values.h"
#include "settings.h"
#include "settings_file.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

using test::TempDir;
using test::write_file;

// A record whose every field differs from the factory record, so that the
// tests see which fields a read changed.
SettingClass file_record() {
    SettingClass c;
    c.speed_slow = 22.5;
    c.speed_fast = 120.5;
    c.k_start = 0.01;
    c.k_end = 0.1;
    c.k_step = 0.005;
    c.layers_per_k = 4;
    c.z_offset = -0.1;
    c.size = {120.0, 60.0};
    c.retract = {2.5, 40.0};
    c.bed_size = {220.0, 220.0, 300.0};
    c.temperature = {200, 65};
    c.path_spd_fractions = {0.25, 0.5, 0.25};
    c.retract_at_layer_change = false;
    c.double_perimeter = false;
    c.use_ABL = true;
    c.ABL_type = "M83";
    c.firmware = "Klipper";
    c.kinematics = "Delta";
    c.def_fil_dia = 2.85;
    c.def_line_width = 0.45;
    c.def_layer = 0.25;
    c.def_speed_print = 30.0;
    c.def_speed_travel = 150.0;
    c.def_cooling = 100;
    return c;
}

// Every read below starts from this text, in which each field differs from its factory value.
const std::string base_file = config_text(file_record());

// `text` with the key line of `key` replaced by `line` (several lines when
// it holds line feeds; none when it is empty).
std::string with_line(const std::string& key, const std::string& line,
                      std::string text = base_file) {
    // Searching for a line feed, the key and " = " finds only a whole key at a line's start:
    // "size" does not match the bed_size line, and the header line never matches. The span
    // replaced runs through the line's own line feed, which a nonempty replacement puts back. An
    // indented key such as "  speed_fast" matches in an indented text.
    const std::size_t begin = text.find("\n" + key + " = ") + 1;
    const std::size_t end = text.find('\n', begin);
    text.replace(begin, end + 1 - begin, line.empty() ? "" : line + "\n");
    return text;
}

// Each LF of text is replaced by ending, giving files with CR LF or CR line ends.
std::string with_endings(std::string text, const std::string& ending) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? ending : std::string(1, c);
    }
    return out;
}

// The key line of every field, in file order.
std::vector<std::string> key_lines(const SettingClass& c) {
    // config_text writes a header line, then a comment line and a key line per field, so the key
    // lines are those with an even index above 0; a record with factory extras gets only that
    // section.
    std::vector<std::string> lines;
    std::istringstream text(config_text(c));
    std::string line;
    for (int n = 0; std::getline(text, line); ++n) {
        if (n > 0 && n % 2 == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The field's position in config_keys, which is also its key line's position in key_lines; a key
// not found gives the count of keys, which at() then refuses.
std::size_t field_index(const std::string& key) {
    const std::vector<std::string>& keys = config_keys();
    return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

struct ReadCase {
    const char* what;
    std::string file;
    // nullopt: the read succeeds; "": the whole file fails before any
    // field; otherwise the key of the one field that does not read.
    std::optional<std::string> failing_key;
    // For a read that succeeds: how the result differs from file_record().
    std::function<void(SettingClass&)> change = [](SettingClass&) {};
    // The keys of further fields that do not read.
    std::vector<std::string> also_failing = {};
};

// The keys after `key`, in file order.
std::vector<std::string> keys_after(const std::string& key) {
    // Every key listed after key, for a case where a failing line takes every later field with it.
    const std::vector<std::string>& keys = config_keys();
    return {std::find(keys.begin(), keys.end(), key) + 1, keys.end()};
}

void run(const ReadCase& c) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    write_file(path, c.file);
    SettingClass read;
    std::vector<std::string> expected;
    // A successful read must give file_record changed by the case.
    if (!c.failing_key) {
        SettingClass wanted = file_record();
        c.change(wanted);
        expected = key_lines(wanted);
        try {
            read_config(read, path);
        } catch (const ConfigReadError& e) {
            ADD_FAILURE() << e.what();
        }
    } else {
        // Every other field takes the file's value; the failing ones keep
        // their own, as every field does when the whole file fails.
        const std::vector<std::string> factory = key_lines(SettingClass());
        expected = factory;
        if (!c.failing_key->empty()) {
            expected = key_lines(file_record());
            std::vector<std::string> failing = c.also_failing;
            failing.push_back(*c.failing_key);
            for (const std::string& key : failing) {
                expected.at(field_index(key)) = factory.at(field_index(key));
            }
        }
        try {
            read_config(read, path);
            ADD_FAILURE() << "the read did not fail";
        } catch (const ConfigReadError& e) {
            // The error carries the first failing key and the path read.
            EXPECT_EQ(e.key(), *c.failing_key) << e.what();
            EXPECT_EQ(e.path(), path);
        }
    }
    EXPECT_EQ(key_lines(read), expected);

    // The same text read from memory gives the same record and the same
    // failure, named after the name it is given.
    SettingClass from_text;
    try {
        // The path in the error is then the name passed, not a file path.
        read_config_text(from_text, c.file, "settings text");
        EXPECT_FALSE(c.failing_key) << "the read from memory did not fail";
    } catch (const ConfigReadError& e) {
        // Wrapping the key in optional makes any thrown error fail a case that must succeed.
        EXPECT_EQ(std::optional<std::string>(e.key()), c.failing_key) << e.what();
        EXPECT_EQ(e.path(), "settings text");
    }
    EXPECT_EQ(key_lines(from_text), expected);
}

// Flags here read leniently: a word holding "true" in any case is true, so 1, yes and an empty
// value read false.
TEST(ReadConfig, ValuesOfEachKind) {
    const ReadCase cases[] = {
        {"the file as written", base_file, std::nullopt},
        {"integral tuple items", with_line("size", "size = (140, 70)"), std::nullopt,
         [](SettingClass& c) {
             c.size = {140.0, 70.0};
         }},
        {"tuple without parentheses", with_line("size", "size = 100x50"), std::nullopt,
         [](SettingClass& c) {
             c.size = {100.0, 50.0};
         }},
        {"signs are not part of a tuple number", with_line("size", "size = (-5.0, 30.0)"),
         std::nullopt,
         [](SettingClass& c) {
             // A tuple number is a run of digits with an optional point and digits after it, taken
             // wherever it stands, so a sign is dropped and -5.0 gives 5.
             c.size = {5.0, 30.0};
         }},
        {"exponents are not part of a tuple number",
         with_line("path_spd_fractions", "path_spd_fractions = (0.2, 1e-05, 0.2)"), std::nullopt,
         [](SettingClass& c) {
             // 1e-05 splits into 1 and 05, so the tuple gets four numbers.
             c.path_spd_fractions = {0.2, 1.0, 5.0, 0.2};
         }},
        {"inf is not a tuple number, so one is too few", with_line("size", "size = (inf, 70.0)"),
         "size"},
        {"tuple without digits", with_line("size", "size = abc"), "size"},
        {"empty tuple value", with_line("size", "size ="), "size"},
        {"a bed with two numbers", with_line("bed_size", "bed_size = (300.0, 300.0)"), "bed_size"},
        {"more numbers than the form shows", with_line("size", "size = (1, 2, 3)"), std::nullopt,
         [](SettingClass& c) {
             // A tuple needs at least as many numbers as its factory value holds but may hold
             // more, so three load into size while two are too few for bed_size.
             c.size = {1.0, 2.0, 3.0};
         }},
        {"points and underscores split tuple numbers",
         with_line("bed_size", "bed_size = 1.2.3 12. 1_000 .5"), std::nullopt,
         [](SettingClass& c) { c.bed_size = {1.2, 3.0, 12.0, 1.0, 0.0, 5.0}; }},
        {"many tuple items", with_line("retract", "retract = 1,2,3,4,5,6,7,8,9,10"), std::nullopt,
         [](SettingClass& c) { c.retract = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }},
        {"leading zeros in an integer tuple", with_line("temperature", "temperature = (0210, 60)"),
         std::nullopt,
         [](SettingClass& c) {
             // Leading zeros are dropped in a whole-number tuple, so 0210 gives 210.
             c.temperature = {210, 60};
         }},
        {"a point without digits after it ends the number",
         with_line("temperature", "temperature = (210., 60.)"), std::nullopt,
         [](SettingClass& c) {
             // A point with no digit after it ends the number, so 210. still counts as whole.
             c.temperature = {210, 60};
         }},
        {"percent signs are literal", with_line("size", "size = (50%, 40%%)"), std::nullopt,
         [](SettingClass& c) {
             c.size = {50.0, 40.0};
         }},
        {"flag TRUE",
         with_line("use_abl", "use_abl = TRUE",
                   with_line("double_perimeter", "double_perimeter = TRUE")),
         std::nullopt, [](SettingClass& c) { c.use_ABL = c.double_perimeter = true; }},
        {"flag containing true",
         with_line("retract_at_layer_change", "retract_at_layer_change = untrue"), std::nullopt,
         [](SettingClass& c) { c.retract_at_layer_change = true; }},
        {"flag 1", with_line("use_abl", "use_abl = 1"), std::nullopt,
         [](SettingClass& c) { c.use_ABL = false; }},
        {"flag yes", with_line("use_abl", "use_abl = yes"), std::nullopt,
         [](SettingClass& c) { c.use_ABL = false; }},
        {"empty flag", with_line("use_abl", "use_abl ="), std::nullopt,
         [](SettingClass& c) { c.use_ABL = false; }},
        {"choice with a trailing comment", with_line("firmware", "firmware = Klipper # mine"),
         "firmware"},
        {"choices of the lists",
         with_line("abl_type", "abl_type = G29",
                   with_line("firmware", "firmware = RepRapFirmware")),
         std::nullopt,
         [](SettingClass& c) {
             // Any name on a choice's list reads, here one for each of two choices in one file.
             c.ABL_type = "G29";
             c.firmware = "RepRapFirmware";
         }},
        {"unknown choice", with_line("kinematics", "kinematics = CoreXY"), "kinematics"},
        {"real fields by the real reading rule",
         with_line("speed_fast", "speed_fast = -INF", with_line("k_end", "k_end = 1_0e-1_0")),
         std::nullopt,
         [](SettingClass& c) {
             // Real fields use their own rule, which takes a sign and INF and drops underscores
             // between digits, so 1_0e-1_0 gives 10e-10.
             c.speed_fast = -std::numeric_limits<double>::infinity();
             c.k_end = 10e-10;
         }},
    };
    for (const ReadCase& c : cases) {
        run(c);
    }
}

// The three choices, from the settings file and from --set alike: in any
// case, and kept and written back in the form's spelling; a name off the
// list does not read, for the file's reader and for --set.
TEST(ReadConfig, ChoicesMatchWithoutRegardToCase) {
    struct ChoiceCase {
        const char* key;
        const char* written;
        const char* read_as;  // nullptr: does not read
    };
    const ChoiceCase cases[] = {
        {"firmware", "Klipper", "Klipper"},
        {"firmware", "klipper", "Klipper"},
        {"firmware", "KLIPPER", "Klipper"},
        {"firmware", "reprapfirmware", "RepRapFirmware"},
        {"firmware", "marlin", "Marlin"},
        {"firmware", "Klipperr", nullptr},
        {"firmware", "Klipper # mine", nullptr},
        {"firmware", "", nullptr},
        {"kinematics", "dElTa", "Delta"},
        {"kinematics", "CoreXY", nullptr},
        {"abl_type", "m83", "M83"},
        {"abl_type", "M84", nullptr},
    };
    const std::string factory = config_text(SettingClass());
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.written);
        const std::string line = std::string(c.key) + " = " + c.written;
        SettingClass from_file;
        // The tolerant read reports the lines it could not read in unread instead of throwing.
        const ConfigRead read =
            read_config_text_tolerant(from_file, with_line(c.key, line, factory), "Zelvoth.cfg");
        SettingClass from_set;
        std::string set_refusal;
        try {
            set_config_value(from_set, c.key, c.written, /*strict=*/true);
        } catch (const ConfigReadError& e) {
            set_refusal = e.what();
        }
        // A name on the list, in any case, is written back in the list's spelling, and the file
        // and the set give the same record.
        if (c.read_as) {
            EXPECT_TRUE(read.unread.empty());
            EXPECT_EQ(set_refusal, "");
            const std::string written_back = std::string(c.key) + " = " + c.read_as + "\n";
            EXPECT_NE(config_text(from_file).find(written_back), std::string::npos);
            EXPECT_EQ(from_set, from_file);
        } else {
            // A name off the list leaves the factory value; kept is the factory key line as
            // setting_text writes it, and the set refusal is the key, a colon and the same reason.
            ASSERT_EQ(read.unread.size(), 1U);
            EXPECT_EQ(read.unread[0].key, c.key);
            EXPECT_EQ(from_file, SettingClass());
            EXPECT_EQ(read.unread[0].kept, setting_text(setting_row(c.key), SettingClass()));
            EXPECT_EQ(set_refusal, std::string(c.key) + ": " + read.unread[0].why);
            EXPECT_EQ(from_set, SettingClass());
        }
    }
    SettingClass config;
    const ConfigRead read = read_config_text_tolerant(
        config, with_line("firmware", "firmware = Klipperr", factory), "Zelvoth.cfg");
    ASSERT_EQ(read.unread.size(), 1U);
    // firmware is the 17th key, so its key line is 2 × 17 + 1 = 35, after the header and one
    // comment line per field.
    EXPECT_EQ(unread_text(read.unread[0]),
              "line 35: firmware: \"Klipperr\" is not one of Marlin, Klipper, RepRapFirmware");
}

TEST(ReadConfig, KeyLinesAndSections) {
    std::string reversed = "[Config]\n";
    // i-- > 0 counts down from the last index to 0 without an unsigned wrap.
    for (std::size_t i = config_keys().size(); i-- > 0;) {
        const std::string& key = config_keys()[i];
        const std::size_t begin = base_file.find("\n" + key + " = ") + 1;
        // Only key lines, with no comment lines, in reverse file order.
        reversed += base_file.substr(begin, base_file.find('\n', begin) + 1 - begin);
    }
    const ReadCase cases[] = {
        {"keys ignore case, colon delimiter", with_line("speed_slow", "Speed_Slow: 25"),
         std::nullopt, [](SettingClass& c) { c.speed_slow = 25.0; }},
        {"key and value trimmed", with_line("speed_fast", "SPEED_FAST\t=\t 99 \t"), std::nullopt,
         [](SettingClass& c) { c.speed_fast = 99.0; }},
        {"first delimiter splits", with_line("k_start", "k_start := 1"), "k_start"},
        {"later delimiters are part of the value", with_line("k_start", "k_start = 1:2"),
         "k_start"},
        {"no inline comments", with_line("k_step", "k_step = 0.01 ; step"), "k_step"},
        {"keys in any order", reversed, std::nullopt},
        {"unknown keys and other sections",
         "[Other]\nspeed_slow = 1\nx = y\n" + base_file + "extra = 1\n[More]\n", std::nullopt},
        {"DEFAULT section ignored", "[DEFAULT]\ndef_cooling = 10\n" + with_line("def_cooling", ""),
         "def_cooling"},
        {"section line with trailing text", "  [Config] trailing\n" + base_file.substr(9),
         std::nullopt},
        {"section names are case-sensitive", "[config]\n" + base_file.substr(9), ""},
        {"no section at all", "", ""},
        {"only comments and blank lines", "# a\n\n  ; b\n", ""},
        {"a section without one of its keys", "[Config]\nspeed = 1\n", ""},
        {"missing last key", with_line("def_cooling", ""), "def_cooling"},
        {"missing key in the middle", with_line("kinematics", ""), "kinematics"},
        {"a UTF-8 byte order mark before the section", "\xEF\xBB\xBF" + base_file, std::nullopt},
        {"CR LF line endings", with_endings(base_file, "\r\n"), std::nullopt},
        {"CR line endings", with_endings(base_file, "\r"), std::nullopt},
        {"comment lines anywhere",
         "# first\n" + with_line("k_end", "  ; note\nk_end = 0.1\n\t# more"), std::nullopt},
    };
    // Keys match in any case and are trimmed, the first "=" or ":" splits, nothing is an inline
    // comment, [DEFAULT] values are not fields, the section name matches case-sensitively but may
    // be followed by text, and a byte order mark and CR LF or CR ends are taken.
    for (const ReadCase& c : cases) {
        run(c);
    }
}

TEST(ReadConfig, ContinuationLines) {
    // Every line, the first included, indented by two spaces.
    const std::string indented = "  " + with_endings(base_file, "\n  ");
    const ReadCase cases[] = {
        {"a deeper line continues the value", with_line("speed_slow", "speed_slow = 20.0\n  30"),
         "speed_slow"},
        {"continued flag value", with_line("use_abl", "use_abl = False\n    True"), std::nullopt,
         [](SettingClass& c) { c.use_ABL = true; }},
        {"empty lines inside a value", with_line("speed_slow", "speed_slow =\n\n   \n  25"),
         std::nullopt, [](SettingClass& c) { c.speed_slow = 25.0; }},
        {"comment between key and continuation", with_line("use_abl", "use_abl = no\n# c\n  true"),
         std::nullopt, [](SettingClass& c) { c.use_ABL = true; }},
        {"empty lines at the end of a value are dropped",
         with_line("speed_slow", "speed_slow = 25\n\n \t\n"), std::nullopt,
         [](SettingClass& c) { c.speed_slow = 25.0; }},
        {"bracketed continuation is not a section",
         with_line("speed_slow", "speed_slow = 25\n  [Other]"), "speed_slow"},
        {"keys at one depth are key lines", indented, std::nullopt},
        {"a deeper key line after a shallower one continues it",
         with_line("  speed_fast", "speed_fast = 120.5", indented), "speed_fast",
         [](SettingClass&) {}, keys_after("speed_fast")},
        {"a shallower line is a key line", with_line("  def_cooling", "def_cooling = 3", indented),
         std::nullopt, [](SettingClass& c) { c.def_cooling = 3; }},
        {"a tab counts as one character", with_line("speed_slow", " speed_slow = 25\n\tk_x = 1"),
         std::nullopt, [](SettingClass& c) { c.speed_slow = 25.0; }},
    };
    // A line deeper than the key line above continues its value, so 20.0 and 30 fail as one number
    // while False then True reads true; empty and comment lines in between do not end it, and a
    // line at the same depth or shallower starts a new key. When speed_fast starts at depth 0,
    // every later key line at depth 2 continues it, so those fields fail too. A tab after a
    // one-space key line stands at the same depth, so it starts a new, unknown key.
    for (const ReadCase& c : cases) {
        run(c);
    }
}

// Each of these fails before any field is set, with an empty key in the error.
TEST(ReadConfig, StructuralFaultsFailTheWholeRead) {
    const ReadCase cases[] = {
        {"key line without delimiter", with_line("speed_slow", "speed_slow 20"), ""},
        {"key line without delimiter near the end", with_line("def_cooling", "def_cooling 20"), ""},
        {"text before the first section", "speed_slow = 1\n" + base_file, ""},
        {"empty key", with_line("k_end", "= 0.1"), ""},
        {"empty key before a colon", with_line("k_end", ": 0.1"), ""},
        {"repeated section", base_file + "[Config]\n", ""},
        {"repeated other section", "[A]\n[A]\n" + base_file, ""},
        {"repeated key", base_file + "speed_slow = 1\n", ""},
        {"repeated key in another case", base_file + "SPEED_SLOW = 1\n", ""},
        {"repeated key in another section", base_file + "[B]\nx = 1\nX: 2\n", ""},
        {"empty brackets", base_file + "[]\n", ""},
        {"unclosed bracket", base_file + "[Other\n", ""},
    };
    for (const ReadCase& c : cases) {
        run(c);
    }
}

// The one field fails and keeps its factory value while every other field loads; a whole number
// beyond 64 bits fails too.
TEST(ReadConfig, FailingFieldCostsOnlyItself) {
    const ReadCase cases[] = {
        {"decimal point in temperature", with_line("temperature", "temperature = (210.5, 60)"),
         "temperature"},
        {"temperature beyond 64 bits",
         with_line("temperature", "temperature = (99999999999999999999, 60)"), "temperature"},
        {"real that does not read", with_line("k_end", "k_end = abc"), "k_end"},
        {"integer with a point", with_line("layers_per_k", "layers_per_k = 5.0"), "layers_per_k"},
        {"first field", with_line("speed_slow", "speed_slow = 20,5"), "speed_slow"},
        {"last field", with_line("def_cooling", "def_cooling = 50%"), "def_cooling"},
    };
    for (const ReadCase& c : cases) {
        run(c);
    }
}

// The file is taken byte for byte: NUL and non-ASCII bytes are ordinary
// characters that neither end a line nor count as white space or digits.
TEST(ReadConfig, BytesAreTakenAsTheyAre) {
    const ReadCase cases[] = {
        {"NUL after a choice", with_line("firmware", std::string("firmware = Klipper\0", 19)),
         "firmware"},
        {"NUL after a number", with_line("k_end", std::string("k_end = 0.3\0", 12)), "k_end"},
        {"NUL inside a key", with_line("k_end", std::string("k_\0end = 0.3", 12)), "k_end"},
        {"NUL in a comment", std::string("# \0\n", 4) + base_file, std::nullopt},
        {"non-UTF-8 bytes in a comment", "# caf\xe9 \xff\xfe\n" + base_file, std::nullopt},
        {"no-break space is not white space",
         with_line("k_end",
                   "k_end = \xc2\xa0"
                   "0.3"),
         "k_end"},
        {"non-ASCII digits are not tuple numbers",
         with_line("size", "size = (\xd9\xa1\xd9\xa2, 7)"), "size"},
    };
    // A NUL after a value is part of it, so the value no longer reads, while one in a comment line
    // changes nothing.
    for (const ReadCase& c : cases) {
        run(c);
    }
}

TEST(ReadConfig, ErrorsNameTheFileTheKeyAndTheCause) {
    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    SettingClass config;

    write_file(path, with_line("temperature", "temperature = (210.5, 60)"));
    try {
        read_config(config, path);
        FAIL();
    } catch (const ConfigReadError& e) {
        const std::string message = e.what();
        // temperature is the 11th key, so its key line is 2 × 11 + 1 = 23.
        EXPECT_EQ(message, "Settings file \"" + path +
                               "\": line 23: temperature: \"(210.5, 60)\" holds \"210.5\", "
                               "which is not a whole number");
        EXPECT_EQ(e.key(), "temperature");
    }

    // Every setting that does not read is named, each on a line of its own.
    write_file(path, with_line("def_cooling", "", with_line("k_end", "k_end = abc")));
    try {
        read_config(config, path);
        FAIL();
    } catch (const ConfigReadError& e) {
        // Each field that fails gives a message of its own, joined by line feeds, k_end first; a
        // missing key has no line number, and e.key() is the first failing key.
        EXPECT_EQ(std::string(e.what()),
                  "Settings file \"" + path + "\": line 9: k_end: \"abc\" is not a number\n" +
                      "Settings file \"" + path + "\": def_cooling: missing from [Config]");
        EXPECT_EQ(e.key(), "k_end");
    }

    write_file(path, "[Config]\n\nspeed_slow 20\n");
    try {
        read_config(config, path);
        FAIL();
    } catch (const ConfigReadError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

// A missing file, a directory, and files that are not regular (a FIFO
// without a writer would block the read, /dev/zero would never end it).
TEST(ReadConfig, FileThatCannotBeReadFailsBeforeAnyField) {
    TempDir dir;
    // dir.file("") names the directory itself.
    std::vector<std::string> paths = {dir.file("missing.cfg"), dir.file("")};
#ifdef _WIN32
    paths.push_back("NUL");
#else
    // A FIFO with no writer and a link to /dev/zero are not regular files, so the read must refuse
    // them before reading.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    paths.push_back(dir.file("fifo"));
    paths.push_back(dir.file("zero"));
#endif
    for (const std::string& path : paths) {
        SettingClass config;
        try {
            read_config(config, path);
            FAIL();
        } catch (const ConfigReadError& e) {
            // Such a failure names no key, sets no field, and its message starts with "cannot
            // read" and the quoted path.
            EXPECT_EQ(e.key(), "");
            EXPECT_EQ(config, SettingClass());
            // rfind from position 0 can match only at the start, so this checks a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("cannot read \"" + path + "\": ", 0), 0U)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace zelvoth
