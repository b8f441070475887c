// A cube standing on the origin, as the ASCII STL a slicer takes: the model
// the tests that run a real slicer slice.
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace zelvoth::test {

// Writes a cube of `size` mm (a whole number) to `path`.
inline void write_cube(const std::string& path, int size) {
    const std::string n = std::to_string(size);
    const std::string corner[2][2][2] = {
        {{"0 0 0", "0 0 " + n}, {"0 " + n + " 0", "0 " + n + " " + n}},
        {{n + " 0 0", n + " 0 " + n}, {n + " " + n + " 0", n + " " + n + " " + n}}};
    // Two triangles for each face, by the corners' x, y and z indices.
    const int faces[12][3][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{0, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {{0, 0, 0}, {1, 0, 1}, {0, 0, 1}},
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}}, {{0, 1, 0}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}, {{0, 0, 0}, {0, 1, 1}, {0, 1, 0}},
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}}};
    std::string stl = "solid cube\n";
    for (const auto& face : faces) {
        stl += " facet normal 0 0 0\n  outer loop\n";
        for (const auto& at : face) {
            stl += "   vertex " + corner[at[0]][at[1]][at[2]] + "\n";
        }
        stl += "  endloop\n endfacet\n";
    }
    write_file(path, stl + "endsolid cube\n");
}

}  // namespace zelvoth::test
