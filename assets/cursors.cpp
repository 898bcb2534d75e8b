/*
 * Builds the three 32 x 32 hand cursors from rounded rectangles and a thumb. Each cursor merges
 * its parts with Union into one outline and passes that, with a list of crease lines, to DrawHand,
 * which paints a shadow, the white hand and then the creases, in that order.
 */
#include "assets/cursors.h"

#include "assets/drawing_kit.h"

#include <QPainterPath>

#include <vector>

namespace zembo::art {
namespace {

QPainterPath Rounded(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

// Folding united over the parts merges overlaps into one outline, so the black stroke follows only
// the outer edge and not the seams between the fingers and the palm; an empty list gives an empty
// path.
QPainterPath Union(const std::vector<QPainterPath>& parts) {
    QPainterPath all;
    for (const QPainterPath& part : parts) all = all.united(part);
    return all;
}

// A white hand with a black outline, a soft shadow and the given inner lines
// (creases between fingers).
QImage DrawHand(const QPainterPath& shape, const std::vector<QLineF>& creases) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the same shape moved 1.2 down and right at low alpha, painted first so the
    // white hand covers all of it but the rim.
    p.drawPath(shape.translated(1.2, 1.2));
    p.setBrush(QColor(255, 255, 255));
    p.setPen(QPen(QColor(0, 0, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.setPen(QPen(QColor(0, 0, 0), 1.0, Qt::SolidLine, Qt::RoundCap));
    // Creases are drawn last so they sit on top of the white fill.
    for (const QLineF& l : creases) p.drawLine(l);
    return img;
}

QPainterPath Thumb(QPointF base, QPointF tip, double width) {
    QPainterPath p;
    const QLineF axis(base, tip);
    // A perpendicular of length one, scaled to half the width, gives the offset to the thumb's two
    // long edges; the circle at the tip rounds that end, while the square base end lies inside the
    // palm in all three cursors and disappears in the union.
    QLineF normal = axis.normalVector().unitVector();
    const QPointF n(normal.dx() * width / 2.0, normal.dy() * width / 2.0);
    p.moveTo(base + n);
    p.lineTo(tip + n);
    p.lineTo(tip - n);
    p.lineTo(base - n);
    p.closeSubpath();
    QPainterPath end;
    end.addEllipse(tip, width / 2.0, width / 2.0);
    return p.united(end);
}

}  // namespace

QImage PointingHandCursor() {
    const QPainterPath shape = Union({
        Rounded(8.5, 1.5, 5, 18, 2.5),      // the raised index finger
        Rounded(13, 9.5, 4.5, 9, 2.2),      // folded middle finger
        Rounded(17, 10.5, 4.5, 8.5, 2.2),   // ring finger
        Rounded(21, 12, 4, 8, 2.0),         // little finger
        Rounded(8.5, 14.5, 17, 12.5, 4.5),  // palm
        Thumb(QPointF(10, 22), QPointF(4, 15.5), 4.6),
        Rounded(10, 25, 14, 5.5, 1.5),  // cuff
    });
    // Three creases between the folded fingers and one horizontal line across the cuff.
    return DrawHand(shape, {QLineF(13.5, 13.5, 13.5, 17), QLineF(17.5, 13.5, 17.5, 17.5),
                            QLineF(21.5, 15, 21.5, 18.5), QLineF(10.5, 26.5, 23.5, 26.5)});
}

QImage OpenHandCursor() {
    const QPainterPath shape = Union({
        Rounded(9, 5, 4.4, 14, 2.2),     // index
        Rounded(13.4, 2.5, 4.4, 16, 2.2),  // middle
        Rounded(17.8, 3.5, 4.4, 15, 2.2),  // ring
        Rounded(22.2, 7, 4, 12, 2.0),    // little
        Rounded(9, 13.5, 17.2, 14.5, 5),  // palm
        Thumb(QPointF(11, 23), QPointF(4.5, 15), 4.8),
    });
    return DrawHand(shape, {QLineF(13.5, 9, 13.5, 16), QLineF(17.5, 8, 17.5, 16), QLineF(22.5, 10, 22.5, 16.5)});
}

QImage ClosedHandCursor() {
    const QPainterPath shape = Union({
        Rounded(9, 10, 4.6, 8, 2.3),     // knuckles of the bent fingers
        Rounded(13.4, 9, 4.6, 8, 2.3),
        Rounded(17.8, 9.5, 4.6, 8, 2.3),
        Rounded(22.0, 11, 4.2, 7.5, 2.1),
        Rounded(8.5, 13.5, 17.7, 14, 5),  // palm
        Thumb(QPointF(16, 20.5), QPointF(7.5, 20), 5.0),
    });
    return DrawHand(shape, {QLineF(13.5, 12.5, 13.5, 15.5), QLineF(17.5, 12, 17.5, 15.5), QLineF(22.5, 13, 22.5, 16),
                            QLineF(10.5, 22.5, 15.5, 22.5)});
}

}  // namespace zembo::art
