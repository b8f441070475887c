/*
 * Turns the zelvoth-gcode arguments into a GcodeCliOptions record and writes the tool's usage
 * text. Each option has one row in a table that holds its long name, its short letter, whether it
 * takes a value, and a function that stores it. The parse loop splits each argument into a name
 * and any attached value, finds that row, takes the value from the attachment or from the next
 * argument, and applies it. Once every argument is in, one pass refuses options that conflict, so
 * the order they are given in does not matter for those checks. Every refusal is a UsageError
 * naming the option.
 */
#include "gcode_cli_args.h"

#include <cmath>
#include <string_view>

#include "preview_file.h"
#include "program_names.h"
#include "settings_file.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// Options that may be given once.
void refuse_repeat(bool given, const char* option) {
    // A repeat is refused only for options whose stored value shows that they were given:
    // optionals and the --results flag. Flags such as --summary or --dry-run may be repeated, and
    // setting them again changes nothing.
    if (given) {
        throw UsageError(std::string(option) + " given more than once");
    }
}

// An empty value still counts as given. "--output=" stores "", so a later "-o b" is refused as a
// repeat; "-o a -o b" is refused too, under the long name "--output".
void set_once(std::optional<std::string>& slot, const std::string& value, const char* option) {
    refuse_repeat(slot.has_value(), option);
    slot = value;
}

// Accepts only a finite number above zero: "0" and "-1" fail the comparison, NaN fails it because
// every comparison with NaN is false, and infinity is caught by isfinite.
double read_density(const std::string& text) {
    const std::optional<double> density = read_real(text);
    if (!density || !(*density > 0.0) || !std::isfinite(*density)) {
        throw UsageError("--density needs a positive number of g/cm3, got \"" + text + "\"");
    }
    return *density;
}

Paper read_paper(const std::string& text) {
    const std::optional<Paper> paper = paper_named(text);
    if (!paper) {
        throw UsageError("--paper needs one of " + paper_names() + ", got \"" + text + "\"");
    }
    return *paper;
}

// Unlike --density, 0 is allowed here, so "--refine 0" passes; NaN and infinity are refused in the
// same way.
double read_refine_k(const std::string& text) {
    const std::optional<double> k = read_real(text);
    if (!k || !(*k >= 0.0) || !std::isfinite(*k)) {
        throw UsageError("--refine needs a K of 0 or more, got \"" + text + "\"");
    }
    return *k;
}

// The text is split at the first '=', so the value may itself contain '=': "a=b=c" gives key "a"
// and value "b=c". An empty key or value passes here and is judged only when the settings are
// applied. Pairs are kept in the order given, which is the order they are applied in.
void add_setting(GcodeCliOptions& options, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) {
        throw UsageError("--set needs KEY=VALUE, got \"" + setting + "\"");
    }
    options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
}

// One row of the option table; `long_name` is also the name passed to `apply`, so messages use the
// long form even when the short one was typed.
struct OptionForm {
    const char* long_name;
    char short_name;  // 0 for none
    bool takes_value;
    // Stores the option; `value` is empty for one that takes none.
    void (*apply)(GcodeCliOptions& options, const std::string& value, const char* name);
};

// The lambdas capture nothing, so each converts to a plain function pointer and the table can be
// constexpr. Long names and short letters are distinct, so at most one row matches any argument.
constexpr OptionForm option_forms[] = {
    {"--config", 'c', true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) {
         set_once(o.config_path, v, n);
     }},
    {"--import", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) {
         set_once(o.import_path, v, n);
     }},
    {"--import-report", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.import_report = true; }},
    {"--set", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char*) { add_setting(o, v); }},
    {"--output", 'o', true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) { set_once(o.output, v, n); }},
    {"--allow-off-bed", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.allow_off_bed = true; }},
    {"--print-config", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.print_config = true; }},
    {"--results", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char* n) {
         refuse_repeat(o.results, n);
         o.results = true;
     }},
    {"--summary", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.summary = true; }},
    {"--density", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) {
         refuse_repeat(o.density.has_value(), n);
         o.density = read_density(v);
     }},
    {"--preview", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) { set_once(o.preview, v, n); }},
    {"--paper", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) {
         refuse_repeat(o.paper.has_value(), n);
         o.paper = read_paper(v);
     }},
    {"--k-at", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) { set_once(o.k_at, v, n); }},
    {"--refine", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) {
         refuse_repeat(o.refine.has_value(), n);
         o.refine = read_refine_k(v);
     }},
    {"--write-k", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) { set_once(o.write_k, v, n); }},
    {"--k", 0, true,
     [](GcodeCliOptions& o, const std::string& v, const char* n) { set_once(o.k, v, n); }},
    {"--dry-run", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.dry_run = true; }},
    {"--help", 'h', false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.help = true; }},
    {"--version", 0, false,
     [](GcodeCliOptions& o, const std::string&, const char*) { o.version = true; }},
};

