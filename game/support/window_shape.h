#pragma once
// Card-shaped windows: a box takes the shape of its picture minus every pixel
// of one colour, so the table shows through the card's rounded corners.

#include <QImage>
#include <QRegion>
#include <QRgb>

class QWidget;

namespace zembo {

// The table green left out of every card picture.
inline constexpr QRgb kVerdeMesa = 0xFF158240;  // &H408215: red 21, green 130, blue 64

// The picture's rectangle minus every horizontal run of pixels of colour cor.
// A null picture gives an empty region.
QRegion GetRegiaoPic(const QImage& figura, QRgb cor);

// Gives the box the shape of its picture minus the pixels of colour cor; an
// empty region makes the box rectangular again. Pending events are handled
// before and after, as the table expects.
void AplicaRegiao(QWidget* controle, const QImage& figura, QRgb cor);

}  // namespace zembo
