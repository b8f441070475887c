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
    // The factory pattern's shortest fast stretch is 28 mm; from 20 to
    // 100 mm/s and back takes 9600 / a mm.
    const struct {
        double acceleration;
        double speed_fast;
        const char* expected;
    } cases[] = {
        {0.0, 100.0, ""},  // the printer's own: not known, not marked
        {300.0, 100.0,
         "Fast speed 100 mm/s not reached at 300 mm/s\xC2\xB2: it peaks at 93.808 mm/s on the "
         "28.000 mm stretch; 342.858 mm/s\xC2\xB2 reaches it"},
        {342.86, 100.0, ""},
        {500.0, 100.0, ""},
        {300.0, 90.0, ""},  // (8100 - 400) / 300 = 25.7 mm
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.acceleration = c.acceleration;
        config.speed_fast = c.speed_fast;
        EXPECT_EQ(fast_speed_shortfall(config), c.expected)
            << c.acceleration << " " << c.speed_fast;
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
    EXPECT_NE(reasons_.back().find("peaks at 93.808 mm/s"), std::string::npos);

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
