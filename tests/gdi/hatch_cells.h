#pragma once
// The six hatch styles of CreateHatchBrush: their lines, as "#" in an 8 x 8
// cell counted from the DC's origin, and a name for each.

#include <string>

namespace plat::gdi::hatch {

inline constexpr const char* kCells[6] = {
    "........"
    "........"
    "........"
    "########"
    "........"
    "........"
    "........"
    "........",
    "...#...."
    "...#...."
    "...#...."
    "...#...."
    "...#...."
    "...#...."
    "...#...."
    "...#....",
    "#......."
    ".#......"
    "..#....."
    "...#...."
    "....#..."
    ".....#.."
    "......#."
    ".......#",
    ".......#"
    "......#."
    ".....#.."
    "....#..."
    "...#...."
    "..#....."
    ".#......"
    "#.......",
    "...#...."
    "...#...."
    "...#...."
    "########"
    "...#...."
    "...#...."
    "...#...."
    "...#....",
    "#......#"
    ".#....#."
    "..#..#.."
    "...##..."
    "...##..."
    "..#..#.."
    ".#....#."
    "#......#",
};

inline constexpr const char* kNames[6] = {"Horizontal",       "Vertical", "ForwardDiagonal",
                                          "BackwardDiagonal", "Cross",    "DiagonalCross"};

// "Style2_ForwardDiagonal": the style's number, as the programs pass it, and its look.
inline std::string CaseName(int style) { return "Style" + std::to_string(style) + "_" + kNames[style]; }

}  // namespace plat::gdi::hatch
