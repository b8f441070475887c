/*
 * Builds the main window's form with the Tk interpreter of a given window. The constructor scales
 * the layout to the screen, styles the window, creates each group frame with its labels, entries,
 * comboboxes, check buttons, scale and separators, then moves the top-level pieces into a form
 * area above a status line. Most entries, and every combobox and check button, are made through an
 * add_ helper that takes the widget's name and value holder from the form-field table and binds
 * the two at once. Every entry is also recorded in entries_ and given the key filter. show_status
 * fits its text to the status line's measured width, and a click on a cut line opens the whole
 * text in a message box.
 */
#include "toplevel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "form_colours.h"
#include "form_fields.h"
#include "tk_dialog.h"
#include "value_text.h"
#include "widget_kinds.h"
#include "window_placement.h"

namespace zelvoth {

namespace {

// Tk's scaling is pixels per point. Taken as whole dots per inch, a screen
// that is nominally 96 dpi scales by exactly 1 even though its size in
// millimetres was rounded.
double screen_pixel_scale(tk::Interp& tk) {
    // Tk reports its scaling in pixels per point, at 72 points to the inch, so this value times 72
    // is the screen's dots per inch.
    const std::optional<double> per_point = tk.result_of({"tk", "scaling"}).real();
    // A missing reading, zero, a negative value or NaN (which fails the > test) leaves the layout
    // at its 96 dpi sizes.
    if (!per_point || !(*per_point > 0.0)) {
        return 1.0;
    }
    // For example, a scaling of 1.3333 gives 95.99, which rounds to 96, so the scale is exactly 1;
    // a scaling of 2.0 gives 144 dpi and a scale of 1.5. The floor of 1 dpi keeps the result above
    // zero.
    return std::max(1.0, std::round(*per_point * 72.0)) / 96.0;
}

}  // namespace

// Members are set up in their declaration order, so pixel_scale_ is ready before the body, where
// every size passes through scaled().
Toplevel::Toplevel(const tk::Widget& top)
    : style{top.interp},
      tk_(*top.interp),
      pixel_scale_(screen_pixel_scale(*top.interp)),
      top_(top),
      fonts_(form_fonts(*top.interp)),
      key_filter_(*top.interp) {
    // On Windows the native theme is chosen before any styling, so the settings below apply to
    // that theme.
    if (tk_.call({"tk", "windowingsystem"}) == "win32") {
        style.theme_use("winnative");
    }
    // The "." style is the root that every ttk style inherits from, so each themed widget takes
    // these colours and this font unless its own style sets others.
    style.configure(".", {"-background", colour::kBackground, "-foreground", colour::kText, "-font",
                          "TkDefaultFont"});
    // Gives the selected and active states their own backgrounds, which the theme would otherwise
    // colour its own way.
    style.map(".", "-background",
              {"selected", colour::kBackground, "active", colour::kActiveBackground});

    tk_.call({"wm", "title", top_.path, "Zelvoth"});
    // The form keeps its own area, so that the status line below it leaves
    // its layout as it is.
    form_area_ = tk::Widget{&tk_, top_.child_path("zelvoth_form")};
    // -takefocus 0 keeps keyboard traversal from stopping on the frame itself.
    tk_.call({"ttk::frame", form_area_.path, "-takefocus", 0});
    // The area has fixed, scaled pixel sizes, so the relative placements of the form's pieces are
    // fractions of 620 x 400 at 96 dpi.
    tk_.call({"place", form_area_.path, "-x", 0, "-y", 0, "-width", scaled(620), "-height",
              scaled(400)});
    // The status line is as tall as one line of the default font plus 6 scaled pixels, but never
    // under 22. At scale 1 with a linespace of 15 that is max(22, 21) = 22. A failed metrics
    // reading counts as 0, which leaves the 22.
    const int status_height = std::max(
        scaled(22), static_cast<int>(read_integer(tk_.call({"font", "metrics", "TkDefaultFont",
                                                            "-displayof", top_.path, "-linespace"}))
                                         .value_or(0)) +
                        scaled(6));
    // The window asks for the form's width and for the form's height plus the status line, so both
    // fit exactly.
    tk_.call({"wm", "geometry", top_.path,
              on_screen_geometry(tk_, top_.path, scaled(620), scaled(400) + status_height,
                                 {scaled(400), scaled(250)})});
    tk_.call({"wm", "minsize", top_.path, scaled(130), scaled(10)});
    tk_.call({"wm", "maxsize", top_.path, scaled(2948), scaled(1181)});
    // The user cannot resize the window in either direction, so the fixed pixel layout keeps its
    // fit.
    tk_.call({"wm", "resizable", top_.path, 0, 0});
    top_.configure({"-background", colour::kBackground, "-highlightbackground", colour::kBackground,
                    "-highlightcolor", colour::kHighlight});

    build_pattern_config();
    build_machine_config();
    build_print_config();
    build_buttons_and_k_row();
    // The builders placed the frames, the buttons and the K row on top_. -in moves them into
    // form_area_, so their relative positions count from the 620 x 400 area and not from a window
    // that also holds the status line.
    for (const tk::Widget* widget :
         {&lf_PatternConfig, &lf_MachineConfig, &lf_PrintConfig, &btn_SaveConfig, &btn_Generate,
          &_lbl_Kcalc1, &ent_Hmeasured, &_lbl_unitsHmeasured, &lbl_K}) {
        tk_.call({"place", "configure", widget->path, "-in", form_area_.path});
    }
    // The status label is a child of top_, not of the form area, and sits just below that area.
    lbl_Status = tk::Widget{&tk_, top_.child_path("lbl_Status")};
    // This 6-pixel padding on each side is what status_room subtracts twice.
    tk_.call({"ttk::label", lbl_Status.path, "-anchor", "w", "-takefocus", 0, "-padding",
              tk::Word::list({std::to_string(scaled(6)), "0"}), "-relief", "sunken"});
    // -relwidth 1 makes the line span the window's full width.
    tk_.call({"place", lbl_Status.path, "-x", 0, "-y", scaled(400), "-relwidth", 1, "-height",
              status_height});
    // A status too long for the line shows its start; a click shows it all.
    status_click_ = tk::Command(tk_, [this](const std::vector<std::string>&) {
        show_whole_status();
        return std::string();
    });
    // The command's name is wrapped as a list, so the binding's script calls exactly that command.
    tk_.call({"bind", lbl_Status.path, "<Button-1>", tk::Word::list({status_click_.name()})});
}

void Toplevel::show_status(const std::string& text) {
    // The full text is stored first, so status() and a later click see all of it even when the
    // line shows only a start.
    status_ = text;
    const int room = status_room();
    // Measures the pixel width the text takes in the default font on the status line's display; a
    // failed measurement counts as 0.
    const auto fits = [&](const std::string& shown) {
        return read_integer(tk_.call({"font", "measure", "TkDefaultFont", "-displayof",
                                      lbl_Status.path, shown}))
                   .value_or(0) <= room;
    };
    if (fits(text)) {
        // An empty cursor restores the default, so the line no longer looks clickable after it
        // showed a cut text.
        lbl_Status.configure({"-text", text, "-cursor", ""});
        return;
    }
    // The longest start of the text, cut between characters, that fits
    // before the note that a click shows it all.
    const std::string more = "\xE2\x80\xA6 (click to read it all)";
    // Collects the byte positions where a character begins. Bytes of the form 10xxxxxx continue a
    // UTF-8 character, so a cut at any listed index never splits one. For "a" followed by a
    // two-byte character, the cuts are 0 and 1.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            cuts.push_back(i);
        }
    }
    // Binary search: low is the longest cut known to fit, with cuts[0] = 0 (the bare note) taken
    // to fit, and high is the shortest known not to fit, with cuts.size() standing for the whole
    // text already measured. For 6 one-byte characters it tries 3, then 4 or 1, and so on, until
    // low + 1 == high.
    std::size_t low = 0;
    std::size_t high = cuts.size();
    while (low + 1 < high) {
        const std::size_t middle = (low + high) / 2;
        (fits(text.substr(0, cuts[middle]) + more) ? low : high) = middle;
    }
    // cuts is empty only for an empty text, which reaches here only when room is below 0; then
    // only the note is shown. The hand cursor marks the line as clickable.
    lbl_Status.configure(
        {"-text", text.substr(0, cuts.empty() ? 0 : cuts[low]) + more, "-cursor", "hand2"});
}

