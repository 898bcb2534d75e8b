/*
 * Implements the shared drawing helpers: the card outline and its corner rule, suit outlines,
 * pixel-sized fonts, colour blending, a small seeded generator, and painted text, dialog frames
 * and buttons. A card picture is drawn on BlankCard or any other image and then passed through
 * FinishCardPicture, which leaves table green only in the twelve IsCardCorner pixels;
 * CardWithoutCorners relies on that to turn exactly those pixels transparent. Every painting
 * helper draws with the caller's QPainter and wraps its work in save and restore, so calls can be
 * layered in any order. DrawDialogFrame is built from PixelFont, DrawShadowedText, SuitPath and
 * Mix.
 */
#include "assets/drawing_kit.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace zembo::art {

bool IsRedSuit(int naipe) { return naipe == kHearts || naipe == kDiamonds; }

QColor SuitColour(int naipe) { return IsRedSuit(naipe) ? QColor(204, 22, 38) : QColor(22, 22, 30); }

// Measures against kCardWidth and kCardHeight rather than an image's size. For a 71 x 96 card,
// rows 0 and 95 lose x 0, 1, 69 and 70, and rows 1 and 94 lose x 0 and 70: eight plus four, twelve
// pixels.
bool IsCardCorner(int x, int y) {
    const int right = kCardWidth - 1;
    const int bottom = kCardHeight - 1;
    const bool edgeRow = (y == 0 || y == bottom);
    const bool secondRow = (y == 1 || y == bottom - 1);
    if (edgeRow) return x <= 1 || x >= right - 1;
    if (secondRow) return x == 0 || x == right;
    return false;
}

// The green fill comes first because the loop skips the corner pixels, so they keep that colour.
// The diagonal pixels at (1,1), (69,1), (1,94) and (69,94) join the edge lines around each cut
// corner, so the outline stays unbroken.
QImage BlankCard(QColor inside, QColor outline) {
    QImage card(kCardWidth, kCardHeight, QImage::Format_RGB32);
    card.fill(kTableGreen);
    const int right = kCardWidth - 1;
    const int bottom = kCardHeight - 1;
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) {
            if (IsCardCorner(x, y)) continue;
            const bool onEdge = y == 0 || y == bottom || x == 0 || x == right;
            const bool diagonal = (y == 1 || y == bottom - 1) && (x == 1 || x == right - 1);
            card.setPixel(x, y, (onEdge || diagonal ? outline : inside).rgb());
        }
    }
    return card;
}

// Example: a pixel stored as 0x00158240 becomes kTableGreen once its alpha is forced opaque, so it
// is moved to red 21, green 130, blue 65. Every other pixel only has its alpha forced to 255.
QImage FinishCardPicture(const QImage& drawn) {
    QImage card = drawn.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < card.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(card.scanLine(y));
        for (int x = 0; x < card.width(); ++x) {
            if (IsCardCorner(x, y)) {
                line[x] = kTableGreen;
            } else if ((line[x] | 0xff000000u) == kTableGreen) {
                line[x] = qRgb(qRed(kTableGreen), qGreen(kTableGreen), qBlue(kTableGreen) + 1);
            } else {
                line[x] |= 0xff000000u;
            }
        }
    }
    return card;
}

// Every pixel exactly equal to opaque table green becomes transparent, not only the corners, so
// the input should first go through FinishCardPicture.
QImage CardWithoutCorners(const QImage& card) {
    QImage out = card.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == kTableGreen) line[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}

