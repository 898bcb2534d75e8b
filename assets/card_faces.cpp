#include "assets/card_faces.h"

#include "assets/drawing_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <utility>
#include <vector>

namespace zembo::art {
namespace {

constexpr double kMidX = kCardWidth / 2.0;   // 35.5
constexpr double kMidY = kCardHeight / 2.0;  // 48
constexpr double kPipHeight = 13.0;

// A card is symmetric under a half turn; this maps a point of the upper half
// to its twin of the lower half.
QPointF Turned(QPointF p) { return {kCardWidth - p.x(), kCardHeight - p.y()}; }

void FillPip(QPainter& p, int naipe, QPointF centre, double height, bool upsideDown) {
    QPainterPath path = SuitPath(naipe, QPointF(0, 0), height);
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (upsideDown) t.rotate(180);
    path = t.map(path);
    const QColor base = SuitColour(naipe);
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, Mix(base, Qt::white, IsRedSuit(naipe) ? 0.18 : 0.22));
    g.setColorAt(1.0, Mix(base, Qt::black, 0.12));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

// Pip places of the upper half (y < middle), the middle row, for each value;
// the lower half repeats the upper half turned.
struct PipLayout {
    std::vector<QPointF> upper;   // mirrored into the lower half, upside down
    std::vector<QPointF> middle;  // upright, on the middle line or as given
};

PipLayout LayoutFor(int valor) {
    const double left = 21.0, centre = kMidX, right = kCardWidth - 21.0;
    const double top = 18.0;
    const double bottom = kCardHeight - top;
    const double third = top + (bottom - top) / 3.0;
    PipLayout l;
    switch (valor) {
    case 2: l.upper = {{centre, top}}; break;
    case 3: l.upper = {{centre, top}}; l.middle = {{centre, kMidY}}; break;
    case 4: l.upper = {{left, top}, {right, top}}; break;
    case 5: l.upper = {{left, top}, {right, top}}; l.middle = {{centre, kMidY}}; break;
    case 6: l.upper = {{left, top}, {right, top}}; l.middle = {{left, kMidY}, {right, kMidY}}; break;
    case 7:
        l.upper = {{left, top}, {right, top}};
        l.middle = {{left, kMidY}, {right, kMidY}, {centre, (top + kMidY) / 2.0}};
        break;
    case 8:
        l.upper = {{left, top}, {right, top}, {centre, (top + kMidY) / 2.0}};
        l.middle = {{left, kMidY}, {right, kMidY}};
        break;
    case 9:
        l.upper = {{left, top}, {right, top}, {left, third}, {right, third}};
        l.middle = {{centre, kMidY}};
        break;
    default: break;
    }
    return l;
}

void DrawPips(QPainter& p, int naipe, int valor) {
    const PipLayout l = LayoutFor(valor);
    for (const QPointF& c : l.upper) {
        FillPip(p, naipe, c, kPipHeight, false);
        FillPip(p, naipe, Turned(c), kPipHeight, true);
    }
    for (const QPointF& c : l.middle) FillPip(p, naipe, c, kPipHeight, false);
}

void DrawAce(QPainter& p, int naipe) {
    const double h = naipe == kSpades ? 40.0 : 34.0;
    const QPointF c(kMidX, kMidY);
    if (naipe == kSpades) {
        // The ace of spades traditionally carries an ornament: a ring around it.
        p.setPen(QPen(QColor(22, 22, 30), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 26.5, 26.5);
        p.setPen(QPen(QColor(22, 22, 30, 110), 0.8));
        p.drawEllipse(c, 24.0, 24.0);
    }
    FillPip(p, naipe, c, h, false);
    // A fine light inner line gives the big pip some relief.
    QPainterPath inner = SuitPath(naipe, c, h * 0.72);
    p.setPen(QPen(QColor(255, 255, 255, naipe == kSpades ? 150 : 120), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
}

// --- Court figures ---------------------------------------------------------

struct CourtColours {
    QColor robe;
    QColor panel;
    QColor trim;
    QColor hair;
};

CourtColours ColoursFor(int naipe, int valor) {
    const QColor red(196, 34, 42), blue(38, 72, 162), gold(232, 182, 48), green(34, 120, 78);
    const QColor black(36, 36, 44), purple(112, 52, 136);
    const QColor brown(120, 70, 30), blond(220, 170, 66), silver(214, 214, 208), dark(58, 38, 26),
        auburn(166, 72, 34);
    // Hair by suit (hearts, clubs, diamonds, spades) for the jack, queen, king.
    const QColor hair[3][4] = {{blond, brown, dark, auburn},
                               {blond, dark, auburn, brown},
                               {brown, silver, blond, dark}};
    CourtColours c;
    c.trim = gold;
    switch (naipe) {
    case kHearts: c.robe = red; c.panel = blue; break;
    case kClubs: c.robe = blue; c.panel = green; break;
    case kDiamonds: c.robe = purple; c.panel = red; break;
    default: c.robe = black; c.panel = red; break;
    }
    if (valor == 11) std::swap(c.robe, c.panel);  // the queen wears the other colour
    c.hair = hair[valor - 10][naipe - 1];
    return c;
}

const QColor kSkin(250, 220, 184);
const QColor kInk(40, 32, 30);

// The upper half of a court card inside the frame; the lower half is this
// one turned, as on real cards.
void DrawCourtHalf(QPainter& p, int naipe, int valor) {
    const CourtColours col = ColoursFor(naipe, valor);
    const double cx = 35.0;
    const QPen ink(kInk, 0.7);

    // Long hair of the queen falls behind the shoulders.
    if (valor == 11) {
        QPainterPath hair;
        hair.moveTo(cx - 7.5, 30);
        hair.cubicTo(cx - 9.5, 20, cx - 6, 16, cx, 16.5);
        hair.cubicTo(cx + 6, 16, cx + 9.5, 20, cx + 7.5, 30);
        hair.lineTo(cx + 8, 36);
        hair.lineTo(cx - 8, 36);
        hair.closeSubpath();
        p.setPen(ink);
        p.setBrush(col.hair);
        p.drawPath(hair);
    }

    // Robe with rounded shoulders, running down to the middle line.
    QPainterPath robe;
    robe.moveTo(16.5, 48.5);
    robe.lineTo(18.5, 39);
    robe.quadTo(20.5, 33.5, 28, 32.5);
    robe.lineTo(42, 32.5);
    robe.quadTo(49.5, 33.5, 51.5, 39);
    robe.lineTo(53.5, 48.5);
    robe.closeSubpath();
    p.setPen(ink);
    p.setBrush(col.robe);
    p.drawPath(robe);

    // Stripes of the sleeves, in the trim colour.
    p.setPen(QPen(col.trim, 1.1));
    p.drawLine(QPointF(20.5, 41), QPointF(26, 40));
    p.drawLine(QPointF(19.8, 44.5), QPointF(26, 43.5));
    p.drawLine(QPointF(49.5, 41), QPointF(44, 40));
    p.drawLine(QPointF(50.2, 44.5), QPointF(44, 43.5));

    // The front panel, a V from the collar to the middle line.
    QPainterPath panel;
    panel.moveTo(28.5, 33);
    panel.lineTo(41.5, 33);
    panel.lineTo(38.5, 48.5);
    panel.lineTo(31.5, 48.5);
    panel.closeSubpath();
    p.setPen(ink);
    p.setBrush(col.panel);
    p.drawPath(panel);
    // Buttons or jewels down the panel.
    p.setPen(Qt::NoPen);
    p.setBrush(col.trim);
    for (double y : {37.0, 41.0, 45.0}) p.drawEllipse(QPointF(cx, y), 1.1, 1.1);

    // Collar: ermine for the king, lace for the queen, a plain band for the jack.
    QPainterPath collar;
    collar.moveTo(26, 32.8);
    collar.quadTo(cx, 37.5, 44, 32.8);
    collar.quadTo(cx, 34.5, 26, 32.8);
    p.setPen(QPen(kInk, 0.5));
    p.setBrush(valor == 10 ? col.trim : QColor(250, 250, 246));
    p.drawPath(collar);
    if (valor == 12) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (double x : {29.5, 33.0, 37.0, 40.5}) p.drawEllipse(QPointF(x, 34.2 + (x > 31 && x < 39 ? 0.8 : 0)), 0.55, 0.8);
    }

    // Neck and head.
    p.setPen(Qt::NoPen);
    p.setBrush(kSkin);
    p.drawRect(QRectF(cx - 2, 28, 4, 5));
    p.setPen(ink);
    p.drawEllipse(QPointF(cx, 24.5), 5.2, 6.0);

    // Hair framing the face (king and jack), the king's beard.
    p.setBrush(col.hair);
    if (valor != 11) {
        QPainterPath hair;
        hair.moveTo(cx - 5.4, 27);
        hair.cubicTo(cx - 6.4, 21, cx - 4, 18, cx, 18);
        hair.cubicTo(cx + 4, 18, cx + 6.4, 21, cx + 5.4, 27);
        hair.lineTo(cx + 4.6, 22.5);
        hair.quadTo(cx, 20.8, cx - 4.6, 22.5);
        hair.closeSubpath();
        p.drawPath(hair);
    }
    if (valor == 12) {
        QPainterPath beard;
        beard.moveTo(cx - 4.8, 25.5);
        beard.quadTo(cx - 4, 32.5, cx, 33.2);
        beard.quadTo(cx + 4, 32.5, cx + 4.8, 25.5);
        beard.quadTo(cx, 29.5, cx - 4.8, 25.5);
        p.drawPath(beard);
        // Moustache.
        p.setPen(QPen(col.hair.darker(130), 0.9));
        p.drawLine(QPointF(cx - 2.4, 27.6), QPointF(cx + 2.4, 27.6));
    }

    // Face: eyes and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(cx - 2.0, 24.0), 0.65, 0.75);
    p.drawEllipse(QPointF(cx + 2.0, 24.0), 0.65, 0.75);
    p.setPen(QPen(QColor(190, 60, 60), 0.8));
    if (valor != 12) p.drawLine(QPointF(cx - 1.2, 27.6), QPointF(cx + 1.2, 27.6));

    // Headwear.
    if (valor == 12) {
        QPainterPath crown;
        crown.moveTo(cx - 6, 19.5);
        crown.lineTo(cx - 6.5, 13.5);
        crown.lineTo(cx - 3.5, 16.5);
        crown.lineTo(cx, 12);
        crown.lineTo(cx + 3.5, 16.5);
        crown.lineTo(cx + 6.5, 13.5);
        crown.lineTo(cx + 6, 19.5);
        crown.closeSubpath();
        p.setPen(QPen(kInk, 0.6));
        p.setBrush(col.trim);
        p.drawPath(crown);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 40));
        p.drawEllipse(QPointF(cx, 17.3), 1.1, 1.1);
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QPointF(cx - 3.8, 18.1), 0.8, 0.8);
        p.drawEllipse(QPointF(cx + 3.8, 18.1), 0.8, 0.8);
    } else if (valor == 11) {
        QPainterPath tiara;
        tiara.moveTo(cx - 5.5, 19.2);
        tiara.quadTo(cx, 15.8, cx + 5.5, 19.2);
        tiara.lineTo(cx + 4, 16.2);
        tiara.lineTo(cx + 2, 17.0);
        tiara.lineTo(cx, 13.8);
        tiara.lineTo(cx - 2, 17.0);
        tiara.lineTo(cx - 4, 16.2);
        tiara.closeSubpath();
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(col.trim);
        p.drawPath(tiara);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 40, 70));
        p.drawEllipse(QPointF(cx, 16.3), 0.9, 0.9);
    } else {
        // A beret with a feather.
        QPainterPath cap;
        cap.moveTo(cx - 7.5, 20.0);
        cap.cubicTo(cx - 7, 14.5, cx + 7, 13.5, cx + 7.5, 19.5);
        cap.quadTo(cx, 17.5, cx - 7.5, 20.0);
        p.setPen(QPen(kInk, 0.6));
        p.setBrush(col.panel);
        p.drawPath(cap);
        p.setPen(QPen(col.trim, 1.0));
        p.drawLine(QPointF(cx - 6.5, 19.3), QPointF(cx + 6.5, 18.8));
        QPainterPath feather;
        feather.moveTo(cx + 4, 16);
        feather.cubicTo(cx + 8, 12, cx + 12, 12.5, cx + 14, 14);
        feather.cubicTo(cx + 11, 14.5, cx + 8, 15.5, cx + 5, 17);
        feather.closeSubpath();
        p.setPen(QPen(kInk, 0.4));
        p.setBrush(QColor(250, 250, 240));
        p.drawPath(feather);
    }

    // What each figure holds, on its right: the king a sceptre, the queen a
    // flower, the jack a halberd.
    if (valor == 12) {
        p.setPen(QPen(QColor(150, 108, 24), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(47.5, 20), QPointF(47.5, 40));
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(col.trim);
        p.drawEllipse(QPointF(47.5, 18.5), 2.2, 2.2);
        p.setPen(QPen(col.trim, 1.0));
        p.drawLine(QPointF(45.5, 23), QPointF(49.5, 23));
    } else if (valor == 11) {
        p.setPen(QPen(QColor(40, 110, 50), 1.0));
        p.drawLine(QPointF(46.5, 25), QPointF(45.5, 37));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 140, 60));
        p.drawEllipse(QPointF(44.2, 30.5), 1.8, 1.0);
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(QColor(220, 40, 70));
        for (int k = 0; k < 5; ++k) {
            const double a = k * 72.0 * 3.14159265 / 180.0;
            p.drawEllipse(QPointF(46.5 + 1.9 * std::sin(a), 22.5 - 1.9 * std::cos(a)), 1.5, 1.5);
        }
        p.setBrush(col.trim);
        p.drawEllipse(QPointF(46.5, 22.5), 1.0, 1.0);
    } else {
        p.setPen(QPen(QColor(120, 80, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(48, 17), QPointF(48, 42));
        QPainterPath blade;
        blade.moveTo(48, 13);
        blade.lineTo(50.5, 18.5);
        blade.quadTo(52.5, 21, 50, 24);
        blade.lineTo(48, 22);
        blade.lineTo(46, 19.5);
        blade.closeSubpath();
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(QColor(214, 218, 226));
        p.drawPath(blade);
    }

    // The suit of the card beside the head.
    FillPip(p, naipe, QPointF(20.5, 18.5), 8.0, false);
}

void DrawCourt(QPainter& p, QImage& card, int naipe, int valor) {
    const QRectF frame(14.5, 11.5, 42, 73);
    // Cream ground inside a fine frame line.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(253, 249, 236));
    p.drawRect(frame);

    QImage half(card.size(), QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    {
        QPainter hp(&half);
        hp.setRenderHint(QPainter::Antialiasing);
        hp.setClipRect(QRectF(frame.left(), frame.top(), frame.width(), kMidY - frame.top()));
        DrawCourtHalf(hp, naipe, valor);
    }
    p.drawImage(0, 0, half);
    p.drawImage(0, 0, half.mirrored(true, true));

    const QColor frameColour = IsRedSuit(naipe) ? QColor(170, 40, 48) : QColor(40, 54, 110);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(frameColour);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(14, 11, 42, 73));
    // The dividing line between the two halves, slightly lighter.
    p.setPen(Mix(frameColour, Qt::white, 0.35));
    p.drawLine(15, 47, 55, 47);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The index in the top-left corner; the caller turns it into the bottom-right.
void DrawIndex(QPainter& p, int naipe, int valor) {
    const QString text = CardIndexText(valor);
    p.setFont(PixelFont("DejaVu Sans Condensed", 13, true));
    p.setPen(SuitColour(naipe));
    p.drawText(QRectF(1, 2, 13, 14), Qt::AlignHCenter | Qt::AlignTop, text);
    FillPip(p, naipe, QPointF(7.5, 21.5), 8.5, false);
}

}  // namespace

QString CardIndexText(int valor) {
    switch (valor) {
    case 10: return QStringLiteral("J");
    case 11: return QStringLiteral("Q");
    case 12: return QStringLiteral("K");
    case 13: return QStringLiteral("A");
    default: return QString::number(valor);
    }
}

QImage CardFace(int naipe, int valor) {
    QImage card = BlankCard();
    {
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(QRect(1, 1, kCardWidth - 2, kCardHeight - 2));
        if (valor >= 2 && valor <= 9) DrawPips(p, naipe, valor);
        else if (valor == 13) DrawAce(p, naipe);
        else DrawCourt(p, card, naipe, valor);

        QImage index(card.size(), QImage::Format_ARGB32_Premultiplied);
        index.fill(Qt::transparent);
        {
            QPainter ip(&index);
            ip.setRenderHint(QPainter::Antialiasing);
            ip.setRenderHint(QPainter::TextAntialiasing);
            DrawIndex(ip, naipe, valor);
        }
        p.drawImage(0, 0, index);
        p.drawImage(0, 0, index.mirrored(true, true));
    }
    return FinishCardPicture(card);
}

}  // namespace zembo::art
