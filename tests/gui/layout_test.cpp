// The window as the constructor leaves it: window settings, style, the
// stacking and Tab order, kinds, fonts and the initial state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "form_fonts.h"
#include "gui.h"
#include "gui_fixture.h"
#include "screen.h"

namespace zelvoth::test {
namespace {

// Reads the flat option/value list that `place info` reports and walks it two words at a time. It
// returns the value that follows the asked option, or "?" when the option is absent. That keeps a
// missing option apart from one reported with an empty value, such as the separator's "-height".
std::string place_option(const tk::Widget& widget, const char* option) {
    const std::vector<std::string> info =
        item_texts(widget.interp->result_of({"place", "info", widget.path}));
    // The `i + 1` bound keeps `info[i + 1]` in range, so an odd trailing word is skipped rather
    // than read past the end.
    for (std::size_t i = 0; i + 1 < info.size(); i += 2) {
        if (info[i] == option) {
            return info[i + 1];
        }
    }
    return "?";
}

// Shared helpers that answer layout questions by asking Tk about the built form, rather than by
// reading the code that places it.
class Layout : public FormSuite<false> {
protected:
    // `winfo children` lists a container's children in stacking order, lowest first, which the
    // overlap test relies on.
    static std::vector<std::string> children(const tk::Widget& parent) {
        return item_texts(parent.interp->result_of({"winfo", "children", parent.path}));
    }
    // Cuts the path at its last dot, so ".top.lf_PatternConfig" gives ".top".
    static tk::Widget parent_of(const tk::Widget& widget) {
        return {widget.interp, widget.path.substr(0, widget.path.rfind('.'))};
    }
    // Whether the two widgets' rectangles in their container share a pixel.
    static bool overlap(const tk::Widget& a, const tk::Widget& b) {
        // Reads one of `winfo x`, `y`, `width` or `height` as a real; a result that does not read
        // counts as 0.
        const auto edge = [](const tk::Widget& w, const char* which) {
            return w.interp->result_of({"winfo", which, w.path}).real().value_or(0.0);
        };
        // True when, along one axis, either rectangle ends at or before the other begins.
        // Rectangles that only touch are apart: `a` at x 10, width 20 ends at 30, so `b` starting
        // at 30 is apart from it.
        const auto apart = [&](const char* position, const char* size) {
            return edge(a, position) + edge(a, size) <= edge(b, position) ||
                   edge(b, position) + edge(b, size) <= edge(a, position);
        };
        // The rectangles share a pixel only when neither axis separates them.
        return !apart("x", "width") && !apart("y", "height");
    }
    // Turns the widgets into their paths, in the given order, so the list can be compared with the
    // paths Tk returns.
    static std::vector<std::string> paths(std::initializer_list<const tk::Widget*> widgets) {
        std::vector<std::string> out;
        for (const tk::Widget* widget : widgets) {
            out.push_back(widget->path);
        }
        return out;
    }
};

TEST_F(Layout, WindowSettings) {
    tk::Interp& tk = *form().lbl_K.interp;
    // The window is the parent of the pattern labelframe, found by cutting that path at its last
    // dot.
    const std::string top =
        form().lf_PatternConfig.path.substr(0, form().lf_PatternConfig.path.rfind('.'));
    // Lets Tk finish pending geometry work so that `wm geometry` reports the applied size and
    // position.
    tk.call({"update", "idletasks"});
    EXPECT_EQ(tk.call({"wm", "title", top}), "Zelvoth");
    // The form's 620 x 400, then the status line.
    EXPECT_EQ(tk.call({"wm", "geometry", top}), "620x422+400+250");
    EXPECT_EQ(tk.call({"wm", "minsize", top}), "130 10");
    EXPECT_EQ(tk.call({"wm", "maxsize", top}), "2948 1181");
    // "0 0" means neither the width nor the height can be changed by the user.
    EXPECT_EQ(tk.call({"wm", "resizable", top}), "0 0");
    EXPECT_EQ(tk.call({top, "cget", "-background"}), "#d9d9d9");
    EXPECT_EQ(tk.call({top, "cget", "-highlightbackground"}), "#d9d9d9");
    EXPECT_EQ(tk.call({top, "cget", "-highlightcolor"}), "black");
}

TEST_F(Layout, StyleUsesWinnativeOnWindowsOnly) {
    const tk::Style& style = form().style;
    const std::string theme = style.interp->call({"ttk::style", "theme", "use"});
    // `tk windowingsystem` answers "win32" only on Windows, so the expected theme depends on it.
    if (form().lbl_K.interp->call({"tk", "windowingsystem"}) == "win32") {
        EXPECT_EQ(theme, "winnative");
    } else {
        EXPECT_NE(theme, "winnative");
    }
    EXPECT_EQ(style.lookup(".", "-background"), "#d9d9d9");
    EXPECT_EQ(style.lookup(".", "-foreground"), "#000000");
    EXPECT_EQ(style.lookup(".", "-font"), "TkDefaultFont");
    // The map comes back as state/value pairs: the background is #d9d9d9 when selected and #ececec
    // when active.
    EXPECT_EQ(form().lbl_K.interp->call({"ttk::style", "map", ".", "-background"}),
              "selected #d9d9d9 active #ececec");
}

// Where two widgets overlap, the one made later lies on top: Tk stacks
// siblings in the order of their creation.
TEST_F(Layout, OverlappingWidgetsLieInTheirOrder) {
    Toplevel& f = form();
    // Geometry must be applied before `winfo x`/`y` can give real positions for the overlap check.
    f.lbl_K.interp->call({"update"});
    // Each pair lists the widget expected on top first and the one under it second.
    const std::pair<const tk::Widget*, const tk::Widget*> cases[] = {
        {&f.ent_Hmeasured, &f._lbl_Kcalc1},
        {&f.ent_SlowSpeed, &f._lbl_SlowSpeed},
        {&f.ent_BuildVolZ, &f.lbl_bvx2_units},
        {&f.lbl_bvx3_units, &f.lbl_bvx2_units},
    };
    for (const auto& [upper, lower] : cases) {
        EXPECT_TRUE(overlap(*upper, *lower)) << upper->path << " " << lower->path;
        // Both widgets are looked up among the upper one's siblings, so each pair must share a
        // parent; the ASSERTs stop the case when either path is missing.
        const std::vector<std::string> stack = children(parent_of(*upper));
        const auto upper_at = std::find(stack.begin(), stack.end(), upper->path);
        const auto lower_at = std::find(stack.begin(), stack.end(), lower->path);
        ASSERT_NE(upper_at, stack.end()) << upper->path;
        ASSERT_NE(lower_at, stack.end()) << lower->path;
        // A later place in the lowest-first list means higher in the stack.
        EXPECT_GT(upper_at, lower_at) << upper->path << " lies under " << lower->path;
    }
}

// Tab goes through each container's fields in the order they were made,
// the containers in the window's order. Tk leaves out the scale, which
// takes no keys.
TEST_F(Layout, TabVisitsTheFieldsInTheirOrder) {
    Toplevel& f = form();
    tk::Interp& tk = *f.lbl_K.interp;
    tk.call({"update"});
    // Asking for the field after the window itself gives the first field that Tab reaches.
    const std::string first = tk.call({"tk_focusNext", parent_of(f.lf_PatternConfig).path});
    std::vector<std::string> visited;
    std::string at = first;
    // Follows Tab until it comes back to the first field. The cap of 100 ends the loop if the walk
    // never returns.
    do {
        visited.push_back(at);
        at = tk.call({"tk_focusNext", at});
    } while (at != first && visited.size() < 100);
    // The bed's Y entry comes before X here, as the order in which the fields were made sets the
    // Tab order, not their order on screen.
    EXPECT_EQ(visited, paths({&f.ent_StartK,
                              &f.ent_StepK,
                              &f.ent_FastSpeed,
                              &f.ent_SlowSpeed,
                              &f.ent_StopK,
                              &f.ent_LayersPerK,
                              &f.ent_SpdFr1,
                              &f.ent_SpdFr2,
                              &f.ent_SpdFr3,
                              &f.ent_PatternXsize,
                              &f.ent_PatternYsize,
                              &f.chk_TwoPerimeters,
                              &f.cmb_Kinematics,
                              &f.cmb_Firmware,
                              &f.ent_BuildVolY,
                              &f.ent_BuildVolX,
                              &f.cmb_AutolevelingType,
                              &f.chk_UseAutoleveling,
                              &f.ent_BuildVolZ,
                              &f.ent_NozzleTemp,
                              &f.ent_BedTemp,
                              &f.chk_RetractAtLayerChange,
                              &f.ent_RetractDist,
                              &f.ent_RetractSpeed,
                              &f.ent_FirstLayerSpeed,
                              &f.ent_TravelSpeed,
                              &f.ent_LineWidth,
                              &f.ent_LayerHeight,
                              &f.ent_FilamentDia,
                              &f.ent_Zoffset,
                              &f.btn_SaveConfig,
                              &f.btn_Generate,
                              &f.ent_Hmeasured}));
    // The walk above holds 33 fields: the 25 entries plus 3 check buttons, 3 comboboxes and 2
    // buttons.
    EXPECT_EQ(f.entries().size(), 25u);
}

// Themed widgets report classes with a leading "T", classic Tk ones such as Labelframe and
// Checkbutton do not, so this also pins which toolkit each widget comes from.
TEST_F(Layout, WidgetKinds) {
    const std::pair<const tk::Widget*, const char*> cases[] = {
        {&form().lf_PrintConfig, "Labelframe"},
        {&form()._lbl_Kcalc1, "TLabel"},
        {&form().ent_Hmeasured, "TEntry"},
        {&form().cmb_Firmware, "TCombobox"},
        {&form().chk_UseAutoleveling, "Checkbutton"},
        {&form().scl_CoolingPerc, "TScale"},
        {&form().TSeparator3, "TSeparator"},
        {&form().btn_Generate, "TButton"}};
    for (const auto& [widget, kind] : cases) {
        EXPECT_EQ(widget->interp->call({"winfo", "class", widget->path}), kind) << widget->path;
    }
}

// Pixel options (width, height), fractions (relx, relwidth) and border modes are read back exactly
// as `place info` reports them. An option that was never set reads as an empty string.
TEST_F(Layout, PlacementUsesPixelsFractionsAndBorderModes) {
    EXPECT_EQ(place_option(form()._lbl_StartStopStep, "-width"), "299");
    EXPECT_EQ(place_option(form()._lbl_StartStopStep, "-bordermode"), "ignore");
    EXPECT_EQ(place_option(form().ent_StartK, "-relwidth"), "0.153");
    EXPECT_EQ(place_option(form().ent_Hmeasured, "-bordermode"), "ignore");
    EXPECT_EQ(place_option(form().scl_CoolingPerc, "-height"), "20");
    EXPECT_EQ(place_option(form().TSeparator1, "-relx"), "-0.006");
    EXPECT_EQ(place_option(form().TSeparator1, "-height"), "");
    EXPECT_EQ(place_option(form().lf_MachineConfig, "-bordermode"), "inside");
    EXPECT_EQ(place_option(form().btn_SaveConfig, "-bordermode"), "inside");
    EXPECT_EQ(place_option(form().btn_SaveConfig, "-width"), "116");
}

TEST_F(Layout, FontsOfTheFourKindsThatSetOne) {
    // The family is written as one list element, the form in which it appears inside the font's
    // description.
    const std::string family = tk::Word::list({form_font_family(*form().lbl_K.interp)}).text();
    const std::string normal =
        "-family " + family + " -size 10 -weight normal -slant roman -underline 0 -overstrike 0";
    const std::string bold =
        "-family " + family + " -size 10 -weight bold -slant roman -underline 0 -overstrike 0";
    // These fields carry an explicit normal 10-point description, while the entries checked last
    // keep the named font TkTextFont.
    EXPECT_EQ(text(form()._lbl_KFrom, "-font"), normal);
    EXPECT_EQ(text(form().chk_TwoPerimeters, "-font"), normal);
    EXPECT_EQ(text(form().cmb_Kinematics, "-font"), normal);
    EXPECT_EQ(text(form().lbl_K, "-font"), bold);
    EXPECT_EQ(text(form().lf_MachineConfig, "-font"), bold);
    for (const tk::Widget* entry :
         {&form().ent_StartK, &form().ent_StopK, &form().ent_StepK, &form().ent_SlowSpeed}) {
        EXPECT_EQ(text(*entry, "-font"), normal) << entry->path;
    }
    for (const tk::Widget* entry :
         {&form().ent_FastSpeed, &form().ent_Hmeasured, &form().ent_Zoffset}) {
        EXPECT_EQ(text(*entry, "-font"), "TkTextFont") << entry->path;
    }
}

TEST_F(Layout, ChosenFamilyIsSegoeUiOrAnInstalledSubstitute) {
    tk::Interp& tk = *form().lbl_K.interp;
    const std::string family = form_font_family(tk);
    const std::vector<std::string> installed = item_texts(tk.result_of({"font", "families"}));
    const bool has_segoe =
        std::find(installed.begin(), installed.end(), "Segoe UI") != installed.end();
    const bool has_carlito =
        std::find(installed.begin(), installed.end(), "Carlito") != installed.end();
    // Segoe UI is expected when it is installed, and also when Carlito is not. Carlito is expected
    // only when it is installed and Segoe UI is not.
    EXPECT_EQ(family, has_segoe || !has_carlito ? "Segoe UI" : "Carlito");
}

TEST_F(Layout, InitialState) {
    for (const tk::Widget* entry : form().entries()) {
        EXPECT_EQ(entry->call({"get"}), "") << entry->path;
        // `instate !disabled` answers "1" when the entry is not disabled.
        EXPECT_EQ(entry->call({"instate", "!disabled"}), "1") << entry->path;
    }
    for (const tk::Widget* combobox :
         {&form().cmb_Kinematics, &form().cmb_Firmware, &form().cmb_AutolevelingType}) {
        // The comboboxes start empty, with no values and read-only, so nothing can be typed into
        // them.
        EXPECT_EQ(combobox->call({"get"}), "");
        EXPECT_EQ(text(*combobox, "-values"), "");
        EXPECT_EQ(text(*combobox, "-state"), "readonly");
    }
    EXPECT_FALSE(form().chk_TwoPerimeters_var.get());
    EXPECT_FALSE(form().chk_UseAutoleveling_var.get());
    EXPECT_FALSE(form().chk_RetractAtLayerChange_var.get());
    // The scale sits at 0 while the cooling label already reads "50%": the initial label text is
    // not taken from the scale.
    EXPECT_EQ(form().scl_CoolingPerc.result_of({"get"}).real(), 0.0);
    EXPECT_EQ(form().scl_CoolingPerc_var.get(), 0);
    EXPECT_EQ(text(form().lbl_PatternZsize), "x 100 mm");
    EXPECT_EQ(text(form().lbl_CoolingPerc), "50%");
    // The K label starts as a single space.
    EXPECT_EQ(text(form().lbl_K), " ");
    EXPECT_EQ(colour(form().lbl_K), "#007c00");
    EXPECT_EQ(text(form()._lbl_Kcalc1), "Height with the best quality:");
    EXPECT_EQ(text(form()._lbl_unitsHmeasured), "mm");
    EXPECT_EQ(text(form().lbl_Status), "");
    EXPECT_EQ(text(form()._lbl_unitsNozzleTemp),
              "\xC2\xB0"
              "C");
    EXPECT_EQ(text(form()._lbl_unitsBedTemp),
              "\xC2\xB0"
              "C");
    EXPECT_EQ(text(form().lf_PatternConfig), "Pattern configuration");
    EXPECT_EQ(text(form().btn_Generate), "Generate G-code");
    // Each widget must be tied to the Tcl variable behind its value holder, by the holder's own
    // name.
    EXPECT_EQ(text(form().chk_UseAutoleveling, "-variable"), form().chk_UseAutoleveling_var.name());
    EXPECT_EQ(text(form().ent_BuildVolZ, "-textvariable"), form().ent_BuildVolZ_var.name());
    EXPECT_EQ(text(form().scl_CoolingPerc, "-variable"), form().scl_CoolingPerc_var.name());
    // The check button has no Tk command at this point.
    EXPECT_EQ(text(form().chk_UseAutoleveling, "-command"), "");
}

// The "mm" after the height field lies wholly right of it, as wide as its
// text, and the status line spans the window below the form's area.
void expect_height_row_and_status_line(const Toplevel& form, double scale) {
    // Shared by the 96-dpi and 144-dpi tests; `scale` is the ratio to 96 dpi.
    tk::Interp& tk = *form.lbl_K.interp;
    tk.call({"update", "idletasks"});
    // `winfo` answers with integers, which are parsed here.
    const auto get = [&](const tk::Widget& w, const char* what) {
        return std::stoi(tk.call({"winfo", what, w.path}));
    };
    const tk::Widget& mm = form._lbl_unitsHmeasured;
    // Compares screen positions: the "mm" label's left edge must be at or right of the entry's
    // right edge.
    EXPECT_GE(get(mm, "rootx"),
              get(form.ent_Hmeasured, "rootx") + get(form.ent_Hmeasured, "width"));
    // At least the requested width, so its text is not clipped.
    EXPECT_GE(get(mm, "width"), get(mm, "reqwidth"));
    // Read from its placement: a window that is not shown (as under wine)
    // lays out no children.
    const std::string placed = tk.call({"place", "info", form.lbl_Status.path});
    const auto option = [&](const char* name) { return tk.call({"dict", "get", placed, name}); };
    EXPECT_EQ(option("-x"), "0");
    EXPECT_EQ(option("-relwidth"), "1");
    const int y = std::stoi(option("-y"));
    // The status line starts where the form's area ends: 400 at scale 1.0, 600 at 1.5.
    EXPECT_EQ(y, static_cast<int>(std::lround(400 * scale)));
    const tk::Widget window{&tk, tk.call({"winfo", "toplevel", form.lbl_Status.path})};
    const std::string size = tk.call({"wm", "geometry", window.path});
    // The geometry reads "WxH+X+Y". Parsing from after the 'x' stops at '+', so "620x422+400+250"
    // gives 422.
    const int height = std::stoi(size.substr(size.find('x') + 1));
    // The line reaches the bottom of the window: at scale 1.0, 400 + 22 = 422.
    EXPECT_EQ(y + std::stoi(option("-height")), height);
}

TEST_F(Layout, HeightUnitsAndStatusLine) {
    expect_height_row_and_status_line(form(), 1.0);
}

// A status longer than the line is never cut silently: the line shows its
// start and says that a click shows it all; a short one stands whole.
TEST_F(Layout, ALongStatusShowsItsStartAndIsWholeOneClickAway) {
    tk::Interp& tk = *form().lbl_Status.interp;
    const std::string long_status =
        "Opened pla.cfg. Warning: [Extras] line 53: measured_height: \"4,5 mm\" does not read "
        "as a number; using none; the line is kept as written. Warning: [Extras] line 54: "
        "acceleration: \"fast\" does not read as a number; using 0; the line is kept as written";
    // The form keeps the whole text while the label may show a shortened one.
    form().show_status(long_status);
    const std::string shown = text(form().lbl_Status);
    EXPECT_EQ(form().status(), long_status);
    // The text before the shortening marker must be where the full status begins. `rfind(..., 0)
    // == 0` tests for a prefix, and a missing marker makes the whole shown text that prefix.
    EXPECT_EQ(long_status.rfind(shown.substr(0, shown.find("\xE2\x80\xA6")), 0), 0u) << shown;
    EXPECT_NE(shown.find("(click to read it all)"), std::string::npos) << shown;
    const int width = std::stoi(tk.call({"font", "measure", "TkDefaultFont", shown}));
    // 620 - 12 = 608 pixels: the window's width less a margin.
    EXPECT_LE(width, 620 - 12);

    form().show_status("Saved pla.cfg");
    EXPECT_EQ(text(form().lbl_Status), "Saved pla.cfg");
    // Puts the status back to empty after the test.
    form().show_status("");
}

// Sets Tk's scaling for the life of the guard, as a screen of another
// resolution would report it.
class ScreenResolution {
public:
    // Tk's scaling is pixels per point, so a dpi of 144 becomes 144 / 72 = 2.0. The old value is
    // saved and restored by the destructor, so later tests see it again even when an expectation
    // fails.
    ScreenResolution(tk::Interp& tk, int dpi) : tk_(tk), saved_(tk.call({"tk", "scaling"})) {
        tk_.call({"tk", "scaling", dpi / 72.0});
    }
    ~ScreenResolution() { tk_.call({"tk", "scaling", saved_}); }

private:
    tk::Interp& tk_;
    std::string saved_;
};

TEST(HighResolutionScreen, PixelSizesGrowWithTheResolutionAndFractionsStay) {
    tk::Interp* tk = nullptr;
    try {
        tk = &test_interp();
    } catch (const std::exception& e) {
        GTEST_FAIL() << "cannot start Tk: " << e.what();
    }
    // 144 dpi is 1.5 times 96 dpi. The guard is made before the form, so the form is built under
    // the new scaling.
    const ScreenResolution screen(*tk, 144);
    const FormWindow window(false);
    const Toplevel& form = *window.form;
    tk->call({"update", "idletasks"});
    // 1.5 times 620x400 at (400, 250); a screen less than 1530 pixels wide
    // (frame included) moves the window left just enough to show it whole.
    const std::optional<ScreenRect> work_area = screen_work_area();
    const int screen_right =
        work_area ? work_area->right : std::stoi(tk->call({"winfo", "screenwidth", "."}));
    const ScreenRect frame = window_frame_margins(false);
    // 600 is 1.5 x 400 and 930 is 1.5 x 620. On a screen 1920 wide with no frame, 1920 - 930 = 990
    // leaves x at 600; at 1366 wide, x becomes 436.
    const int x = std::min(600, screen_right - frame.right - 930 - frame.left);
    // A screen less than 1008 pixels high (frame included) moves it up the same way.
    const int screen_bottom =
        work_area ? work_area->bottom : std::stoi(tk->call({"winfo", "screenheight", "."}));
    // 375 is 1.5 x 250 and 633 is 1.5 x 422, rounded.
    const int y = std::min(375, screen_bottom - frame.bottom - 633 - frame.top);
    EXPECT_EQ(tk->call({"wm", "geometry", window.window.path}),
              "930x633+" + std::to_string(x) + "+" + std::to_string(y));
    // 1.5 times the 130 x 10 minimum at 96 dpi.
    EXPECT_EQ(tk->call({"wm", "minsize", window.window.path}), "195 15");

    struct Case {
        const tk::Widget* widget;
        const char* option;
        const char* value;  // 1.5 times the value at 96 dpi, rounded
    };
    const Case cases[] = {
        {&form._lbl_StartStopStep, "-width", "449"},   // 299
        {&form._lbl_StartStopStep, "-height", "29"},   // 19
        {&form._lbl_StartStopStep, "-relx", "0.014"},  // a fraction stays
        {&form._lbl_KFrom, "-width", "90"},            // 60
        {&form._lbl_KBy, "-height", "33"},             // 22
        {&form.ent_StartK, "-relwidth", "0.153"},      // a fraction stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(place_option(*c.widget, c.option), c.value) << c.widget->path << " " << c.option;
    }
    expect_height_row_and_status_line(form, 1.5);
    // No reports may have been collected while the form was built under the new scaling.
    EXPECT_EQ(take_reports(), std::vector<std::string>{});
}

// The embedding unit builds the form in a new toplevel under the host and links the window, the
// form and the support record to each other.
TEST(EmbeddingStart, BuildsTheFormInANewToplevelAndDestroysIt) {
    tk::Interp* interp = nullptr;
    try {
        interp = &test_interp();
    } catch (const std::exception& e) {
        GTEST_FAIL() << "cannot start Tk: " << e.what();
    }
    const tk::Widget host{interp, "."};
    gui::Embedding unit;
    auto [window, top] = unit.create_Toplevel(host, 1, "extra");
    EXPECT_EQ(unit.root->path, ".");
    ASSERT_TRUE(unit.w.has_value());
    EXPECT_EQ(unit.w->path, window.path);
    EXPECT_EQ(interp->call({"winfo", "class", window.path}), "Toplevel");
    EXPECT_EQ(unit.support.w, &top);
    ASSERT_TRUE(unit.support.top_level.has_value());
    EXPECT_EQ(unit.support.top_level->path, window.path);
    EXPECT_EQ(top.lf_PatternConfig.path, window.path + ".lf_PatternConfig");

    // Destroying removes the toplevel from Tk and empties the unit's stored window.
    unit.destroy_Toplevel();
    EXPECT_FALSE(unit.w.has_value());
    EXPECT_EQ(interp->call({"winfo", "exists", window.path}), "0");
}

TEST(SupportUnit, DestroyWindowDestroysTheStoredWindowAndClearsIt) {
    tk::Interp* interp = nullptr;
    try {
        interp = &test_interp();
    } catch (const std::exception& e) {
        GTEST_FAIL() << "cannot start Tk: " << e.what();
    }
    // A unique name keeps this toplevel apart from windows that other tests create in the same
    // interpreter.
    const tk::Widget window{interp, "." + interp->unique_name("support")};
    interp->call({"toplevel", window.path});
    gui_support::Support support;
    // Building the form stores its window in the support record, which `destroy_window` later
    // uses.
    auto form = gui::build_form(window, support);
    ASSERT_TRUE(support.top_level.has_value());

    support.destroy_window();
    EXPECT_FALSE(support.top_level.has_value());
    EXPECT_EQ(interp->call({"winfo", "exists", window.path}), "0");
    support.destroy_window();  // nothing stored: nothing to do
}

}  // namespace
}  // namespace zelvoth::test
