// The reach check of the fast speed: its reason text, and the mark it puts
// on the fast-speed field only once an acceleration is set.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fast_speed_check.h"
#include "form_transfer.h"
#include "gui_fixture.h"

namespace zelvoth::test {
namespace {

TEST(FastSpeedShortfall, NamesThePeakAndTheAccelerationThatReaches) {
    // The factory pattern's slowest fast stretch is 28 mm from 20 mm/s into
    // a corner: a stop on Marlin, reached at (2 × 100² - 20²) / 56; on
    // Klipper 5 mm/s at half the acceleration, (2 × 100² - 20² - 5²) / 28.
    const struct {
        const char* firmware;
        double acceleration;
        double speed_fast;
        const char* expected;
    } cases[] = {
        {"Marlin", 0.0, 100.0, ""},  // the printer's own: not known, not marked
        {"Marlin", 300.0, 100.0,
         "Fast speed 100 mm/s not reached at 300 mm/s\xC2\xB2: it peaks at 92.736 mm/s on the "
         "28.000 mm stretch; 350.000 mm/s\xC2\xB2 reaches it"},
        {"Marlin", 350.0, 100.0, ""},
        {"Marlin", 300.0, 90.0, ""},  // (2 × 90² - 20²) / 56 = 282.1
        // sqrt((20² + 5² + 350 × 28) / 2)
        {"Klipper", 350.0, 100.0,
         "Fast speed 100 mm/s not reached at 350 mm/s\xC2\xB2: it peaks at 71.502 mm/s on the "
         "28.000 mm stretch; 699.108 mm/s\xC2\xB2 reaches it"},
        {"Klipper", 699.108, 100.0, ""},
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.firmware = c.firmware;
        config.acceleration = c.acceleration;
        config.speed_fast = c.speed_fast;
        EXPECT_EQ(fast_speed_shortfall(config), c.expected)
            << c.firmware << " " << c.acceleration << " " << c.speed_fast;
    }
}

TEST(FastSpeedShortfall, SettingsThatCannotTellGiveNone) {
    SettingClass short_size;
    short_size.acceleration = 300.0;
    short_size.size = {140.0};
    EXPECT_EQ(fast_speed_shortfall(short_size), "");
}

class FastSpeedMark : public FormSuite<true> {
protected:
    void prepare() override {
        form().updateUI(SettingClass());
        form().ent_FastSpeed.configure({"-foreground", ""});
        acceleration_ = 0.0;
        reasons_.clear();
        check_ = std::make_unique<FastSpeedCheck>(
            form(),
            [this]() -> std::optional<SettingClass> {
                SettingClass record;
                record.acceleration = acceleration_;
                try {
                    updatesettings(record, form());
                } catch (const FormReadError&) {
                    return std::nullopt;
                }
                return record;
            },
            [this](const std::string& reason) { reasons_.push_back(reason); });
    }
    void TearDown() override {
        check_.reset();
        FormSuite<true>::TearDown();
    }
    static std::string fast_colour() { return colour(form().ent_FastSpeed); }

    double acceleration_ = 0.0;
    std::vector<std::string> reasons_;
    std::unique_ptr<FastSpeedCheck> check_;
};

TEST_F(FastSpeedMark, WithoutAnAccelerationTheFieldIsLeftAsItIs) {
    form().ent_FastSpeed_var.set("400");
    EXPECT_EQ(fast_colour(), "");
    EXPECT_EQ(reasons_, (std::vector<std::string>{"", ""}));
}

TEST_F(FastSpeedMark, MarksWhileNotReachedAndFollowsEveryFieldOfTheReach) {
    acceleration_ = 300.0;
    check_->update();
    EXPECT_EQ(fast_colour(), "#ff0000");
    EXPECT_NE(reasons_.back().find("peaks at 92.736 mm/s"), std::string::npos);

    // Each of these fields changes the reach: less speed to gain, or longer
    // stretches to gain it on.
    const struct {
        tk::StringVar Toplevel::*field;
        const char* reaching;
    } fields[] = {
        {&Toplevel::ent_FastSpeed_var, "80"},
        {&Toplevel::ent_SlowSpeed_var, "60"},
        {&Toplevel::ent_PatternXsize_var, "200"},
    };
    for (const auto& f : fields) {
        tk::StringVar& holder = form().*f.field;
        const std::string before = holder.get();
        holder.set(f.reaching);
        EXPECT_EQ(fast_colour(), "#000000") << f.reaching;
        EXPECT_EQ(reasons_.back(), "") << f.reaching;
        holder.set(before);
        EXPECT_EQ(fast_colour(), "#ff0000") << f.reaching;
    }

    // Klipper's planner reaches less at the same acceleration.
    acceleration_ = 400.0;
    check_->update();
    EXPECT_EQ(fast_colour(), "#000000");
    form().cmb_Firmware_var.set("Klipper");
    EXPECT_EQ(fast_colour(), "#ff0000");
    form().cmb_Firmware_var.set("Marlin");
    EXPECT_EQ(fast_colour(), "#000000");
    acceleration_ = 300.0;
    check_->update();

    // A field that does not read takes the mark away until it reads again.
    form().ent_LineWidth_var.set("x");
    EXPECT_EQ(fast_colour(), "#000000");
    form().ent_LineWidth_var.set("0.4");
    EXPECT_EQ(fast_colour(), "#ff0000");

    acceleration_ = 0.0;
    check_->update();
    EXPECT_EQ(fast_colour(), "#000000");
    EXPECT_EQ(reasons_.back(), "");
}

}  // namespace
}  // namespace zelvoth::test
