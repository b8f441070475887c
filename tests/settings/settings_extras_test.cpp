// The [Extras] section of the settings file: written only when needed, read
// back as written, kept when unknown, and read tolerantly.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "config_extras.h"
#include "settings.h"
#include "settings_file.h"

namespace zelvoth {
namespace {

// The text config_text writes for a factory record; the expected texts below are this text
// followed by an [Extras] section.
const std::string factory_file = config_text(SettingClass());

// Builds a factory record and applies change to it, so a case names only the fields it alters.
SettingClass with(const std::function<void(SettingClass&)>& change) {
    SettingClass config;
    change(config);
    return config;
}

// A record whose twenty-four fields differ from the factory ones, so a read
// that loses them shows.
SettingClass other_fields() {
    // Only four fields leave their factory values, the same four that EqualityAndCopy sets back.
    return with([](SettingClass& c) {
        c.speed_fast = 150.0;
        c.temperature = {245, 80};
        c.firmware = "Klipper";
        c.def_cooling = 100;
    });
}

struct Read {
    SettingClass config;
    std::string notes;  // the warnings, a line each
};

Read read_text(const std::string& text) {
    Read read;
    // Zelvoth.cfg is the name each warning starts with; warnings_text gives the warnings one per
    // line, and an empty string when there are none.
    read.notes = warnings_text(read_config_text(read.config, text, "Zelvoth.cfg").warnings);
    return read;
}

// Each extra that differs from its factory value is written with a comment line before its key
// line, unknown extras follow the known ones without a comment, and the section ends with a blank
// line; with factory extras and no unknown ones nothing follows [Config].
TEST(ExtrasSection, WrittenAfterConfigOnlyWhenAnExtraDiffersOrUnknownOnesWereRead) {
    const struct {
        const char* what;
        std::function<void(SettingClass&)> change;
        std::string extras;  // what follows the [Config] section
    } cases[] = {
        {"factory extras", [](SettingClass&) {}, ""},
        {"band marks", [](SettingClass& c) { c.band_marks = true; },
         "[Extras]\n# marks on the wall that tell the k levels apart\nband_marks = True\n\n"},
        {"acceleration", [](SettingClass& c) { c.acceleration = 1500.0; },
         "[Extras]\n# printing acceleration in mm/s2 set at the start, 0 keeps the printer's "
         "own\nacceleration = 1500.0\n\n"},
        {"Klipper's corner speed and cruise ratio",
         [](SettingClass& c) {
             c.square_corner_velocity = 8.0;
             // 0.0 is written, so it is not the factory value of minimum_cruise_ratio; each of the
             // two extras gets its own comment line.
             c.minimum_cruise_ratio = 0.0;
         },
         "[Extras]\n# klipper's square_corner_velocity in mm/s, as the printer has it; the reach "
         "check and print time use it\nsquare_corner_velocity = 8.0\n"
         "# klipper's minimum_cruise_ratio, from 0 up to 1, as the printer has it; the reach check "
         "and print time use it\nminimum_cruise_ratio = 0.0\n\n"},
        {"measured height", [](SettingClass& c) { c.measured_height = 3.5; },
         "[Extras]\n# height in mm measured on the printed wall, which gives this filament's "
         "k-factor\nmeasured_height = 3.5\n\n"},
        {"measured height 0, which is set", [](SettingClass& c) { c.measured_height = 0.0; },
         "[Extras]\n# height in mm measured on the printed wall, which gives this filament's "
         "k-factor\nmeasured_height = 0.0\n\n"},
        {"texts of several lines, blank and comment lines included",
         [](SettingClass& c) {
             // Each further line of a text is written indented by four spaces and an empty one as
             // an empty line, which the reader joins back into the value.
             c.start_gcode = "PRINT_START BED={bed} HOTEND={hotend}\n; purge line\n\nG1 X5 E10";
             c.end_gcode = "END_PRINT";
         },
         "[Extras]\n"
         "# start g-code in place of heating, homing and leveling; {bed} and {hotend} become the "
         "temperatures\n"
         "start_gcode = PRINT_START BED={bed} HOTEND={hotend}\n"
         "    ; purge line\n"
         "\n"
         "    G1 X5 E10\n"
         "# end g-code in place of turning off heaters and fan; {bed} and {hotend} become the "
         "temperatures\n"
         "end_gcode = END_PRINT\n"
         "\n"},
        {"the file K was last written into, a path of any letters, in ASCII",
         [](SettingClass& c) { c.k_file = "C:\\Users\\Zo\xC3\xAB\\klipper = printer.cfg"; },
         "[Extras]\n# the file zelvoth last wrote this filament's k-factor into\n"
         "k_file = C:\\Users\\Zo%C3%AB\\klipper = printer.cfg\n\n"},
        {"unknown extras only, after the known ones, without comments",
         [](SettingClass& c) {
             // A value that starts with a line feed leaves nothing after the "=" on its key line.
             // In the k_file case above, each byte outside printable ASCII is written as a percent
             // sign and two hex digits, while "=" and backslashes stay as they are.
             c.unknown_extras = {{"nozzle_wipe", "3.5"}, {"notes", "\nfirst\n\nsecond"}};
         },
         "[Extras]\nnozzle_wipe = 3.5\nnotes =\n    first\n\n    second\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(config_text(with(c.change)), factory_file + c.extras);
    }
}

TEST(ExtrasSection, ReadsBackAsWrittenWithTheTwentyFourFields) {
    // Every kind of extra is set off its factory value, next to the four changed fields, so a lost
    // or altered value shows in the comparison.
    SettingClass config = other_fields();
    config.band_marks = true;
    config.acceleration = 1250.5;
    config.square_corner_velocity = 6.5;
    config.minimum_cruise_ratio = 0.25;
    // Inner empty lines and lines starting with ";" or "#" must survive, since inside [Extras] an
    // indented comment line continues a value.
    config.start_gcode =
        "; heat both at once\nM140 S{bed}\nM104 S{hotend}\n\n\nG28\n# a hash line\nM190 S{bed}";
    config.end_gcode = "M104 S0\n;  two  blanks inside stay";
    config.measured_height = 4.25;
    config.k_file = "/home/ann/printer_data/config/printer.cfg";
    // Unknown values may hold "=" and ":" because only the first delimiter on a key line splits
    // it, and may span lines that look like comments.
    config.unknown_extras = {{"future_key", "a = b : c"}, {"future_text", "x\n; y\n\n# z"}};

    const std::string text = config_text(config);
    // The same text with CR LF line ends.
    const std::string crlf = [&] {
        std::string out;
        for (char c : text) {
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return out;
    }();
    // Both must read with no warning into the same record, and writing that record gives the text
    // with LF ends again.
    for (const std::string& file : {text, crlf}) {
        const Read read = read_text(file);
        EXPECT_EQ(read.config, config);
        EXPECT_EQ(read.notes, "");
        EXPECT_EQ(config_text(read.config), text);
    }
}

// A file without an [Extras] section leaves every extra, unknown ones included, at its factory
// value, whatever the record held before.
TEST(ExtrasSection, AnExtraMissingFromTheFileTakesItsDefault) {
    SettingClass config;
    config.acceleration = 3000.0;
    config.minimum_cruise_ratio = 0.0;
    config.unknown_extras = {{"old", "1"}};
    read_config_text(config, factory_file, "Zelvoth.cfg");
    EXPECT_EQ(config, SettingClass());
}

// Each fault costs only its extra, or its line: the twenty-four fields and
// the other extras load, and one line on standard error says what happened.
TEST(ExtrasSection, ReadingIsTolerant) {
    const std::string fields = config_text(other_fields());
    const std::string good_extras = "acceleration = 800\nband_marks = true\n";
    const struct {
        const char* what;
        std::string extras;  // the text after the [Config] section
        std::function<void(SettingClass&)> change;
        std::string notes;
    } cases[] = {
        {"a repeated key", "[Extras]\n" + good_extras + "ACCELERATION = 5\n    more\n",
         [](SettingClass& c) {
             // The repeated key matches in any case; its line and the indented line after it are
             // skipped, so 800 from the first line stays.
             c.acceleration = 800.0;
             c.band_marks = true;
         },
         "Zelvoth.cfg: [Extras] line 54: key \"acceleration\" occurs twice in its section; the "
         "line is skipped\n"},
        // A value that does not read keeps its line as written, one case
        // per kind of extra.
        {"acceleration that is no number", "[Extras]\nacceleration = fast\nband_marks = True\n",
         [](SettingClass& c) {
             c.band_marks = true;
             // A value that does not read leaves the extra at the value named after "using" and
             // moves its line to unread_extras, so the next save writes it as it was.
             c.unread_extras = {{"acceleration", "fast"}};
         },
         "Zelvoth.cfg: [Extras] line 52: acceleration: \"fast\" does not read as a number; using "
         "0; the line is kept as written\n"},
        {"negative acceleration", "[Extras]\nacceleration = -500\n",
         [](SettingClass& c) {
             c.unread_extras = {{"acceleration", "-500"}};
         },
         "Zelvoth.cfg: [Extras] line 52: acceleration: \"-500\" is below 0; 0 leaves the "
         "printer's own acceleration; using 0; the line is kept as written\n"},
        {"infinite acceleration", "[Extras]\nacceleration = inf\n",
         [](SettingClass& c) {
             // inf and nan read as numbers but fail the finite check.
             c.unread_extras = {{"acceleration", "inf"}};
         },
         "Zelvoth.cfg: [Extras] line 52: acceleration: \"inf\" is not a finite number; using 0; "
         "the line is kept as written\n"},
        {"NaN acceleration", "[Extras]\nacceleration = nan\n",
         [](SettingClass& c) {
             c.unread_extras = {{"acceleration", "nan"}};
         },
         "Zelvoth.cfg: [Extras] line 52: acceleration: \"nan\" is not a finite number; using 0; "
         "the line is kept as written\n"},
        {"measured height with a decimal comma, as the window's field takes it",
         "[Extras]\nmeasured_height = 3,5\n", [](SettingClass& c) { c.measured_height = 3.5; }, ""},
        {"measured height that is no number", "[Extras]\nmeasured_height = 4,5 mm\n",
         [](SettingClass& c) {
             // From the file a decimal comma reads, as 3,5 gives 3.5 above, but text after the
             // number fails; "none" means measured_height stays unset.
             c.unread_extras = {{"measured_height", "4,5 mm"}};
         },
         "Zelvoth.cfg: [Extras] line 52: measured_height: \"4,5 mm\" does not read as a number; "
         "using none; the line is kept as written\n"},
        {"negative measured height", "[Extras]\nmeasured_height = -1\nacceleration = 800\n",
         [](SettingClass& c) {
             c.acceleration = 800.0;
             // The failed line costs only measured_height; the next line still sets acceleration.
             c.unread_extras = {{"measured_height", "-1"}};
         },
         "Zelvoth.cfg: [Extras] line 52: measured_height: \"-1\" is below 0; using none; the "
         "line is kept as written\n"},
        {"empty measured height, which is unset", "[Extras]\nmeasured_height =\n",
         [](SettingClass&) {}, ""},
        {"a Klipper planner figure out of its range", "[Extras]\nminimum_cruise_ratio = 1\n",
         [](SettingClass& c) {
             // minimum_cruise_ratio must be below 1, so 1 fails and 0.5 is used.
             c.unread_extras = {{"minimum_cruise_ratio", "1"}};
         },
         "Zelvoth.cfg: [Extras] line 52: minimum_cruise_ratio: \"1\" is not below 1; using 0.5; "
         "the line is kept as written\n"},
        {"flag that is no flag", "[Extras]\nband_marks = maybe\nacceleration = 800\n",
         [](SettingClass& c) {
             c.acceleration = 800.0;
             // A flag extra takes only the listed words; any other word leaves it False.
             c.unread_extras = {{"band_marks", "maybe"}};
         },
         "Zelvoth.cfg: [Extras] line 52: band_marks: \"maybe\" is none of True, False, 1, 0, yes, "
         "no, on, off; using False; the line is kept as written\n"},
        {"a control character in G-code, which no line can keep",
         "[Extras]\nstart_gcode = G28\n    G1\tX5\n", [](SettingClass&) {},
         "Zelvoth.cfg: [Extras] line 52: start_gcode: line 2 holds \"\\x09\", which a G-code "
         "file cannot hold (printable ASCII only); using none; the line is not kept: it holds "
         "bytes other than printable ASCII\n"},
        {"non-ASCII G-code", "[Extras]\nend_gcode = M117 fertig \xc3\xa0\n", [](SettingClass&) {},
         "Zelvoth.cfg: [Extras] line 52: end_gcode: line 1 holds \"\\xc3\", which a G-code file "
         "cannot hold (printable ASCII only); using none; the line is not kept: it holds bytes "
         "other than printable ASCII\n"},
        {"a line without delimiter, with the lines that continue it",
         "[Extras]\nstart_gcode PRINT_START\n    G28\n    ; comment\n" + good_extras,
         [](SettingClass& c) {
             // A key line without a delimiter is skipped together with the indented lines that
             // continue it, so "G28" and "; comment" become no keys. In the two cases above, a
             // G-code value holding a tab or a non-ASCII byte is dropped rather than kept.
             c.acceleration = 800.0;
             c.band_marks = true;
         },
         "Zelvoth.cfg: [Extras] line 52: a key line needs \"=\" or \":\"; the line is skipped\n"},
        {"an empty key", "[Extras]\n= 5\n" + good_extras,
         [](SettingClass& c) {
             c.acceleration = 800.0;
             // An empty key costs only its own line; the two good extras after it load.
             c.band_marks = true;
         },
         "Zelvoth.cfg: [Extras] line 52: a key line needs a key before its \"=\"; the line is "
         "skipped\n"},
        {"the section again", "[Extras]\nacceleration = 800\n[Extras]\nband_marks = True\n",
         [](SettingClass& c) {
             c.acceleration = 800.0;
             // A second [Extras] header only warns; keys after it join the first section, so
             // band_marks loads.
             c.band_marks = true;
         },
         "Zelvoth.cfg: [Extras] line 53: section [Extras] occurs again; its keys join the "
         "first\n"},
        {"an unknown extra that a settings file cannot hold",
         "[Extras]\nkept = 1\nlost = caf\xc3\xa9\n",
         [](SettingClass& c) {
             // The unknown extra holding non-ASCII bytes is dropped while the one before it stays
             // in unknown_extras.
             c.unknown_extras = {{"kept", "1"}};
         },
         "Zelvoth.cfg: [Extras] line 53: \"lost\": not kept: it holds bytes other than printable "
         "ASCII, which a settings file cannot hold\n"},
        {"the section before [Config]", "", [](SettingClass& c) { c.acceleration = 800.0; }, ""},
        {"a section header after a skipped line, however indented",
         "[Extras]\nbroken\n    [Extras]\n    acceleration = 800\n",
         [](SettingClass& c) { c.acceleration = 800.0; },
         "Zelvoth.cfg: [Extras] line 52: a key line needs \"=\" or \":\"; the line is skipped\n"
         "Zelvoth.cfg: [Extras] line 53: section [Extras] occurs again; its keys join the first\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty extras text stands for a file with [Extras] first, ahead of [Config], which
        // still sets acceleration with no warning.
        const std::string file =
            c.extras.empty() ? "[Extras]\nacceleration = 800\n" + fields : fields + c.extras;
        const Read read = read_text(file);
        SettingClass expected = other_fields();
        // The fields always read as other_fields; the case's lambda adds what the extras change.
        c.change(expected);
        EXPECT_EQ(read.config, expected);
        EXPECT_EQ(read.notes, c.notes);
        // Every save writes a kept line back as it was.
        const std::string written = config_text(read.config);
        // Each kept line must come back as "key = value" on a line of its own; cases whose line is
        // dropped keep nothing, so this loop checks nothing for them.
        for (const auto& [key, value] : expected.unread_extras) {
            EXPECT_NE(written.find("\n" + key + " = " + value + "\n"), std::string::npos)
                << written;
        }
    }
}

// A flag extra takes the usual words for yes and no in any case, from the
// file and from --set, and is written back as True or False.
TEST(ExtrasSection, FlagsTakeTheCommonWordsAndAreWrittenAsTrueOrFalse) {
    const struct {
        const char* word;
        bool flag;
    } cases[] = {
        {"1", true},   {"0", false},  {"true", true}, {"FALSE", false},
        {"Yes", true}, {"no", false}, {"ON", true},   {"oFf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // From the file, each of the words sets band_marks with no warning.
        const Read read = read_text(factory_file + "[Extras]\nband_marks = " + c.word + "\n");
        EXPECT_EQ(read.notes, "");
        EXPECT_EQ(read.config.band_marks, c.flag);
        SettingClass set;
        set.band_marks = !c.flag;
        // Starting from the opposite value shows that the strict set changed it.
        set_config_value(set, "band_marks", c.word, true);
        EXPECT_EQ(set.band_marks, c.flag);
        // band_marks is written only when true, so a false one leaves the factory text, which
        // means its factory value is false.
        EXPECT_EQ(config_text(set), c.flag ? factory_file +
                                                 "[Extras]\n# marks on the wall that tell the k "
                                                 "levels apart\nband_marks = True\n\n"
                                           : factory_file);
    }
}

// A value set for an extra whose line was kept as written replaces the line.
TEST(ExtrasSection, AValueSetForAnExtraReplacesItsKeptLine) {
    // "acceleration = fast" does not read, so the record holds the line in unread_extras.
    SettingClass config = read_text(factory_file + "[Extras]\nacceleration = fast\n").config;
    // Setting the extra drops the kept line; the text then holds the new value once, with its
    // comment.
    set_config_value(config, "acceleration", "1200", true);
    EXPECT_EQ(config.unread_extras.size(), 0U);
    EXPECT_EQ(config_text(config),
              factory_file +
                  "[Extras]\n# printing acceleration in mm/s2 set at the start, 0 keeps the "
                  "printer's own\nacceleration = 1200.0\n\n");
}

// A field that fails does not cost the extras; a fault of the file's
// structure outside [Extras] still fails the whole read before anything is
// set.
TEST(ExtrasSection, AFailingFieldKeepsTheExtras) {
    std::string file = config_text(with([](SettingClass& c) {
        c.acceleration = 900.0;
        c.unknown_extras = {{"future", "1"}};
    }));
    // "(210, 60)" is the factory temperature as written, 9 characters long; the replacement holds
    // a point, so temperature fails.
    file.replace(file.find("(210, 60)"), 9, "(210.5, 60)");
    SettingClass config;
    EXPECT_THROW(read_config_text(config, file, "Zelvoth.cfg"), ConfigReadError);
    // The read threw, yet the extras were set: a failing field does not stop them.
    EXPECT_EQ(config.acceleration, 900.0);
    EXPECT_EQ(config.unknown_extras, (decltype(config.unknown_extras){{"future", "1"}}));

    SettingClass untouched;
    EXPECT_THROW(
        read_config_text(untouched, "[Config]\nbroken line\n" + file.substr(9), "Zelvoth.cfg"),
        ConfigReadError);
    EXPECT_EQ(untouched, SettingClass());
}

// Outside [Extras] an indented comment line is still a comment.
TEST(ExtrasSection, CommentLinesContinueAValueOnlyInsideExtras) {
    std::string file = factory_file + "[Extras]\nstart_gcode = G28\n    ; kept\n";
    // 17 is the length of "def_cooling = 50" with its line feed; the indented comment after it in
    // [Config] stays a comment, so def_cooling still reads 50, while the one in [Extras] joins
    // start_gcode.
    file.replace(file.find("def_cooling = 50\n"), 17, "def_cooling = 50\n    ; a comment\n");
    const Read read = read_text(file);
    EXPECT_EQ(read.config, with([](SettingClass& c) { c.start_gcode = "G28\n; kept"; }));
    EXPECT_EQ(read.notes, "");
}

// Each refusal throws ConfigReadError whose message is the key, a colon and the reason, with no
// file name, and leaves a factory record.
TEST(SetExtra, StrictlyByTheRuleOfEachExtra) {
    const struct {
        const char* key;
        const char* value;
        std::function<void(SettingClass&)> change;  // nullptr: refused
        // The exact message a refused case expects.
        const char* why = "";
    } cases[] = {
        {"ACCELERATION", " 2_000 ", [](SettingClass& c) { c.acceleration = 2000.0; }},
        {"acceleration", "0", [](SettingClass&) {}},
        {"acceleration", "-1", nullptr,
         "acceleration: \"-1\" is below 0; 0 leaves the printer's own acceleration"},
        {"acceleration", "5e-324", nullptr,
         "acceleration: \"5e-324\" is below 1; 0 leaves the printer's own acceleration"},
        {"acceleration", "0.999", nullptr,
         "acceleration: \"0.999\" is below 1; 0 leaves the printer's own acceleration"},
        {"acceleration", "1", [](SettingClass& c) { c.acceleration = 1.0; }},
        {"acceleration", "1,5", nullptr, "acceleration: \"1,5\" does not read as a number"},
        {"square_corner_velocity", "0", [](SettingClass& c) { c.square_corner_velocity = 0.0; }},
        {"square_corner_velocity", "-5", nullptr, "square_corner_velocity: \"-5\" is below 0"},
        {"square_corner_velocity", "inf", nullptr,
         "square_corner_velocity: \"inf\" is not a finite number"},
        {"minimum_cruise_ratio", "0", [](SettingClass& c) { c.minimum_cruise_ratio = 0.0; }},
        {"minimum_cruise_ratio", "0.999", [](SettingClass& c) { c.minimum_cruise_ratio = 0.999; }},
        {"minimum_cruise_ratio", "1", nullptr,
         "minimum_cruise_ratio: \"1\" is not below 1"},
        {"minimum_cruise_ratio", "-0.1", nullptr,
         "minimum_cruise_ratio: \"-0.1\" is below 0"},
        {"minimum_cruise_ratio", "nan", nullptr,
         "minimum_cruise_ratio: \"nan\" is not a finite number"},
        {"band_marks", "TRUE", [](SettingClass& c) { c.band_marks = true; }},
        {"band_marks", "maybe", nullptr,
         "band_marks: \"maybe\" is none of True, False, 1, 0, yes, no, on, off"},
        {"square_corner_velocity", "-1", nullptr, "square_corner_velocity: \"-1\" is below 0"},
        {"minimum_cruise_ratio", "0", [](SettingClass& c) { c.minimum_cruise_ratio = 0.0; }},
        {"start_gcode", "  \n G28 \r\n\n  G29  \n\n",
         [](SettingClass& c) { c.start_gcode = "G28\n\nG29"; }},
        {"end_gcode", "", [](SettingClass&) {}},
        {"end_gcode", "M84\n\x1b", nullptr,
         "end_gcode: line 2 holds \"\\x1b\", which a G-code file cannot hold (printable ASCII "
         "only)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        SettingClass config;
        // acceleration takes 0 or at least 1, so 0.999 and 5e-324, the smallest positive double,
        // are refused as below 1; start_gcode loses outer empty lines and each line's outer
        // spaces, with CR LF as a line end, giving "G28", an empty line and "G29"; an empty
        // end_gcode leaves a factory record.
        if (c.change) {
            set_config_value(config, c.key, c.value, true);
            EXPECT_EQ(config, with(c.change));
        } else {
            try {
                set_config_value(config, c.key, c.value, true);
                ADD_FAILURE() << "not refused";
            } catch (const ConfigReadError& e) {
                EXPECT_EQ(std::string(e.what()), c.why);
            }
            EXPECT_EQ(config, SettingClass());
        }
    }
}

TEST(SetExtra, KeysOfEverySettingInOrder) {
    // setting_keys is the field keys of config_keys in their order, then the eight known extras.
    std::vector<std::string> keys = config_keys();
    keys.insert(keys.end(),
                {"band_marks", "acceleration", "start_gcode", "end_gcode", "measured_height",
                 "square_corner_velocity", "minimum_cruise_ratio", "k_file"});
    EXPECT_EQ(setting_keys(), keys);
}

// Extras take part in the record's equality, and copy_extras moves all of
// them and nothing else.
TEST(SetExtra, EqualityAndCopy) {
    SettingClass from = other_fields();
    from.band_marks = true;
    from.acceleration = 700.0;
    from.start_gcode = "G28";
    from.end_gcode = "M84";
    from.unknown_extras = {{"k", "v"}};
    SettingClass to;
    EXPECT_NE(to, from);
    // copy_extras copies every extra of from, unknown ones included, and leaves the fields of to
    // alone.
    copy_extras(from, to);
    SettingClass expected = from;
    EXPECT_NE(to, from);  // the twenty-four stay
    // Setting back the four fields other_fields changed leaves from's extras on factory fields,
    // which is what to must equal.
    expected.speed_fast = 100.0;
    expected.temperature = {210, 60};
    expected.firmware = "Marlin";
    expected.def_cooling = 50;
    EXPECT_EQ(to, expected);
}

TEST(GcodeTextLines, TrimsEachLineAndDropsOuterEmptyLines) {
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"", ""},
        {" \n\t\n", ""},
        {"G28", "G28"},
        {"\n\n  G28\t\n", "G28"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"a\n \n\nb", "a\n\n\nb"},
        {"  ; comment  ", "; comment"},
    };
    for (const auto& c : cases) {
        // Each line loses its outer spaces and tabs, CR LF and a lone CR both end a line, and
        // empty lines at both ends are dropped while empty lines inside stay.
        EXPECT_EQ(gcode_text_lines(c.text), c.lines) << c.text;
    }
    // unprintable_byte gives an empty string when every byte of every line is printable ASCII, and
    // otherwise names the line and the first byte that is not, in hex.
    EXPECT_EQ(unprintable_byte("G28\nG1 X~"), "");
    EXPECT_EQ(unprintable_byte(std::string("G28\n\nG1\0", 8)), "line 3 holds \"\\x00\"");
}

}  // namespace
}  // namespace zelvoth
