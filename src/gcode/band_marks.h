// Band marks: short spurs standing out from the wall at the first layers of
// every K level, longer at every fifth level, so that the printed wall shows
// where each level starts and counting the marks from the bottom gives the
// level's number. The generator prints them and the preview draws them from
// these rules.
#pragma once

#include <cstdint>
#include <optional>

#include "position.h"
#include "settings.h"

namespace zelvoth {

inline constexpr double band_mark_length = 3.0;       // mm, at every K level
inline constexpr double band_mark_long_length = 6.0;  // mm, at every fifth level
inline constexpr std::uint64_t band_mark_long_every = 5;
inline constexpr std::uint64_t band_mark_most_layers = 2;
// The least room, in mm, between a mark's bead and the nearest corner or
// speed change of the wall: their bulges and flow steps stay this far from
// the mark's blob where it joins the wall.
inline constexpr double band_mark_least_clearance = 5.0;

// Where the marks stand: on the outer face of the wall's outermost perimeter,
// in the middle of the lower half of its right side. That stretch is printed
// slow from the bottom-right corner up to the speed change at mid-height, so
// the mark is as far from both as the stretch allows, and far from the seam
// in the middle of the top edge.
struct BandMarkSite {
    Corner root;       // on the outer face: the perimeter's line plus half a line width
    double clearance;  // from a mark's bead to that corner and to that speed change, mm
    bool positive;     // the perimeter's sizes and the line width are above 0
    bool room() const { return positive && clearance >= band_mark_least_clearance; }
};

// The site of the record's wall, whether band_marks is on or not. Reads
// size, def_line_width, double_perimeter and the bed centre.
BandMarkSite band_mark_site(const SettingClass& config);

// One mark: a single extruding line, one line width wide, from the face
// outward at right angles to it.
struct BandMark {
    Corner from;
    Corner to;
    double length;
    bool long_mark;
};

class BandMarks {
public:
    // Reads nothing but band_marks and layers_per_k when band_marks is off.
    explicit BandMarks(const SettingClass& config);

    // Pattern layers marked at the start of each K level: 2, or 1 when a
    // level has fewer than 4 layers, so a level keeps at least as many
    // unmarked layers as marked ones (with one layer per level every layer
    // is marked and only the long marks stand out). 0 when band_marks is
    // off, levels have no layers or the site has no room.
    std::uint64_t layers() const { return layers_; }
    const BandMarkSite& site() const { return site_; }

    // The mark on pattern layer `layer` (from 0) of K level `level` (from 1),
    // or nullopt when that layer has none.
    std::optional<BandMark> at(std::uint64_t level, std::uint64_t layer) const;

private:
    BandMarkSite site_{};
    std::uint64_t layers_ = 0;
};

}  // namespace zelvoth
