// The F word of a G-code line, made once per speed.
#pragma once

#include <string>
#include <string_view>

namespace zelvoth {

// " F" and the speed × 60 (mm/s to mm/min, multiplied in doubles) as
// round-trip text, never rounded: 20.0 gives " F1200.0", 33.3 gives
// " F1997.9999999999998". A program uses a handful of speeds on millions of
// lines, so the text is made once and copied into each line.
class FeedRate {
public:
    explicit FeedRate(double speed);
    std::string_view word() const { return word_; }

private:
    std::string word_;
};

}  // namespace zelvoth
