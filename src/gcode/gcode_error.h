// The failure of turning a settings record into G-code.
#pragma once

#include <stdexcept>

namespace zelvoth {

// A record that cannot be turned into a program: a missing tuple item, a
// zero filament diameter, a K series that never ends, a program too large.
class GcodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zelvoth