void Toplevel::show_whole_status() {
    // When the label already shows the whole text, nothing was cut, so a click does nothing.
    if (lbl_Status.cget("-text") == status_) {
        return;
    }
    // Opens an info message box over the window that holds the stored full text.
    tk::show_message_box(tk_, {top_.path, "info", "Zelvoth", status_});
}

int Toplevel::status_room() const {
    // A failed width reading counts as 0 and takes the fallback below.
    const int shown =
        static_cast<int>(read_integer(tk_.call({"winfo", "width", lbl_Status.path})).value_or(0));
    // Before it is first laid out, a widget is 1 pixel wide.
    const int width = shown > 1 ? shown : scaled(620);
    // Takes off the label's 6-pixel padding on both sides and 4 pixels more. At scale 1 before
    // layout, that is 620 - 12 - 4 = 604.
    return width - 2 * scaled(6) - scaled(4);
}

int Toplevel::scaled(int pixels) const {
    // Rounds to the nearest pixel: 22 at scale 1.5 gives 33, and 25 at scale 1.25 gives 31.25, so
    // 31.
    return static_cast<int>(std::lround(pixels * pixel_scale_));
}

Extent Toplevel::px(int pixels) const {
    // A fixed size in screen pixels for a Placement, unlike rel() sizes, which follow the parent.
    return {Extent::Unit::pixels, static_cast<double>(scaled(pixels))};
}

