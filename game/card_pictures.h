#pragma once
// The card pictures the assets program drew: 48 faces and 8 backs, loaded once.

#include <QImage>

namespace zembo {

// The face of (valor, naipe); a null image when the suit is not 1..4.
const QImage& FacePicture(int valor, int naipe);

// Card-back design 1..8.
const QImage& BackPicture(int design);

}  // namespace zembo
