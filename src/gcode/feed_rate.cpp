#include "feed_rate.h"

#include "value_text.h"

namespace zelvoth {

FeedRate::FeedRate(double speed) : word_(" F") {
    append_roundtrip_text(word_, speed * 60);
}

}  // namespace zelvoth