tk::StringVar Toplevel::entry_holder(const tk::Widget& entry) {
    // The pointer is to a member widget of this object, which cannot be copied, so it stays valid
    // while the object lives.
    entries_.push_back(&entry);
    // Every entry holds a number: the form takes no text the record cannot.
    add_key_filter(entry);
    // A fresh holder bound with -textvariable, so the entry's text and the holder's value are one
    // Tcl variable.
    tk::StringVar holder(tk_);
    entry.configure({"-textvariable", holder.name()});
    return holder;
}

void Toplevel::add_key_filter(const tk::Widget& entry) {
    key_filter_.attach(entry);
}

void Toplevel::register_validator() {
    // Attaches the key filter once more to each recorded entry, in creation order.
    for (const tk::Widget* entry : entries_) {
        add_key_filter(*entry);
    }
}

void Toplevel::add_entry(tk::Widget Toplevel::*member, const tk::Widget& parent,
                         const Placement& at) {
    // Looks up the member's row in the form-field table, which supplies the widget name and the
    // member that holds its value.
    const FormWidget& field = form_widget(member);
    this->*member = entry(parent, field.name, at);
    // std::get throws std::bad_variant_access if the row's holder is not a StringVar member.
    this->*std::get<tk::StringVar Toplevel::*>(field.holder) = entry_holder(this->*member);
}

void Toplevel::add_entry(tk::Widget Toplevel::*member, const tk::Widget& parent,
                         const Placement& at, const tk::Word& font) {
    const FormWidget& field = form_widget(member);
    // Works as the overload above, but sets the entry's font explicitly.
    this->*member = entry(parent, field.name, at, font);
    this->*std::get<tk::StringVar Toplevel::*>(field.holder) = entry_holder(this->*member);
}

void Toplevel::add_combobox(tk::Widget Toplevel::*member, const tk::Widget& parent,
                            const Placement& at, const tk::Word& font) {
    const FormWidget& field = form_widget(member);
    // The widget is stored in its member first, and the reference then names that member.
    const tk::Widget& widget = this->*member = combobox(parent, field.name, at, font);
    tk::StringVar& holder = this->*std::get<tk::StringVar Toplevel::*>(field.holder);
    // The holder member is given a fresh StringVar and bound here. Comboboxes skip entry_holder,
    // so they are not in entries_ and get no key filter.
    holder = tk::StringVar(tk_);
    widget.configure({"-textvariable", holder.name()});
}

