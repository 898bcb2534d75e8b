#pragma once
// Small drawing helpers shared by every picture of the game: colours, fonts by
// pixel size, the suit symbols, the card outline and its green corners,
// buttons and title bands.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace zembo::art {

// The table's felt; the card boxes cut exactly this colour out of their shape.
inline constexpr QRgb kTableGreen = 0xff158240;  // red 21, green 130, blue 64
inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;

// Suits by the game's numbering.
enum Suit { kHearts = 1, kClubs = 2, kDiamonds = 3, kSpades = 4 };
bool IsRedSuit(int naipe);

// A white card with its one-pixel dark outline whose corners are cut the way
// the table's card boxes cut them (the corner pixels are left table green).
QImage BlankCard(QColor inside = Qt::white, QColor outline = QColor(40, 40, 48));

// True for the twelve corner pixels a card box cuts away.
bool IsCardCorner(int x, int y);

// Makes a card picture obey the corner rule: 24-bit RGB, the twelve corner
// pixels exactly table green and no other pixel of that colour (such a pixel
// is moved one unit of blue away).
QImage FinishCardPicture(const QImage& drawn);

// A copy of a card picture with its green corners made transparent, for
// drawing cards onto other pictures.
QImage CardWithoutCorners(const QImage& card);

// A suit symbol filling a box of the given size centred on `centre`.
QPainterPath SuitPath(int naipe, QPointF centre, double height);
QColor SuitColour(int naipe);

// A font by family and pixel height (pictures do not depend on screen dpi).
QFont PixelFont(const QString& family, double pixels, bool bold = false, bool italic = false);

QColor Mix(const QColor& a, const QColor& b, double t);

// Deterministic generator for textures and noise (xorshift32).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next();
    double Uniform();  // in [0, 1)
    double Symmetric() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint32_t state_;
};

// Text centred in a rectangle with a soft offset shadow under it.
void DrawShadowedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& colour, const QColor& shadow, QPointF offset = {1, 1},
                      int flags = Qt::AlignCenter);

// Title text filled with a vertical gradient and a thin dark outline.
void DrawEngravedText(QPainter& p, QPointF baseline, const QString& text, const QFont& font,
                      const QColor& top, const QColor& bottom, const QColor& outline,
                      double outlineWidth = 1.0);

// The dark window style of the game's dialogs: body, frame and title band.
struct DialogStyle {
    QColor bodyTop{24, 58, 38};
    QColor bodyBottom{10, 30, 20};
    QColor bandTop{12, 70, 40};
    QColor bandBottom{6, 40, 22};
    QColor gold{214, 178, 92};
    QColor title{246, 226, 160};
};
void DrawDialogFrame(QPainter& p, const QSize& size, int bandHeight, const QString& title,
                     const DialogStyle& style, bool paintBody = true);

// A raised light push button (the windows put a black caption over it).
void DrawLightButton(QPainter& p, const QRectF& r, const QString& caption = QString());

// A rounded gold button as used on the felt.
void DrawGoldButton(QPainter& p, const QRectF& r, const QString& caption, double fontPixels);

}  // namespace zembo::art
