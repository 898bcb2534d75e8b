/*
 * Paints the eight card-back designs into a blank card picture. CardBack creates the card, clips a
 * painter to the rounded printed area kArea and calls one painter function chosen by the design
 * number. Each of these functions fills the whole area, and most end with InnerFrame, which
 * strokes a rounded line a fixed inset from the clip edge. Patterns may run past kArea because the
 * clip trims them, which is why many loops start before the area's top-left corner and run past
 * its bottom-right corner. The painter is closed before FinishCardPicture receives the image.
 */
#include "assets/card_backs.h"

#include "assets/drawing_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace zembo::art {
namespace {

constexpr double kPi = 3.14159265358979;

// The printed area inside the white margin.
const QRectF kArea(4, 4, kCardWidth - 8, kCardHeight - 8);

// The rectangle shrinks by the inset plus half the pen width because a stroke is centred on its
// path; with inset 2 and width 1.2 it shrinks by 2.6, so the line covers 2.0 to 3.2 inside the
// area's edge.
void InnerFrame(QPainter& p, const QColor& colour, double inset, double width = 1.0) {
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    const double a = inset + width / 2.0;
    p.drawRoundedRect(kArea.adjusted(a, a, -a, -a), 2.5, 2.5);
}

// 1: red with a white lattice, the classic casino back.
void RedLattice(QPainter& p) {
    p.fillRect(kArea, QColor(178, 30, 42));
    p.setPen(QPen(QColor(255, 236, 236, 170), 0.9));
    const double step = 7.0;
    // d is the top x offset of each diagonal, and each line shifts by the area's height across its
    // height, so the lines run at 45°; d runs from -height to width + height so that every line
    // crossing any part of the area is drawn, in both the falling and the rising direction.
    for (double d = -kArea.height(); d < kArea.width() + kArea.height(); d += step) {
        p.drawLine(QPointF(kArea.left() + d, kArea.top()), QPointF(kArea.left() + d - kArea.height(), kArea.bottom()));
        p.drawLine(QPointF(kArea.left() + d, kArea.top()), QPointF(kArea.left() + d + kArea.height(), kArea.bottom()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 230));
    // Dots sit every 7 units; row is 0 on the first line (3.5 / 7 rounds down) and 1 on the next
    // (10.5 / 7), and odd rows shift by half a step, so the dots form a staggered grid.
    for (double y = kArea.top() + 3.5; y < kArea.bottom(); y += step) {
        const int row = static_cast<int>((y - kArea.top()) / step);
        for (double x = kArea.left() + (row % 2 ? 3.5 : 0.0); x < kArea.right() + 1; x += step)
            p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    }
    InnerFrame(p, QColor(255, 255, 255), 2.0, 1.2);
}

// 2: blue checks of small diamonds with an oval medallion.
void BlueMedallion(QPainter& p) {
    p.fillRect(kArea, QColor(30, 66, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(76, 124, 206));
    // Diamonds 4.8 wide sit on a 6-unit grid with odd rows shifted by 3 so they interlock; the
    // bounds run 4 past the bottom and right so partly clipped diamonds still fill the edges.
    for (double y = kArea.top(); y < kArea.bottom() + 4; y += 6) {
        const int row = static_cast<int>((y - kArea.top()) / 6);
        for (double x = kArea.left() + (row % 2 ? 3 : 0); x < kArea.right() + 4; x += 6) {
            QPolygonF d{{x, y - 2.4}, {x + 2.4, y}, {x, y + 2.4}, {x - 2.4, y}};
            p.drawPolygon(d);
        }
    }
    const QPointF c = kArea.center();
    // Past radius 20 the gradient keeps its end colour, so the upper and lower tips of the 17 x 24
    // oval stay the paler blue.
    QRadialGradient g(c, 20);
    g.setColorAt(0.0, QColor(250, 252, 255));
    g.setColorAt(1.0, QColor(206, 222, 248));
    p.setBrush(g);
    p.setPen(QPen(QColor(240, 206, 96), 1.6));
    p.drawEllipse(c, 17, 24);
    // A thinner navy ring sits 2.5 inside the gold rim; the brush is cleared first so the ring
    // does not repaint the medallion.
    p.setPen(QPen(QColor(30, 66, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 14.5, 21.5);
    // The four suits in a cross inside the medallion.
    const double s = 9.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 90));
    // Spades and clubs go 8.5 above and below the centre in navy, hearts and diamonds 6.5 left and
    // right in red; the heart is drawn at 0.9 of the size.
    p.drawPath(SuitPath(kSpades, c + QPointF(0, -8.5), s));
    p.drawPath(SuitPath(kClubs, c + QPointF(0, 8.5), s));
    p.setBrush(QColor(200, 30, 44));
    p.drawPath(SuitPath(kHearts, c + QPointF(-6.5, 0), s * 0.9));
    p.drawPath(SuitPath(kDiamonds, c + QPointF(6.5, 0), s));
    InnerFrame(p, QColor(240, 206, 96), 2.0, 1.0);
}

// 3: teal waves.
void TealWaves(QPainter& p) {
    QLinearGradient g(kArea.topLeft(), kArea.bottomLeft());
    g.setColorAt(0.0, QColor(0, 124, 140));
    g.setColorAt(1.0, QColor(0, 86, 110));
    p.fillRect(kArea, g);
    int row = 0;
    // Rows are 4.5 apart; phase alternates between 0 and π, so neighbouring waves are mirror
    // images, each with amplitude 1.6 and wavelength 11 units.
    for (double y = kArea.top() + 2; y < kArea.bottom() + 4; y += 4.5, ++row) {
        QPainterPath wave;
        const double phase = (row % 2) * kPi;
        wave.moveTo(kArea.left() - 2, y + 1.6 * std::sin(phase));
        // The path is built in 1-unit steps from 2 units before the left edge to 2 past the right
        // edge, so the clipped ends leave no gap.
        for (double x = kArea.left() - 2; x <= kArea.right() + 2; x += 1.0)
            wave.lineTo(x, y + 1.6 * std::sin((x - kArea.left()) * 2 * kPi / 11.0 + phase));
        p.setPen(QPen(row % 2 ? QColor(140, 226, 232, 200) : QColor(222, 250, 250, 220), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    InnerFrame(p, QColor(230, 252, 252), 2.0, 1.2);
}

// 4: purple op-art of nested frames.
void PurpleFrames(QPainter& p) {
    const QColor a(92, 36, 128), b(152, 92, 186);
    int k = 0;
    // Ten rounded rects with insets 0 to 27 in steps of 3, each drawn over the larger one before
    // it; the alternating colours, starting with the darker a, leave bands 3 units wide.
    for (double inset = 0; inset < 30; inset += 3.0, ++k) {
        p.setPen(Qt::NoPen);
        p.setBrush(k % 2 ? b : a);
        p.drawRoundedRect(kArea.adjusted(inset, inset, -inset, -inset), 3, 3);
    }
    const QPointF c = kArea.center();
    p.setBrush(QColor(246, 210, 104));
    p.setPen(QPen(QColor(60, 20, 80), 0.8));
    // A gold diamond 10 wide and 18 tall at the centre.
    p.drawPolygon(QPolygonF{c + QPointF(0, -9), c + QPointF(5, 0), c + QPointF(0, 9), c + QPointF(-5, 0)});
}

// 5: navy and gold with a compass-star medallion: the default design.
void NavyStar(QPainter& p) {
    // With radius 52 from the centre, the navy is lighter in the middle and darkens toward the
    // edges, keeping the end colour beyond the radius.
    QRadialGradient g(kArea.center(), 52);
    g.setColorAt(0.0, QColor(34, 54, 124));
    g.setColorAt(1.0, QColor(12, 20, 60));
    p.fillRect(kArea, g);
    const QColor gold(228, 188, 90);
    // Fine diagonal hatching in dark blue for texture.
    p.setPen(QPen(QColor(70, 96, 170, 90), 0.7));
    // Lines rise from bottom-left to top-right at 45°, 3 units apart; starting d at -height covers
    // the lines that begin left of the area.
    for (double d = -kArea.height(); d < kArea.width(); d += 3.0)
        p.drawLine(QPointF(kArea.left() + d, kArea.bottom()), QPointF(kArea.left() + d + kArea.height(), kArea.top()));
    InnerFrame(p, gold, 2.0, 1.0);
    InnerFrame(p, QColor(228, 188, 90, 150), 4.5, 0.6);

    const QPointF c = kArea.center();
    p.setBrush(QColor(12, 20, 60));
    p.setPen(QPen(gold, 1.0));
    p.drawEllipse(c, 17, 17);
    // An eight-point star: long points on the axes, short ones between.
    QPolygonF star;
    // Sixteen vertices at 22.5° steps, starting straight up because of the -π/2 term: i = 0, 4, 8,
    // 12 are the long points on the axes at radius 15, i = 2, 6, 10, 14 the diagonal points at
    // 9.5, and odd i the notches at 3.6 between them.
    for (int i = 0; i < 16; ++i) {
        const double angle = i * kPi / 8.0 - kPi / 2.0;
        const double r = (i % 4 == 0) ? 15.0 : (i % 2 == 0 ? 9.5 : 3.6);
        star << c + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    QRadialGradient sg(c, 15);
    sg.setColorAt(0.0, QColor(255, 240, 180));
    sg.setColorAt(1.0, QColor(210, 160, 56));
    p.setBrush(sg);
    p.setPen(QPen(QColor(120, 84, 20), 0.5));
    p.drawPolygon(star);
    p.setBrush(QColor(12, 20, 60));
    p.setPen(Qt::NoPen);
    // A navy dot covers the star's middle.
    p.drawEllipse(c, 2.0, 2.0);
    // Gold suits in the corners.
    const int suits[4] = {kSpades, kHearts, kDiamonds, kClubs};
    // Each corner suit sits 10 units in from its corner, pairing with the suits array by index:
    // spades top left, hearts top right, diamonds bottom left, clubs bottom right.
    const QPointF corners[4] = {kArea.topLeft() + QPointF(10, 10), kArea.topRight() + QPointF(-10, 10),
                                kArea.bottomLeft() + QPointF(10, -10), kArea.bottomRight() + QPointF(-10, -10)};
    p.setBrush(gold);
    for (int i = 0; i < 4; ++i) p.drawPath(SuitPath(suits[i], corners[i], 7.0));
}

// 6: orange harlequin with cream seams.
void OrangeHarlequin(QPainter& p) {
    p.fillRect(kArea, QColor(222, 120, 38));
    const double w = 9.0, h = 12.0;
    p.setPen(QPen(QColor(255, 236, 200), 0.8));
    int row = 0;
    // Diamonds w 9 by h 12 on rows h / 2 apart, with odd rows shifted by w / 2, meet point to
    // point and tile the plane; the loops start one tile before the area and end one tile past it.
    for (double y = kArea.top() - h; y < kArea.bottom() + h; y += h / 2.0, ++row) {
        for (double x = kArea.left() - w + (row % 2) * (w / 2.0); x < kArea.right() + w; x += w) {
            // row / 1 is row itself, so even rows are dark and odd rows light; the cream pen draws
            // the seams between them.
            const bool dark = (row / 1) % 2 == 0;
            p.setBrush(dark ? QColor(176, 74, 20) : QColor(236, 150, 54));
            p.drawPolygon(QPolygonF{{x, y - h / 2.0}, {x + w / 2.0, y}, {x, y + h / 2.0}, {x - w / 2.0, y}});
        }
    }
    InnerFrame(p, QColor(255, 240, 214), 2.0, 1.4);
}

// 7: black and gold art-deco sunburst.
void DecoSunburst(QPainter& p) {
    p.fillRect(kArea, QColor(18, 18, 20));
    const QPointF c = kArea.center();
    // Thirty-six wedges of 10° each in two alternating near-black tones; the 90-unit radius
    // reaches past the corners and the clip trims it.
    for (int i = 0; i < 36; ++i) {
        const double a0 = i * 2 * kPi / 36.0, a1 = (i + 1) * 2 * kPi / 36.0;
        QPolygonF ray{c, c + QPointF(90 * std::cos(a0), 90 * std::sin(a0)),
                      c + QPointF(90 * std::cos(a1), 90 * std::sin(a1))};
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? QColor(40, 34, 24) : QColor(22, 20, 18));
        p.drawPolygon(ray);
    }
    const QColor gold(220, 180, 84);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(gold, k == 0 ? 1.4 : 0.8));
        // Gold rings of radius 8, 13 and 18; only the innermost one has the thicker 1.4 pen.
        p.drawEllipse(c, 8.0 + k * 5.0, 8.0 + k * 5.0);
    }
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 4.0, 4.0);
    // Stepped deco bars above and below.
    for (int k = 0; k < 3; ++k) {
        // Half-widths 22, 16 and 10 give bars 44, 32 and 20 wide; the top bars start at top + 7, +
        // 10 and + 13, and each bottom bar starts at bottom - 8.2 minus the step, so the first
        // one, 1.2 tall, ends at bottom - 7 and mirrors the first top bar.
        const double half = 22 - k * 6.0;
        p.fillRect(QRectF(c.x() - half, kArea.top() + 7 + k * 3.0, 2 * half, 1.2), gold);
        p.fillRect(QRectF(c.x() - half, kArea.bottom() - 8.2 - k * 3.0, 2 * half, 1.2), gold);
    }
    InnerFrame(p, gold, 2.0, 1.0);
}

// 8: rose with little white flowers.
void RoseFlowers(QPainter& p) {
    p.fillRect(kArea, QColor(196, 66, 112));
    int row = 0;
    // Rows are 11 apart and columns 14 apart; odd rows start at 11 instead of 4, so their flowers
    // shift by half a column (7).
    for (double y = kArea.top() + 5; y < kArea.bottom() + 8; y += 11.0, ++row) {
        for (double x = kArea.left() + (row % 2 ? 11.0 : 4.0); x < kArea.right() + 8; x += 14.0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 240, 246));
            for (int k = 0; k < 5; ++k) {
                // Five petals of radius 1.9 at 72° steps from straight up, each 2.6 from the
                // flower's centre, with a yellow heart drawn over them.
                const double a = k * 2 * kPi / 5.0 - kPi / 2.0;
                p.drawEllipse(QPointF(x + 2.6 * std::cos(a), y + 2.6 * std::sin(a)), 1.9, 1.9);
            }
            p.setBrush(QColor(250, 200, 50));
            p.drawEllipse(QPointF(x, y), 1.4, 1.4);
        }
    }
    InnerFrame(p, QColor(255, 244, 248), 2.0, 1.2);
}

}  // namespace

QImage CardBack(int design) {
    QImage card = BlankCard();
    {
        // The painter lives in this block so that it is destroyed, and painting is finished,
        // before the image is passed to FinishCardPicture.
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath area;
        area.addRoundedRect(kArea, 3, 3);
        // Clipping to the rounded area trims every pattern that runs past it and leaves the margin
        // outside untouched.
        p.setClipPath(area);
        switch (design) {
        case 1: RedLattice(p); break;
        case 2: BlueMedallion(p); break;
        case 3: TealWaves(p); break;
        case 4: PurpleFrames(p); break;
        case 5: NavyStar(p); break;
        case 6: OrangeHarlequin(p); break;
        case 7: DecoSunburst(p); break;
        // Design 8 and any number outside 1 to 7, including 0 and negatives, give the rose
        // pattern.
        default: RoseFlowers(p); break;
        }
    }
    return FinishCardPicture(card);
}

}  // namespace zembo::art