void Toplevel::add_check_button(tk::Widget Toplevel::*member, const tk::Widget& parent,
                                std::string_view text, const Placement& at, const tk::Word& font) {
    const FormWidget& field = form_widget(member);
    const tk::Widget& widget = this->*member = check_button(parent, field.name, text, at, font);
    // Here the row must hold a BooleanVar member, or std::get throws.
    tk::BooleanVar& holder = this->*std::get<tk::BooleanVar Toplevel::*>(field.holder);
    holder = tk::BooleanVar(tk_);
    // Check buttons bind through -variable, which holds their on or off value.
    widget.configure({"-variable", holder.name()});
}

// The widgets of the form, container by container, in creation order:
// a later widget lies on top of an earlier one it overlaps, and keyboard
// focus follows the same order.
void Toplevel::build_pattern_config() {
    // Labels take the normal font, while the frame's title takes the bold one.
    const tk::Word& font = fonts_.normal;
    // Placements are {relx, rely, width, height}, with positions as fractions of the parent; rel()
    // sizes are fractions too, while px() sizes are fixed scaled pixels.
    lf_PatternConfig = group_frame(top_, "lf_PatternConfig", "Pattern configuration",
                                   {0.016, 0.001, rel(0.581), rel(0.59)}, fonts_.bold);
    const tk::Widget& lf = lf_PatternConfig;

    _lbl_StartStopStep =
        label(lf, "_lbl_StartStopStep", "Start, stop and step values for K-factor calibration",
              {0.014, 0.085, px(299), px(19)}, font);
    // StepK is created right after StartK and StopK only later, so keyboard focus goes from "From
    // K" to "change by" and reaches "to K" only after the speed entries.
    add_entry(&Toplevel::ent_StartK, lf, {0.189, 0.191, rel(0.153), rel(0.085)}, font);
    add_entry(&Toplevel::ent_StepK, lf, {0.831, 0.191, rel(0.153), rel(0.085)}, font);
    _lbl_KFrom = label(lf, "_lbl_KFrom", "From K =", {0.014, 0.191, px(60), px(20)}, font);
    _lbl_KTo = label(lf, "_lbl_KTo", "to K =", {0.35, 0.191, px(40), px(20)}, font);
    _lbl_KBy = label(lf, "_lbl_KBy", "change by", {0.636, 0.191, px(65), px(22)}, font);
    _lbl_FastSpeed =
        label(lf, "_lbl_FastSpeed", "Fast speed", {0.014, 0.532, px(70), px(22)}, font);
    // Entries made without a font argument keep the entry's own default font.
    add_entry(&Toplevel::ent_FastSpeed, lf, {0.214, 0.532, rel(0.139), rel(0.085)});
    _lbl_SlowSpeed =
        label(lf, "_lbl_SlowSpeed", "Slow speed", {0.522, 0.532, px(75), px(22)}, font);
    add_entry(&Toplevel::ent_SlowSpeed, lf, {0.722, 0.532, rel(0.139), rel(0.085)}, font);
    _lbl_Speeds = label(lf, "_lbl_Speeds", "Speed values for pattern generation",
                        {0.014, 0.426, px(325), px(22)}, font);
    _lbl_LayersPerK =
        label(lf, "_lbl_LayersPerK", "Number of layers printed with any specific K-factor",
              {0.014, 0.298, px(305), px(22)}, font);
    // This entry is created after the labels and the speed entries, so it comes later in focus
    // order than its place in the row suggests.
    add_entry(&Toplevel::ent_StopK, lf, {0.472, 0.191, rel(0.153), rel(0.085)}, font);
    add_entry(&Toplevel::ent_LayersPerK, lf, {0.872, 0.298, rel(0.111), rel(0.085)});
    add_entry(&Toplevel::ent_SpdFr1, lf, {0.478, 0.638, rel(0.139), rel(0.085)});
    add_entry(&Toplevel::ent_SpdFr2, lf, {0.661, 0.638, rel(0.139), rel(0.085)});
    add_entry(&Toplevel::ent_SpdFr3, lf, {0.844, 0.638, rel(0.139), rel(0.085)});
    _lbl_SpeedFractions = label(lf, "_lbl_SpeedFractions", "Fractions for pattern paths",
                                {0.014, 0.638, px(160), px(22)}, font);
    _lbl_PatternSize = label(lf, "_lbl_PatternSize",
                             "Size of the pattern (XxYxZ):", {0.014, 0.787, px(160), px(22)}, font);
    _lbl_psx = label(lf, "_lbl_psx", "x", {0.608, 0.787, px(10), px(22)}, font);
    add_entry(&Toplevel::ent_PatternXsize, lf, {0.464, 0.787, rel(0.139), rel(0.085)});
    add_entry(&Toplevel::ent_PatternYsize, lf, {0.642, 0.787, rel(0.139), rel(0.085)});
    lbl_PatternZsize =
        label(lf, "lbl_PatternZsize", "x 100 mm", {0.789, 0.787, px(70), px(22)}, font);
    add_check_button(&Toplevel::chk_TwoPerimeters, lf,
                     "Print pattern with two perimeters instead of one",
                     {0.014, 0.894, rel(0.833), rel(0.094)}, font);
    _lbl_unitsFastSpeed =
        label(lf, "_lbl_unitsFastSpeed", "mm/s", {0.361, 0.532, px(40), px(22)}, font);
    _lbl_unitsSlowSpeed =
        label(lf, "_lbl_unitsSlowSpeed", "mm/s", {0.861, 0.532, px(40), px(22)}, font);
    // A natural height lets the separator take its requested height; the negative relx starts it
    // just left of the frame's inner edge.
    TSeparator1 = separator(lf, "TSeparator1", {-0.006, 0.404, rel(1.0), natural});
    TSeparator2 = separator(lf, "TSeparator2", {-0.011, 0.753, rel(1.017), natural});
}

