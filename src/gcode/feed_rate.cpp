#include "feed_rate.h"

#include "value_text.h"

namespace zelvoth {

void append_feed_rate_text(std::string& out, double speed) {
    append_roundtrip_text(out, speed * seconds_per_minute);
}

std::string feed_rate_text(double speed) {
    std::string text;
    append_feed_rate_text(text, speed);
    return text;
}

FeedRate::FeedRate(double speed) : word_(" F") {
    append_feed_rate_text(word_, speed);
}

}  // namespace zelvoth
