// What the status line below the form says after each action.
#pragma once

#include <string>
#include <vector>

#include "k_handback.h"
#include "program_figures.h"
#include "settings.h"

namespace zelvoth::app {

// "Wrote KF_0.0-0.2-0.01_H210-B60.gcode in /home/ann/Documents/Zelvoth:
// 3,104 lines, 48 min, 9.6 g", the figures of the program written; without
// them (nullptr) only the file and its folder.
std::string wrote_program_status(const std::string& path, const ProgramFigures* figures,
                                 const SettingClass& config);

// "Wrote petg preview.svg in /home/ann".
std::string wrote_file_status(const std::string& path);

// "Wrote K 0.045 into printer.cfg in /home/ann/printer_data/config; the
// file before is kept as printer.cfg.bak", for each file written.
std::string wrote_k_status(const std::string& k, const std::vector<WrittenFile>& written);

// "Saved petg.cfg".
std::string saved_status(const std::string& path);

// "Opened pla.cfg", then each warning the read of the settings file at
// `path` wrote to `notes` (one a line, each starting with the path, which
// the status has already named).
std::string opened_status(const std::string& path, const std::string& notes);

// A refused command: `words` ("Nothing written"), then why, its lines
// joined by "; ": "Nothing written: Slow speed: \".\" is not a number".
std::string refused_status(const std::string& words, const std::string& why);

// A change the form or the record holds until the next save:
// "Band marks on; not saved yet".
std::string unsaved_status(const std::string& change);

// "Applied 7 settings from petg.ini", the import's rows put into the form.
std::string applied_status(std::size_t settings, const std::string& path);

// "Acceleration 3000 mm/s²", or "Acceleration: the printer's own" for 0.
std::string acceleration_status(double acceleration);

// "K series around K 0.05: 0.03 to 0.07 by 0.002", after a refine.
std::string refined_status(double k, const SettingClass& config);

// The warnings alone, as opened_status gives them: "" when there are none.
std::string read_warnings(const std::string& path, const std::string& notes);

}  // namespace zelvoth::app