void Toplevel::build_machine_config() {
    const tk::Word& font = fonts_.normal;
    lf_MachineConfig = group_frame(top_, "lf_MachineConfig", "Machine configuration",
                                   {0.016, 0.6, rel(0.581), rel(0.313)}, fonts_.bold);
    const tk::Widget& lf = lf_MachineConfig;

    _lbl_Kinematics =
        label(lf, "_lbl_Kinematics", "Kinematics", {0.014, 0.2, px(70), px(22)}, font);
    // Comboboxes are read-only, so their values come only from their lists.
    add_combobox(&Toplevel::cmb_Kinematics, lf, {0.208, 0.2, rel(0.286), rel(0.2)}, font);
    _lbl_FIimware = label(lf, "_lbl_FIimware", "Firmware", {0.528, 0.2, px(60), px(22)}, font);
    add_combobox(&Toplevel::cmb_Firmware, lf, {0.694, 0.2, rel(0.286), rel(0.2)}, font);
    _lbl_BuildVol =
        label(lf, "_lbl_BuildVol", "Build volume:", {0.014, 0.48, px(90), px(22)}, font);
    // Y is created before X, so keyboard focus visits Y first.
    add_entry(&Toplevel::ent_BuildVolY, lf, {0.444, 0.48, rel(0.153), rel(0.16)});
    add_entry(&Toplevel::ent_BuildVolX, lf, {0.25, 0.48, rel(0.153), rel(0.16)});
    _lbl_bvx1 = label(lf, "_lbl_bvx1", "x", {0.408, 0.48, px(10), px(22)}, font);
    lbl_bvx2_units = label(lf, "lbl_bvx2_units", "x", {0.603, 0.44, px(120), px(30)}, font);
    lbl_bvx3_units = label(lf, "lbl_bvx3_units", "mm", {0.806, 0.48, px(30), px(22)}, font);
    add_combobox(&Toplevel::cmb_AutolevelingType, lf, {0.778, 0.72, rel(0.203), rel(0.2)}, font);
    _lbl_AutolevelingType = label(lf, "_lbl_AutolevelingType", "Autoleveling type",
                                  {0.472, 0.72, px(105), px(22)}, font);
    add_check_button(&Toplevel::chk_UseAutoleveling, lf, "Use autoleveling",
                     {0.014, 0.72, rel(0.333), rel(0.176)}, font);
    // Created last in this frame, so Z follows the autoleveling controls in focus order.
    add_entry(&Toplevel::ent_BuildVolZ, lf, {0.636, 0.48, rel(0.153), rel(0.16)});
}

