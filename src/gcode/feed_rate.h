// The F word of a G-code line, made once per speed.
#pragma once

#include <string>
#include <string_view>

namespace zelvoth {

// Speeds are in mm/s everywhere but in the F word, which takes mm/min.
inline constexpr double seconds_per_minute = 60.0;

// The speed × 60 (mm/s to mm/min, multiplied in doubles) as round-trip
// text, never rounded: 20.0 gives "1200.0", 33.3 gives "1997.9999999999998".
// Throws GcodeError naming `what` (the setting) for a feed rate a program
// cannot hold (program_numbers.h): not finite, or too small or too large to
// write without an exponent. One not above 0 is written: the reports tell
// it, and check_program_file keeps it out of a file.
void append_feed_rate_text(std::string& out, double speed, const char* what);
std::string feed_rate_text(double speed, const char* what);

// " F" and the feed-rate text of a speed: 20.0 gives " F1200.0". A program uses a handful of speeds
// on millions of lines, so the text is made once and copied into each line.
class FeedRate {
public:
    FeedRate(double speed, const char* what);
    std::string_view word() const { return word_; }

private:
    std::string word_;
};

}  // namespace zelvoth