QPainterPath SuitPath(int naipe, QPointF c, double height) {
    // Drawn in a 100 x 100 box centred on the origin, then scaled.
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    switch (naipe) {
    case kHearts:
        p.moveTo(0, 46);
        p.cubicTo(-14, 30, -50, 10, -50, -18);
        p.cubicTo(-50, -38, -37, -48, -25, -48);
        p.cubicTo(-12, -48, -3, -40, 0, -28);
        p.cubicTo(3, -40, 12, -48, 25, -48);
        p.cubicTo(37, -48, 50, -38, 50, -18);
        p.cubicTo(50, 10, 14, 30, 0, 46);
        p.closeSubpath();
        break;
    case kDiamonds:
        p.moveTo(0, -50);
        p.quadTo(14, -18, 40, 0);
        p.quadTo(14, 18, 0, 50);
        p.quadTo(-14, 18, -40, 0);
        p.quadTo(-14, -18, 0, -50);
        p.closeSubpath();
        break;
    case kSpades:
        p.moveTo(0, -50);
        p.cubicTo(-10, -32, -50, -14, -50, 12);
        p.cubicTo(-50, 30, -37, 38, -25, 38);
        p.cubicTo(-14, 38, -6, 32, -3, 24);
        p.quadTo(-5, 40, -18, 50);
        p.lineTo(18, 50);
        p.quadTo(5, 40, 3, 24);
        p.cubicTo(6, 32, 14, 38, 25, 38);
        p.cubicTo(37, 38, 50, 30, 50, 12);
        p.cubicTo(50, -14, 10, -32, 0, -50);
        p.closeSubpath();
        break;
    case kClubs:
    default:
        p.addEllipse(QPointF(0, -25), 23, 23);
        p.addEllipse(QPointF(-26, 10), 23, 23);
        p.addEllipse(QPointF(26, 10), 23, 23);
        p.addEllipse(QPointF(0, 4), 12, 12);
        p.moveTo(-4, 4);
        p.quadTo(-4, 38, -18, 50);
        p.lineTo(18, 50);
        p.quadTo(4, 38, 4, 4);
        p.closeSubpath();
        break;
    }
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(height / 100.0, height / 100.0);
    return t.map(p.simplified());
}

