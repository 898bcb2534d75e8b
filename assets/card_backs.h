#pragma once
// The eight card-back designs; the number 1..8 means the same design on the
// table and in the card-back chooser.

#include <QImage>

namespace zembo::art {

inline constexpr int kBackDesignCount = 8;

// The finished 71 x 96 back of design 1..8, corner rule applied.
QImage CardBack(int design);

}  // namespace zembo::art