void Toplevel::build_print_config() {
    const tk::Word& font = fonts_.normal;
    // This frame spans most of the form's height on the right, beside the other two frames.
    lf_PrintConfig = group_frame(top_, "lf_PrintConfig", "Print configuration",
                                 {0.613, 0.001, rel(0.371), rel(0.847)}, fonts_.bold);
    const tk::Widget& lf = lf_PrintConfig;
    // Both temperature unit labels share this text.
    const char* degrees =
        "\xC2\xB0"
        "C";  // U+00B0 DEGREE SIGN, then C, in UTF-8

    _lbl_NozzleTemp =
        label(lf, "_lbl_NozzleTemp", "Nozzle temperature", {0.022, 0.059, px(120), px(22)}, font);
    _lbl_BedTemp =
        label(lf, "_lbl_BedTemp", "Bed temperature", {0.022, 0.133, px(105), px(22)}, font);
    add_entry(&Toplevel::ent_NozzleTemp, lf, {0.565, 0.059, rel(0.239), rel(0.059)});
    add_entry(&Toplevel::ent_BedTemp, lf, {0.565, 0.133, rel(0.239), rel(0.059)});
    add_check_button(&Toplevel::chk_RetractAtLayerChange, lf, "Retract at layer change",
                     {0.022, 0.442, rel(0.674), rel(0.065)}, font);
    _lbl_RetractSpeed =
        label(lf, "_lbl_RetractSpeed", "Retraction speed", {0.022, 0.369, px(120), px(22)}, font);
    _lbl_RetractDist =
        label(lf, "_lbl_RetractDist", "Retraction distance", {0.022, 0.295, px(120), px(22)}, font);
    add_entry(&Toplevel::ent_RetractDist, lf, {0.565, 0.295, rel(0.239), rel(0.059)});
    add_entry(&Toplevel::ent_RetractSpeed, lf, {0.565, 0.369, rel(0.239), rel(0.059)});
    _lbl_unitsRetractDist =
        label(lf, "_lbl_unitsRetractDist", "mm", {0.804, 0.295, px(30), px(22)}, font);
    _lbl_unitsRetractSpeed =
        label(lf, "_lbl_unitsRetractSpeed", "mm/s", {0.804, 0.369, px(40), px(22)}, font);
    _lbl_unitsNozzleTemp =
        label(lf, "_lbl_unitsNozzleTemp", degrees, {0.804, 0.059, px(20), px(22)}, font);
    _lbl_unitsBedTemp =
        label(lf, "_lbl_unitsBedTemp", degrees, {0.804, 0.133, px(20), px(22)}, font);
    _lbl_Cooling = label(lf, "_lbl_Cooling", "Cooling", {0.022, 0.206, px(50), px(22)}, font);
    lbl_CoolingPerc = label(lf, "lbl_CoolingPerc", "50%", {0.804, 0.206, px(40), px(22)}, font);
    TSeparator3 = separator(lf, "TSeparator3", {-0.039, 0.28, rel(1.048), natural});
    TSeparator4 = separator(lf, "TSeparator4", {-0.017, 0.522, rel(1.013), natural});
    _lbl_FirstLayerSpeed = label(lf, "_lbl_FirstLayerSpeed", "First layer speed",
                                 {0.022, 0.546, px(120), px(22)}, font);
    _lbl_TravelSpeed =
        label(lf, "_lbl_TravelSpeed", "Travel speed", {0.022, 0.619, px(120), px(22)}, font);
    _lbl_LineWidth =
        label(lf, "_lbl_LineWidth", "Line width", {0.022, 0.708, px(120), px(22)}, font);
    _lbl_LayerHeight =
        label(lf, "_lbl_LayerHeight", "Layer height", {0.022, 0.782, px(120), px(22)}, font);
    _lbl_FilamentDia =
        label(lf, "_lbl_FilamentDia", "Filament diameter", {0.022, 0.855, px(120), px(22)}, font);
    add_entry(&Toplevel::ent_FirstLayerSpeed, lf, {0.565, 0.546, rel(0.239), rel(0.059)});
    add_entry(&Toplevel::ent_TravelSpeed, lf, {0.565, 0.619, rel(0.239), rel(0.059)});
    TSeparator5 = separator(lf, "TSeparator5", {-0.009, 0.693, rel(1.039), natural});
    add_entry(&Toplevel::ent_LineWidth, lf, {0.565, 0.708, rel(0.239), rel(0.059)});
    add_entry(&Toplevel::ent_LayerHeight, lf, {0.565, 0.782, rel(0.239), rel(0.059)});
    add_entry(&Toplevel::ent_FilamentDia, lf, {0.565, 0.855, rel(0.239), rel(0.059)});
    _lbl_unitsLineWidth =
        label(lf, "_lbl_unitsLineWidth", "mm", {0.804, 0.708, px(30), px(22)}, font);
    _lbl_unitsLayerHeight =
        label(lf, "_lbl_unitsLayerHeight", "mm", {0.804, 0.782, px(30), px(22)}, font);
    _lbl_unitsFilamentDia =
        label(lf, "_lbl_unitsFilamentDia", "mm", {0.804, 0.855, px(30), px(22)}, font);
    _lbl_unitsFirstLayerSpeed =
        label(lf, "_lbl_unitsFirstLayerSpeed", "mm/s", {0.804, 0.546, px(40), px(22)}, font);
    _lbl_unitsTravelSpeed =
        label(lf, "_lbl_unitsTravelSpeed", "mm/s", {0.804, 0.619, px(40), px(22)}, font);
    // The scale is bound after its value of 10 is set, so it takes the
    // holder's 0.
    scl_CoolingPerc = scale(lf, "scl_CoolingPerc", {0.261, 0.215, rel(0.522), px(20)});
    scl_CoolingPerc_var = tk::IntVar(tk_);
    // From here on, the scale's position and scl_CoolingPerc_var are the same Tcl variable.
    scl_CoolingPerc.configure({"-variable", scl_CoolingPerc_var.name()});
    _lbl_Zoffset = label(lf, "_lbl_Zoffset", "Z offset", {0.022, 0.926, px(120), px(22)}, font);
    _lbl_unitsZoffset = label(lf, "_lbl_unitsZoffset", "mm", {0.804, 0.926, px(30), px(22)}, font);
    // The last entry made in this frame, so it is the last one here in focus order.
    add_entry(&Toplevel::ent_Zoffset, lf, {0.565, 0.929, rel(0.239), rel(0.059)});
}

