// The main window's form: every widget and value holder as a public member.
//
// The constructor builds the window inside an existing toolkit window and
// installs only the key filter, on every entry. The live checks (attach),
// the form fill (updateUI) and the button commands are added by the
// caller. The live checks and the form fill are jobs of their
// own, defined beside their helpers in live_checks.cpp and form_transfer.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form_fonts.h"
#include "key_filter.h"
#include "tk_command.h"
#include "tk_interp.h"
#include "tk_style.h"
#include "tk_var.h"
#include "tk_widget.h"

namespace zelvoth {

class SettingClass;
struct SettingRow;
struct Extent;
struct Placement;

class Toplevel {
public:
    // Builds the form inside `top` (the root "." or a toplevel window).
    // The interpreter of `top` must outlive this object.
    explicit Toplevel(const tk::Widget& top);
    Toplevel(const Toplevel&) = delete;
    Toplevel& operator=(const Toplevel&) = delete;

    // Installs the write traces of the live checks and the command of
    // chk_UseAutoleveling. Call once, before the first updateUI.
    void attach();
    // Puts the key filter on every ent_ entry, which has it from the
    // constructor already (the standalone start's documented step).
    void register_validator();
    // Fills the form from `config`. Throws FormIndexError (form_transfer.h)
    // at the first item a too-short tuple lacks.
    void updateUI(const SettingClass& config);

    double pattern_height() const;  // height estimate in mm; 0 on failure
    void calculate_K();
    bool validate_pattern_X();
    bool validate_pattern_Y();
    bool validate_pattern_Z();
    void handle_ABL_chk();
    void handle_Cooling_scl();
    void handle_Kinematics_cmb();
    void revalidate_all();
    // Colours red every field whose value breaks its setting's rule (and
    // its label), and shows the first refusal in the status line; clears a
    // refusal it showed once the form keeps every rule, or while a form
    // text does not read.
    void check_rules();
    // The text of the form's label named `name` (e.g. "_lbl_FastSpeed").
    std::string label_text(std::string_view name) const;
    // Shows `text` in the status line. A text longer than the line shows
    // its start and a note that a click on the line shows all of it.
    void show_status(const std::string& text);
    // The whole text of the status line.
    const std::string& status() const { return status_; }

    tk::Style style;

    // Window children.
    tk::Widget lf_PatternConfig, lf_MachineConfig, lf_PrintConfig;
    tk::Widget btn_SaveConfig, btn_Generate;
    tk::Widget _lbl_Kcalc1, ent_Hmeasured, _lbl_unitsHmeasured, lbl_K;
    // The status line below the form: what the last action did.
    tk::Widget lbl_Status;

    // "Pattern configuration"
    tk::Widget _lbl_StartStopStep, _lbl_KFrom, ent_StartK, _lbl_KTo, ent_StopK, _lbl_KBy, ent_StepK,
        _lbl_LayersPerK, ent_LayersPerK, TSeparator1, _lbl_Speeds, _lbl_FastSpeed, ent_FastSpeed,
        _lbl_unitsFastSpeed, _lbl_SlowSpeed, ent_SlowSpeed, _lbl_unitsSlowSpeed,
        _lbl_SpeedFractions, ent_SpdFr1, ent_SpdFr2, ent_SpdFr3, TSeparator2, _lbl_PatternSize,
        ent_PatternXsize, _lbl_psx, ent_PatternYsize, lbl_PatternZsize, chk_TwoPerimeters;

    // "Machine configuration"
    tk::Widget _lbl_Kinematics, cmb_Kinematics, _lbl_FIimware, cmb_Firmware, _lbl_BuildVol,
        ent_BuildVolX, _lbl_bvx1, ent_BuildVolY, lbl_bvx2_units, ent_BuildVolZ, lbl_bvx3_units,
        chk_UseAutoleveling, _lbl_AutolevelingType, cmb_AutolevelingType;