// The option an argument names and the value written into it, if any:
// "--name=value" for a long option, "-xvalue" for a short one.
struct NamedOption {
    // Stays null when no row matches; the caller then reports the argument as an unknown option.
    const OptionForm* form = nullptr;
    std::string_view name;
    std::optional<std::string> attached;
};

// Precondition: `arg` has at least two characters and starts with '-'. The caller ensures this,
// which makes `arg[1]` safe to read.
NamedOption name_option(std::string_view arg) {
    NamedOption named;
    // "--output=x" gives name "--output" and attached "x"; "--output=" gives an attached empty
    // string, which is still present, so "--help=" is refused as taking no value.
    if (arg.substr(0, 2) == "--") {
        const std::size_t equals = arg.find('=');
        named.name = arg.substr(0, equals);
        if (equals != std::string_view::npos) {
            named.attached = std::string(arg.substr(equals + 1));
        }
        for (const OptionForm& form : option_forms) {
            if (named.name == form.long_name) {
                named.form = &form;
            }
        }
        return named;
    }
    // Short options cannot be bundled. Everything after the letter is the value: "-ox.gcode" gives
    // "-o" with "x.gcode", and "-hv" gives "-h" with "v", which is then refused because -h takes
    // no value.
    named.name = arg.substr(0, 2);
    if (arg.size() > 2) {
        named.attached = std::string(arg.substr(2));
    }
    for (const OptionForm& form : option_forms) {
        if (form.short_name != 0 && arg[1] == form.short_name) {
            named.form = &form;
        }
    }
    return named;
}

// Options that would write to the same place or ask for two different runs.
void check_combinations(const GcodeCliOptions& options) {
    if (options.results) {
        if (options.result_files.empty()) {
            throw UsageError("--results needs at least one settings file");
        }
        // --results reads only its named files, so any option that shapes a run of the generator
        // is refused next to it.
        if (options.config_path || options.import_path || !options.settings.empty() ||
            options.output || options.print_config || options.summary || options.preview ||
            options.paper || options.k_at || options.density || options.refine ||
            options.allow_off_bed) {
            throw UsageError("--results only reads the files it names and takes no other option");
        }
    }
    if ((options.k || options.dry_run) && !options.write_k) {
        throw UsageError("--k and --dry-run go with --write-k FILE");
    }
    // -c is left out of this list because --write-k reads the settings file for its default K.
    if (options.write_k && (options.import_path || !options.settings.empty() || options.output ||
                            options.print_config || options.summary || options.preview ||
                            options.paper || options.k_at || options.density || options.refine ||
                            options.allow_off_bed || options.results)) {
        throw UsageError("--write-k goes only with -c, --k and --dry-run");
    }
    const bool reports = options.summary || options.preview;
    if (options.import_report) {
        if (!options.import_path) {
            throw UsageError("--import-report needs --import FILE");
        }
        if (options.output || options.print_config || reports || options.k_at ||
            !options.settings.empty() || options.refine) {
            throw UsageError(
                "--import-report writes no G-code and goes with no --set, --refine, --output, "
                "--print-config, --summary, --preview or --k-at");
        }
    }
    if (options.print_config && options.output) {
        throw UsageError("--print-config writes no G-code, so --output does not go with it");
    }
    if (options.print_config && (reports || options.k_at)) {
        throw UsageError("--print-config does not go with --summary, --preview or --k-at");
    }
    if (options.k_at && (reports || options.output)) {
        throw UsageError(
            "--k-at only calculates K, so --output, --summary and --preview do not go with it");
    }
    // Both the summary table and the G-code would go to `out` and mix there.
    if (options.summary && options.output == "-") {
        throw UsageError("--summary and --output - would both write to standard output");
    }
    if (options.density && !options.summary) {
        throw UsageError("--density goes with --summary");
    }
    // A preview is always written to a named file, so "-" is refused here rather than treated as
    // standard output.
    if (options.preview == "-") {
        throw UsageError("--preview needs a file name");
    }
    // The format is chosen from the file name alone, and the same function later chooses SVG or
    // PDF.
    if (options.preview && !preview_format_of(*options.preview)) {
        throw UsageError("--preview: " + preview_name_fault(*options.preview));
    }
    // Paper only matters for the PDF pages, so --paper with an SVG preview, or with no preview at
    // all, is refused.
    if (options.paper &&
        !(options.preview && preview_format_of(*options.preview) == PreviewFormat::pdf)) {
        throw UsageError("--paper goes with --preview FILE.pdf");
    }
}

}  // namespace