void Toplevel::build_buttons_and_k_row() {
    // The buttons and the K row are placed on top_ here; the constructor then moves them into
    // form_area_.
    btn_SaveConfig =
        button(top_, "btn_SaveConfig", "Save configuration", {0.605, 0.852, px(116), px(25)});
    btn_Generate = button(top_, "btn_Generate", "Generate G-code", {0.798, 0.852, px(116), px(25)});
    _lbl_Kcalc1 =
        label(top_, "_lbl_Kcalc1", "Height with the best quality:", {0.016, 0.925, px(250), px(22)},
              fonts_.normal);
    // This entry is not in the form-field table. It is made directly and gets its holder from
    // entry_holder, which still records it in entries_ (the last of the 25) and puts the key
    // filter on it.
    ent_Hmeasured = entry(top_, "ent_Hmeasured", {0.283, 0.925, px(50), px(22)});
    ent_Hmeasured_var = entry_holder(ent_Hmeasured);
    // Its own label just right of the entry, as wide as its text in any font.
    _lbl_unitsHmeasured = label(top_, "_lbl_unitsHmeasured", "mm",
                                {0.283 + 52.0 / 620, 0.925, natural, px(22)}, fonts_.normal);
    // Starts as a single space, in the bold font and the kKResult colour.
    lbl_K =
        label(top_, "lbl_K", " ", {0.605, 0.925, px(250), px(22)}, fonts_.bold, colour::kKResult);
}

}  // namespace zelvoth
