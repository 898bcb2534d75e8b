#pragma once
// Places on the table are kept in twips, as the game computes its moves in
// them; the screen shows them at 15 twips a pixel.

#include <cmath>

namespace zembo {

inline constexpr double kTwipsPorPixel = 15.0;

// Nearest pixel, halves to the even neighbour.
inline int Px(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPorPixel)); }

}  // namespace zembo
