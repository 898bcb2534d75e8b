#pragma once
// The 48 card faces: pip cards 2 to 9, jack, queen, king (stylised court
// figures) and ace, in the game's numbering (valor 2..13, naipe 1..4).

#include <QImage>
#include <QString>

namespace zembo::art {

// The index printed in the corners: "2".."9", "J", "Q", "K", "A".
QString CardIndexText(int valor);

// The finished 71 x 96 face of a card, corner rule applied.
QImage CardFace(int naipe, int valor);

}  // namespace zembo::art
