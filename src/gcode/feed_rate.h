// The F word of a G-code line, made once per speed.
#pragma once

#include <string>
#include <string_view>

namespace zelvoth {

// Speeds are in mm/s everywhere but in the F word, which takes mm/min.
inline constexpr double seconds_per_minute = 60.0;

// The speed × 60 (mm/s to mm/min, multiplied in doubles) as round-trip
// text, never rounded: 20.0 gives "1200.0", 33.3 gives "1997.9999999999998".
void append_feed_rate_text(std::string& out, double speed);
std::string feed_rate_text(double speed);

// " F" and the feed-rate text of a speed: 20.0 gives " F1200.0". A program uses a handful of speeds
// on millions of lines, so the text is made once and copied into each line.
class FeedRate {
public:
    explicit FeedRate(double speed);
    std::string_view word() const { return word_; }

private:
    std::string word_;
};

}  // namespace zelvoth
