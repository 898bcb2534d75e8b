#pragma once
// The three mouse pointers, 32 x 32 with transparency; their hot spots are in
// assets/names.h.

#include <QImage>

namespace zembo::art {

QImage PointingHandCursor();  // over the menu zones, the links and the card-back designs
QImage OpenHandCursor();      // over the stock and the led card, ready to take
QImage ClosedHandCursor();    // while the button is pressed there

}  // namespace zembo::art