GcodeCliOptions parse_gcode_cli_arguments(const std::vector<std::string>& args) {
    GcodeCliOptions options;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is one character, so it lands here as a plain argument. Plain arguments are
        // accepted only once --results has been read: "a.cfg --results" fails at "a.cfg", while
        // "--results a.cfg" keeps it.
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            if (options.results) {
                options.result_files.push_back(arg);
                continue;
            }
            throw UsageError("unexpected argument \"" + arg + "\": " + gcode_program_name +
                             " takes options only");
        }
        // After "--" even "-x" is a plain argument, so a file that --results should read may have
        // a name that starts with '-'.
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        const NamedOption named = name_option(arg);
        if (!named.form) {
            throw UsageError("unknown option \"" + std::string(named.name) + "\"");
        }
        std::string value;
        if (named.form->takes_value) {
            if (named.attached) {
                value = *named.attached;
            } else if (i + 1 < args.size()) {
                // The next argument is taken as it stands, even when it looks like an option: "-o
                // --summary" writes to a file named "--summary".
                value = args[++i];
            } else {
                throw UsageError(std::string(named.name) + " needs a value");
            }
        } else if (named.attached) {
            throw UsageError(std::string(named.name) + " takes no value");
        }
        named.form->apply(options, value, named.form->long_name);
        // --help or --version ends the parse at once: the arguments after it are never read and no
        // combination is checked, so "--help --bogus" still prints the usage. An unknown option
        // before it is still refused.
        if (options.help || options.version) {
            return options;
        }
    }
    check_combinations(options);
    return options;
}

