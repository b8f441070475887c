#include "print_footprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace zelvoth {
namespace {

// The base layer reaches 9.5 line widths (3.8 mm) beyond the pattern on
// every side, and the long band marks 3 mm further to the right.
TEST(PrintOffBed, NamesTheEdgeAndTheDistance) {
    const struct {
        const char* what;
        std::function<void(SettingClass&)> change;
        std::optional<std::string> sentence;
    } cases[] = {
        {"factory", [](SettingClass&) {}, std::nullopt},
        {"base layer wider than the bed",
         [](SettingClass& c) {
             c.size = {228.0, 70.0};
         },
         "The print reaches 0.3 mm beyond the bed's left edge."},
        {"base layer deeper than the bed",
         [](SettingClass& c) {
             c.size = {140.0, 229.0};
         },
         "The print reaches 0.8 mm beyond the bed's front edge."},
        {"base layer on the bed, band marks beyond it",
         [](SettingClass& c) {
             c.bed_size = {150.0, 235.0, 250.0};
             c.band_marks = true;
         },
         "The print reaches 1.8 mm beyond the bed's right edge."},
        {"band marks asked for but not printed",
         [](SettingClass& c) {
             c.bed_size = {150.0, 235.0, 250.0};
             c.band_marks = true;
             c.size = {140.0, 19.0};
         },
         std::nullopt},
        {"Delta, the farthest corner beyond the circle",
         [](SettingClass& c) {
             c.kinematics = "Delta";
             c.size = {170.0, 150.0};
         },
         "The print reaches 1.222 mm beyond the bed's round edge."},
        {"Delta, factory", [](SettingClass& c) { c.kinematics = "Delta"; }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingClass config;
        c.change(config);
        EXPECT_EQ(print_off_bed(config), c.sentence);
    }
}

}  // namespace
}  // namespace zelvoth