// The size is rounded and never less than one pixel: 0.4 rounds to 0 and becomes 1, 15.68 becomes
// 16.
QFont PixelFont(const QString& family, double pixels, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Blends each channel, alpha included, linearly: t = 0 gives a, t = 1 gives b, and t = 0.55 keeps
// 45 percent of a.
QColor Mix(const QColor& a, const QColor& b, double t) {
    const double s = 1.0 - t;
    return QColor::fromRgbF(a.redF() * s + b.redF() * t, a.greenF() * s + b.greenF() * t,
                            a.blueF() * s + b.blueF() * t, a.alphaF() * s + b.alphaF() * t);
}

// Xorshift with shifts 13, 17 and 5. A zero state would stay zero for ever, which is why the
// constructor replaces a zero seed.
std::uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and divides by 2^24, so the largest result is (2^24 - 1) / 2^24, just
// below 1.
double Rng::Uniform() { return (Next() >> 8) / double(1u << 24); }

// The shadow is drawn first so the text covers it.
void DrawShadowedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& colour, const QColor& shadow, QPointF offset, int flags) {
    p.save();
    p.setFont(font);
    p.setPen(shadow);
    p.drawText(box.translated(offset), flags, text);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

// The pen is twice outlineWidth wide because the fill then covers the inner half of the stroke,
// leaving outlineWidth showing outside the letters. Zero or a negative width draws no outline.
void DrawEngravedText(QPainter& p, QPointF baseline, const QString& text, const QFont& font,
                      const QColor& top, const QColor& bottom, const QColor& outline,
                      double outlineWidth) {
    QPainterPath path;
    path.addText(baseline, font, text);
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// The body fills only the rows below the band. The gold line takes the band's last row. The three
// rectangles are drawn with width minus one, three and five, so each one-pixel line lies one pixel
// inside the last.
void DrawDialogFrame(QPainter& p, const QSize& size, int bandHeight, const QString& title,
                     const DialogStyle& style, bool paintBody) {
    const int w = size.width();
    const int h = size.height();
    p.save();
    if (paintBody) {
        QLinearGradient body(0, bandHeight, 0, h);
        body.setColorAt(0.0, style.bodyTop);
        body.setColorAt(1.0, style.bodyBottom);
        p.fillRect(QRect(0, bandHeight, w, h - bandHeight), body);
    }
    QLinearGradient band(0, 0, 0, bandHeight);
    band.setColorAt(0.0, style.bandTop);
    band.setColorAt(1.0, style.bandBottom);
    p.fillRect(QRect(0, 0, w, bandHeight), band);
    // A faint sheen on the upper half of the band.
    p.fillRect(QRect(0, 1, w, bandHeight / 2), QColor(255, 255, 255, 18));
    p.fillRect(QRect(0, bandHeight - 1, w, 1), style.gold);

    // Frame: dark outermost line, gold line, dark inner line.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(style.gold);
    p.drawRect(1, 1, w - 3, h - 3);
    p.setPen(Mix(style.gold, Qt::black, 0.55));
    p.drawRect(2, 2, w - 5, h - 5);

    // The title with a suit symbol on each side.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Example: a band 28 pixels high gives 15.68, a 16-pixel font and symbols 9.72 high. Any band
    // height gives between 12 and 19.
    const double titlePixels = std::clamp(bandHeight * 0.56, 12.0, 19.0);
    const QFont font = PixelFont("DejaVu Serif", titlePixels, true);
    const QRectF bandRect(0, 0, w, bandHeight);
    // The bottom row is left out so the text centres above the gold line.
    DrawShadowedText(p, bandRect.adjusted(0, 0, 0, -1), title, font, style.title, QColor(0, 0, 0, 200));
    const double textWidth = QFontMetricsF(font).horizontalAdvance(title);
    const double cy = bandHeight / 2.0;
    const double pip = titlePixels * 0.62;
    p.setPen(Qt::NoPen);
    p.setBrush(style.gold);
    // Each symbol's centre sits pip * 1.4 beyond its end of the centred title: a gold spade on the
    // left, a red heart on the right.
    p.drawPath(SuitPath(kSpades, QPointF(w / 2.0 - textWidth / 2.0 - pip * 1.4, cy), pip));
    p.setBrush(QColor(220, 60, 60));
    p.drawPath(SuitPath(kHearts, QPointF(w / 2.0 + textWidth / 2.0 + pip * 1.4, cy), pip));
    p.restore();
}

// Shadow offset (1, 1.5). The face is inset half a pixel and the highlight a pixel and a half, so
// each one-pixel antialiased pen falls on whole pixels. A caption is drawn only when one is given.
void DrawLightButton(QPainter& p, const QRectF& r, const QString& caption) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Soft drop shadow, then the raised face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.translated(1, 1.5), 5, 5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(252, 250, 240));
    g.setColorAt(0.5, QColor(232, 226, 206));
    g.setColorAt(1.0, QColor(196, 186, 156));
    p.setBrush(g);
    p.setPen(QPen(QColor(92, 78, 44), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    if (!caption.isEmpty()) {
        p.setFont(PixelFont("Liberation Sans", 11, true));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, caption);
    }
    p.restore();
}

// The shadow keeps the bottom-right corner and moves its top-left one pixel right and two down, so
// it shows only below and to the right. The face gives up one pixel on those sides, and the
// caption's light shadow sits one pixel below the dark text.
void DrawGoldButton(QPainter& p, const QRectF& r, const QString& caption, double fontPixels) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(r.adjusted(1, 2, 0, 0), 5, 5);
    const QRectF face = r.adjusted(0.5, 0.5, -1.5, -1.5);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0.0, QColor(255, 240, 170));
    g.setColorAt(0.45, QColor(236, 196, 92));
    g.setColorAt(1.0, QColor(190, 134, 40));
    p.setBrush(g);
    p.setPen(QPen(QColor(98, 62, 14), 1));
    p.drawRoundedRect(face, 5, 5);
    p.setPen(QPen(QColor(255, 250, 220, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 4, 4);
    DrawShadowedText(p, face.adjusted(0, 0, 0, -1), caption, PixelFont("DejaVu Sans", fontPixels, true),
                     QColor(58, 30, 4), QColor(255, 246, 210, 160), QPointF(0, 1));
    p.restore();
}

}  // namespace zembo::art
