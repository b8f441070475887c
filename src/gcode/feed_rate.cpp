/*
 * Builds the F word's text from mm/s speeds, turned into mm/min and written as round-trip digits
 * by the program number writer.
 */
#include "feed_rate.h"

#include "program_numbers.h"

namespace zelvoth {

void append_feed_rate_text(std::string& out, double speed, const char* what) {
    append_program_roundtrip(out, speed * seconds_per_minute, what);
}

std::string feed_rate_text(double speed, const char* what) {
    std::string text;
    append_feed_rate_text(text, speed, what);
    return text;
}

// word_ starts as " F", so the appended digits complete the word.
FeedRate::FeedRate(double speed, const char* what) : word_(" F") {
    append_feed_rate_text(word_, speed, what);
}

}  // namespace zelvoth
