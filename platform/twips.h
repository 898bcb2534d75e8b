#pragma once
// The window designs give places and sizes in twips, and the table computes
// its card moves in them; the screen shows them at 15 twips a pixel.

#include <cmath>

namespace plat {

inline constexpr double kTwipsPorPixel = 15.0;

// Nearest pixel, halves to the even neighbour.
inline int Px(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPorPixel)); }

}  // namespace plat
