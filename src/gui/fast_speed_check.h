// The reach check of the fast speed in the window. With an acceleration
// set, a fast speed that a fast stretch of the pattern does not reach
// turns the fast-speed field red, as a pattern that does not fit turns its
// size red, and the reason goes where the user can read it. Without an
// acceleration the field is left as it is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings.h"
#include "tk_var.h"

namespace zelvoth {

class Toplevel;

// Why the fast speed of `config` is not reached at its acceleration by the
// firmware's planner (fast_speed_reach.h), e.g. "Fast speed 100 mm/s not
// reached at 300 mm/s²: it peaks at 66.427 mm/s on the 28.000 mm stretch;
// 699.108 mm/s² reaches it", or "" when it is reached, no acceleration is
// set, or the settings cannot tell.
std::string fast_speed_shortfall(const SettingClass& config);

class FastSpeedCheck {
public:
    // `record` gives the settings the form holds now (the extras included),
    // or nothing while a field does not read; `show_reason` gets the
    // shortfall, or "" when there is none. Checks at once, and again at
    // every write of a field the reach depends on.
    FastSpeedCheck(Toplevel& form, std::function<std::optional<SettingClass>()> record,
                   std::function<void(const std::string&)> show_reason);
    FastSpeedCheck(const FastSpeedCheck&) = delete;
    FastSpeedCheck& operator=(const FastSpeedCheck&) = delete;

    // Checks again, e.g. after the acceleration changed.
    void update();

private:
    Toplevel& form_;
    std::function<std::optional<SettingClass>()> record_;
    std::function<void(const std::string&)> show_reason_;
    bool marked_ = false;  // the field was coloured by this check
    std::vector<tk::Trace> traces_;
};

}  // namespace zelvoth
