#include "print_footprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace zelvoth {
namespace {

// The base layer reaches 9.5 line widths (3.8 mm) beyond the pattern on
// every side, and the long band marks 3 mm further to the right. Every move
// counts, printing or not, and the highest one against bed Z.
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
         "The print reaches 0.3 mm beyond the bed's left edge (bed_size X 235 mm)."},
        {"base layer deeper than the bed",
         [](SettingClass& c) {
             c.size = {140.0, 229.0};
         },
         "The print reaches 0.8 mm beyond the bed's front edge (bed_size Y 235 mm)."},
        {"base layer on the bed, band marks beyond it",
         [](SettingClass& c) {
             c.bed_size = {150.0, 235.0, 250.0};
             c.band_marks = true;
         },
         "The print reaches 1.8 mm beyond the bed's right edge (bed_size X 150 mm)."},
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
         "The print reaches 1.222 mm beyond the bed's round edge (bed_size X 235 mm across)."},
        {"Delta, factory", [](SettingClass& c) { c.kinematics = "Delta"; }, std::nullopt},
        {"a base layer that extrudes nothing still moves beyond the bed",
         [](SettingClass& c) {
             c.def_layer = 0.0;
             c.size = {250.0, 70.0};
         },
         "The print reaches 11.3 mm beyond the bed's left edge (bed_size X 235 mm)."},
        // 21 levels of 5 layers of 0.2 mm on the base layer, and the lift of
        // 5 mm at the end.
        {"a wall taller than the bed",
         [](SettingClass& c) {
             c.bed_size = {235.0, 235.0, 10.0};
         },
         "The print reaches 16.2 mm above the bed's height (bed_size Z 10 mm): its highest move "
         "goes to Z 26.2 mm."},
        {"the highest move just at bed Z",
         [](SettingClass& c) {
             c.bed_size = {235.0, 235.0, 26.2};
         },
         std::nullopt},
        {"z_offset lifts the wall above the bed", [](SettingClass& c) { c.z_offset = 1e16; },
         "The print reaches 9999999999999778 mm above the bed's height (bed_size Z 250 mm): its "
         "highest move goes to Z 10000000000000028 mm."},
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
