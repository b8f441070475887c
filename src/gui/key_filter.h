// The key filter of the measured-height entry as a Tk validate command.
// A typed or pasted "," counts as "." (the decimal separator that many
// keyboards have), under the rule of gui::validate, so "1,5" reads 1.5
// instead of losing the comma and becoming 15.
#pragma once

#include <string>
#include <string_view>

#include "tk_command.h"
#include "tk_widget.h"

namespace zelvoth {

// `inserted` with every "," turned into ".".
std::string with_decimal_points(std::string_view inserted);

class KeyFilter {
public:
    explicit KeyFilter(tk::Interp& interp);

    // Validates every edit of `entry` by key, paste or delete.
    void attach(const tk::Widget& entry) const;

private:
    tk::Command command_;
};

}  // namespace zelvoth
