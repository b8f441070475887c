// Colours of the form.
#pragma once

namespace zelvoth::colour {

inline constexpr const char* kBackground = "#d9d9d9";
inline constexpr const char* kActiveBackground = "#ececec";
inline constexpr const char* kText = "#000000";
inline constexpr const char* kDisabledText = "#a3a3a3";
inline constexpr const char* kHighlight = "black";

// Verdicts of the live checks.
inline constexpr const char* kValid = "#000000";
inline constexpr const char* kInvalid = "#ff0000";
inline constexpr const char* kKResult = "#007c00";
// A hint where a result will show once there is something to work on.
inline constexpr const char* kHint = "#5f5f5f";

// The foreground of a checked field or label.
inline constexpr const char* verdict(bool valid) {
    return valid ? kValid : kInvalid;
}

}  // namespace zelvoth::colour
