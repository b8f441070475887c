// The application shell: start-up, the commands of the buttons, the menus
// and the window's close button, and the event loop of the zelvoth program.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fast_speed_check.h"
#include "gui.h"
#include "menu_bar.h"
#include "program_names.h"
#include "read_fault_mark.h"
#include "reading_window.h"
#include "settings.h"
#include "settings_file.h"
#include "startup.h"
#include "tk_command.h"
#include "tk_interp.h"
#include "tk_screen_fit.h"
#include "tk_var.h"
#include "toplevel.h"

namespace zelvoth::app {

// Calibration > Put K into…, chosen by its label when it is enabled.
inline constexpr char put_k_label[] = "Put K into\xE2\x80\xA6";

// How the window tells that a command was refused: the title of its
// message box, and the words before the reason in the status line.
struct Refusal {
    const char* title;
    const char* status;
};

inline constexpr Refusal save_refused{"Cannot save the configuration", "Nothing saved"};
inline constexpr Refusal generate_refused{"Cannot generate the G-code", "Nothing written"};
inline constexpr Refusal open_refused{"Cannot open the settings", "Nothing opened"};
inline constexpr Refusal close_refused{"Cannot close the window", "Not closed"};

// Where the window program writes its console lines: what it did
// ("Configuration saved") and what a read of a settings file warned of.
struct Console {
    std::ostream& lines;
    std::ostream& notes;
};

// The running program: it owns the settings records, the interpreter with
// its root window and the form for the whole run. configPath,
// currentConfig, root and top are the documented names of the program's
// state.
class Application {
public:
    // Start-up: loads or creates the settings file in the working directory
    // (load_settings), opens the main window filled from it with its menu
    // bar, marks the settings that did not read, and binds the buttons, the
    // menus' shortcuts and the window's close button. Prints the console
    // lines on `console`. Throws when start-up fails (the settings file
    // cannot be read at all or cannot be created, Tk cannot start); the
    // window is then never shown. A `start_file` other than "" is opened
    // as File > Open settings opens one once run() starts.
    explicit Application(Console console, std::string start_file = "");
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows what the settings file's read at start-up met, then runs
    // the event loop until the main window is closed.
    void run();

private:
    // "Save configuration" and File > Save settings: writes the form to the
    // open settings file and clears the marks of its fields.
    void on_save();
    // File > Save settings as: writes the form to a file the user chooses,
    // which becomes the open one.
    void on_save_as();
    // File > Open settings: reads a settings file the user chooses into
    // the form, which it then belongs to, as start-up reads one: a setting
    // that does not read shows its factory value, marked, and is named. A
    // file that cannot be read, or whose structure does not read, changes
    // nothing.
    void on_open();
    // Opens the settings file the program was started on.
    void open_start_file();
    // Makes `loaded`, read from the settings file at `path`, what the form
    // holds and `path` the open file; prints the read's console line, marks
    // the settings that did not read and names them and the warnings in
    // the status line and a message.
    void take_opened(SettingClass loaded, const std::string& path, const SettingsRead& read);
    void on_generate();
    // File > Save printable preview: writes the preview of the form's print
    // to a file the user chooses, as PDF pages on the locale's paper or as
    // an SVG picture, as its name says.
    void on_save_preview();
    // File > Import from slicer (import_command.cpp): the printer's settings
    // from a slicer's G-code file or profile, shown in a table first and put
    // into the form when the user applies them; an unsaved change until
    // saved.
    void on_import();
    // The Calibration menu (calibration_commands.cpp). The extras they set
    // go into currentConfig at once and into the file with the next save.
    void on_band_marks();
    void on_acceleration();
    void on_start_end_gcode();
    // Fills the three K fields with the finer series around the K the
    // calculator shows, and empties the height field, whose height belongs
    // to the coarser print.
    void on_refine();
    // Calibration > Put K into (put_k_command.cpp): writes the K the
    // calculator shows into the printer's or the slicer's file that the
    // user chooses, once the user has seen the change and said OK; the
    // file is kept as an extra of the settings.
    void on_put_k();
    // The K the calculator shows for `record` and the height field, as the
    // K report writes it. Throws std::runtime_error saying why there is none.
    std::string calculated_k(const SettingClass& record) const;
    // Enables Put K into when the calculator shows a K.
    void show_put_k_state();
    // Help > Reading the print: how to read the wall, with its picture,
    // the table of levels and the K lines for the form's settings.
    void on_reading_the_print();
    // Tells an open Reading the print that an extra changed.
    void extras_changed();
    // The window's close button and File > Quit: ends the program once any
    // unsaved changes are settled.
    void on_close();
    void on_about();

    // Builds the menu bar and binds its shortcuts (window_menus.cpp).
    void build_menus();
    // The settings the form holds, the extras included, without changing
    // currentConfig: read_form on it. Throws FormRefusal when the form
    // holds none.
    SettingClass form_settings() const;
    // Tells in a message box owned by the main window what a read of the
    // settings file at `path` did not read, kept as written or passed over.
    void show_read(const std::string& path, const SettingsRead& read);
    // Shows currentConfig's extras in the window: the Band marks check and
    // the fast speed's reach.
    void show_extras();

    // Runs a command; a failure is shown in the window (report_failure).
    void run_command(void (Application::*command)(), const Refusal& refusal);
    // Call inside a catch block: shows the failure being handled in the
    // status line and in an error message box, as `refusal` words it, and
    // marks the first field the form could not give.
    void report_failure(const Refusal& refusal);
    // `why` after the refusal's words in the status line and as a note on
    // the console, and in the refusal's message box.
    void show_refusal(const Refusal& refusal, const std::string& why);

    // Whether the way is clear to drop what the form holds: it holds
    // nothing unsaved, or the user chose to save it (and it was saved) or
    // not to. False when the user cancels or the save fails.
    bool settle_unsaved_changes();
    // Makes `path`, whose settings the form now holds, the open settings
    // file: the one "Save" writes, named in the title and the question.
    void open_as(const std::string& path);

    Console console_;
    std::string configPath = settings_file_name;
    const std::string start_file_;
    // What the read of the settings file at start-up met; declared before
    // currentConfig, which that read fills.
    SettingsRead startup_read_;
    SettingClass currentConfig;
    // The settings of the open file as the form shows them: the form holds
    // unsaved changes while its record differs from this one.
    SettingClass saved_config_;
    // The settings the last G-code written came from.
    std::optional<SettingClass> generated_config_;
    // The unsaved-changes question is open.
    bool asking_ = false;
    // Declared in the order of start-up, so they are destroyed in reverse:
    // the commands and the form before the interpreter they use.
    // Named after the program, which makes its windows' class "Zelvoth",
    // the class the desktop menu's entry names.
    tk::Interp interp_{window_program_name};
    tk::Widget root;
    gui_support::Support support_;
    std::unique_ptr<Toplevel> top;
    std::unique_ptr<tk::KeepOnScreen> on_screen_;
    ReadFaultMark read_fault_;
    tk::Command save_command_;
    tk::Command generate_command_;
    tk::Command close_command_;
    std::unique_ptr<gui::MenuBar> menu_bar_;
    tk::BooleanVar band_marks_var_{interp_};
    tk::Widget calibration_menu_;
    std::unique_ptr<FastSpeedCheck> fast_speed_check_;
    // Made when Help > Reading the print first opens; it follows the form
    // from then on while the window is open.
    std::unique_ptr<ReadingWindow> reading_;
};

}  // namespace zelvoth::app