std::string gcode_cli_usage() {
    const std::string name = gcode_program_name;
    // The other forms start below the name, and a wrapped one below its options.
    const std::string usage = "Usage: " + name;
    const std::string again = "       " + name;
    // "Usage: " and the seven spaces in `again` have the same width, so every form starts its name
    // in the same column. `wrapped` is one wider than `again`, so a continued form lines up under
    // the first character after the program name and its following space.
    const std::string wrapped(again.size() + 1, ' ');
    const std::string settings = " [-c FILE] [--import FILE] [--set KEY=VALUE]... [--refine K]";
    return usage + settings + "\n" + wrapped + "[-o FILE|- [--allow-off-bed] | --print-config]\n" +
           again + settings + "\n" + wrapped + "[--summary [--density G]]\n" + wrapped +
           "[--preview FILE.svg|FILE.pdf [--paper " + paper_names() + "]] [-o FILE]\n" + again +
           settings + "\n" + wrapped + "--k-at HEIGHT\n" + again +
           " [-c FILE] --import FILE --import-report\n" + again + " --results FILE...\n" +
           "\n"
           "Writes the K-factor calibration G-code for the settings: the factory settings,\n"
           "then FILE (default: " +
           std::string(settings_file_name) +
           " in the working directory, when it exists),\n"
           "then the --import file, then each --set in order, then --refine. The settings\n"
           "file itself is never written.\n"
           "\n"
           "  -c, --config FILE     read the settings from FILE\n"
           "      --import FILE     take the printer's settings from a slicer's G-code file\n"
           "                        or profile: PrusaSlicer, SuperSlicer, OrcaSlicer and\n"
           "                        Bambu Studio G-code, .ini and .json, Cura G-code\n"
           "      --import-report   print what --import takes (setting, value now, value\n"
           "                        from the slicer, the slicer's key), the keys not found\n"
           "                        and the placeholders left, instead of G-code\n"
           "      --set KEY=VALUE   set one setting as the settings file would, strictly;\n"
           "                        a group takes all its numbers: --set size=140,70;\n"
           "                        in start_gcode and end_gcode \\n starts a new line\n"
           "                        and \\\\ stands for one backslash\n"
           "      --refine K        a finer K series around K: from K - 2 x k_step to\n"
           "                        K + 2 x k_step (not below 0) in steps of k_step / 5\n"
           "                        (at least 0.001), each rounded to 0.001\n"
           "  -o, --output FILE     write the G-code to FILE, or to standard output for '-'\n"
           "                        (default: the suggested name in the working directory)\n"
           "      --allow-off-bed   write the G-code even when the print reaches beyond\n"
           "                        the bed (without it that fails, naming the edge)\n"
           "      --print-config    print the resulting settings file text instead\n"
           "      --summary         print a table of the K levels with their layers and\n"
           "                        heights, then lines, height, filament, print time,\n"
           "                        whether the fast speed is reached, and the fit on\n"
           "                        the bed\n"
           "      --density G       filament density in g/cm3 for the mass in --summary\n"
           "                        (default: 1.24, PLA)\n"
           "      --preview FILE.svg|FILE.pdf\n"
           "                        draw the layers from above and the wall from the side\n"
           "                        at true scale: an SVG picture (1 unit = 1 mm), or for\n"
           "                        a name ending in .pdf pages to print at 100 %, a\n"
           "                        drawing larger than the paper cut into parts that\n"
           "                        tape together, with a 100 mm scale bar on each\n"
           "      --paper a4|letter the PDF's paper (default: the locale's paper when it\n"
           "                        is Letter, otherwise A4)\n"
           "                        (--summary and --preview write G-code only with -o)\n"
           "      --k-at HEIGHT     the K-factor for the HEIGHT in mm measured on the wall\n"
           "                        above the base layer, as the window calculates it, and\n"
           "                        the lines that set it on the configured firmware\n"
           "      --results FILE... one row for each settings file: its firmware, the\n"
           "                        measured height kept in it, its K and the line\n"
           "                        that sets K\n"
           "      --write-k FILE    write K into FILE, where the printer or the slicer keeps\n"
           "                        it: a Klipper printer.cfg (pressure_advance under\n"
           "                        [extruder], also in the files it includes), a\n"
           "                        PrusaSlicer or SuperSlicer filament .ini (the K line of\n"
           "                        start_filament_gcode, in the configured firmware's\n"
           "                        words), an OrcaSlicer or Bambu Studio filament .json\n"
           "                        (pressure_advance), or RepRapFirmware's config.g\n"
           "                        (M572 D0); prints the change as a unified diff and\n"
           "                        keeps the file before as FILE.bak beside it\n"
           "      --k K             the K to write (default: the K of the measured height\n"
           "                        kept in the settings file)\n"
           "      --dry-run         print the change of --write-k and write nothing\n"
           "  -h, --help            print this text and exit\n"
           "      --version         print the program's name and version and exit\n"
           "\n"
           "A value follows its option as the next argument or after '=' (--output=x.gcode,\n"
           "-ox.gcode); '--' ends the options.\n"
           "Exit status: 0 done, 1 failed (no file is left half-written), 2 usage error.\n";
}

}  // namespace zelvoth