    // "Print configuration"
    tk::Widget _lbl_NozzleTemp, ent_NozzleTemp, _lbl_unitsNozzleTemp, _lbl_BedTemp, ent_BedTemp,
        _lbl_unitsBedTemp, _lbl_Cooling, scl_CoolingPerc, lbl_CoolingPerc, TSeparator3,
        _lbl_RetractDist, ent_RetractDist, _lbl_unitsRetractDist, _lbl_RetractSpeed,
        ent_RetractSpeed, _lbl_unitsRetractSpeed, chk_RetractAtLayerChange, TSeparator4,
        _lbl_FirstLayerSpeed, ent_FirstLayerSpeed, _lbl_unitsFirstLayerSpeed, _lbl_TravelSpeed,
        ent_TravelSpeed, _lbl_unitsTravelSpeed, TSeparator5, _lbl_LineWidth, ent_LineWidth,
        _lbl_unitsLineWidth, _lbl_LayerHeight, ent_LayerHeight, _lbl_unitsLayerHeight,
        _lbl_FilamentDia, ent_FilamentDia, _lbl_unitsFilamentDia, _lbl_Zoffset, ent_Zoffset,
        _lbl_unitsZoffset;

    // Value holders, each bound to the widget whose name it extends.
    tk::StringVar ent_Hmeasured_var;
    tk::StringVar ent_StartK_var, ent_StopK_var, ent_StepK_var, ent_LayersPerK_var,
        ent_FastSpeed_var, ent_SlowSpeed_var, ent_SpdFr1_var, ent_SpdFr2_var, ent_SpdFr3_var,
        ent_PatternXsize_var, ent_PatternYsize_var;
    tk::BooleanVar chk_TwoPerimeters_var;
    tk::StringVar cmb_Kinematics_var, cmb_Firmware_var, ent_BuildVolX_var, ent_BuildVolY_var,
        ent_BuildVolZ_var, cmb_AutolevelingType_var;
    tk::BooleanVar chk_UseAutoleveling_var;
    tk::StringVar ent_NozzleTemp_var, ent_BedTemp_var, ent_RetractDist_var, ent_RetractSpeed_var,
        ent_FirstLayerSpeed_var, ent_TravelSpeed_var, ent_LineWidth_var, ent_LayerHeight_var,
        ent_FilamentDia_var, ent_Zoffset_var;
    tk::BooleanVar chk_RetractAtLayerChange_var;
    tk::IntVar scl_CoolingPerc_var;

    // Every entry of the form (the 25 ent_ members), in creation order.
    const std::vector<const tk::Widget*>& entries() const { return entries_; }

private:
    void build_pattern_config();
    void build_machine_config();
    void build_print_config();
    void build_buttons_and_k_row();
    // Records an entry of the form and returns its bound text holder.
    tk::StringVar entry_holder(const tk::Widget& entry);
    // The widgets of the form-field table: each is created under the
    // table's name and bound at once to a new value holder.
    void add_entry(tk::Widget Toplevel::*member, const tk::Widget& parent, const Placement& at);
    void add_entry(tk::Widget Toplevel::*member, const tk::Widget& parent, const Placement& at,
                   const tk::Word& font);
    void add_combobox(tk::Widget Toplevel::*member, const tk::Widget& parent, const Placement& at,
                      const tk::Word& font);
    void add_check_button(tk::Widget Toplevel::*member, const tk::Widget& parent,
                          std::string_view text, const Placement& at, const tk::Word& font);
    void add_key_filter(const tk::Widget& entry);
    // The path of the form's label named `name`, or "" when there is none.
    std::string label_path(std::string_view name) const;
    // The width the status line has for its text, in pixels.
    int status_room() const;
    // A click on the status line: its whole text in a message box, when
    // the line shows only its start.
    void show_whole_status();
    // The layout's sizes are pixels of a 96 dpi screen; these give them in
    // the screen's own pixels, so widgets grow with the fonts on a screen
    // of higher resolution. At 96 dpi they are unchanged.
    int scaled(int pixels) const;
    Extent px(int pixels) const;

    tk::Interp& tk_;
    double pixel_scale_;  // the screen's resolution over 96 dpi
    tk::Widget top_;
    tk::Widget form_area_;  // the form's 620 x 400 (at 96 dpi), above the status line
    FormFonts fonts_;
    std::vector<const tk::Widget*> entries_;
    KeyFilter key_filter_;
    tk::Command abl_command_;
    std::string status_;
    tk::Command status_click_;
    std::vector<tk::Trace> traces_;
    // The fields and settings the rule check refuses, and the refusal it
    // last showed.
    std::vector<const tk::Widget*> refused_;
    std::vector<const SettingRow*> refused_rows_;
    std::string shown_refusal_;
};

}  // namespace zelvoth
