// The icon embedded in the program: each size decodes as the PNG it was
// drawn as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tk_fixture.h"
#include "window_icon.h"

namespace zelvoth::test {
namespace {

TEST(WindowIcon, EverySizeDecodes) {
    tk::Interp& tk = test_interp();
    std::vector<std::string> sizes;
    for (const std::string& image : gui::show_window_icon(tk)) {
        sizes.push_back(tk.call({"image", "width", image}) + "x" + tk.call({"image", "height", image}));
        tk.call({"image", "delete", image});
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"16x16", "32x32", "48x48", "128x128"}));
}

}  // namespace
}  // namespace zelvoth::test
