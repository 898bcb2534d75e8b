/*
 * Paints the game table into an 800 x 600 image in a fixed order: title band, window buttons, menu
 * strip and its six buttons, felt, side marks, previous-trick frame, suit emblem, then a border
 * hairline. Later layers overwrite earlier ones. RenderTable takes the menu zone to draw lit, and
 * 0 lights none, which is what TablePicture uses. MenuHighlight renders the whole table with one
 * zone lit and cuts out that zone's rectangle, so the cut-out matches the background around the
 * button. The kMenu table feeds both the painting and MenuHighlightRect/MenuCaption, so moving an
 * entry there moves the button and its highlight together.
 */
#include "assets/table_picture.h"

#include "assets/drawing_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace zembo::art {
namespace {

// Places on the table, in pixels (the window's places are 15 twips a pixel).
constexpr int kBandHeight = 74;   // the drag band along the top
// Row 74 (kBandHeight) sits between the band and the strip; DrawMenuStrip paints the gold dividing
// line there.
constexpr int kMenuTop = 75;      // the strip that carries the menu row
// The strip covers rows 75 through 115; this value is exclusive, and DrawFelt starts its fill on
// this row.
constexpr int kMenuBottom = 116;  // first row of felt
const QColor kGold(214, 178, 92);
const QColor kCream(246, 236, 206);

struct MenuEntry {
    QRect rect;
    // Stored as UTF-8 bytes ("Opções"); MenuCaption converts them with fromUtf8.
    const char* caption;
};

// Entry k-1 holds zone k. Each rectangle lies inside the strip's rows, e.g. zone 1 spans rows 81
// to 108.
const MenuEntry kMenu[kMenuZoneCount] = {
    {{21, 81, 126, 28}, "Novo Jogo"},  {{154, 80, 121, 29}, "Opções"}, {{282, 80, 121, 29}, "Recordes"},
    {{409, 80, 122, 29}, "Baralhos"},  {{537, 80, 118, 29}, "Ajuda"},  {{661, 80, 118, 29}, "Sair"},
};

// The small zones at the top right: about, minimise, close.
const QRect kAboutZone(679, 24, 22, 31);
const QRect kMinimiseZone(714, 24, 25, 31);
const QRect kCloseZone(749, 22, 30, 31);

void DrawTitleBand(QPainter& p) {
    QLinearGradient g(0, 0, 0, kBandHeight);
    g.setColorAt(0.0, QColor(16, 70, 40));
    g.setColorAt(0.5, QColor(9, 48, 27));
    g.setColorAt(1.0, QColor(5, 32, 18));
    p.fillRect(QRect(0, 0, kTableWidth, kBandHeight), g);
    // A faint white line on row 1 lights the band's top edge.
    p.fillRect(QRect(0, 1, kTableWidth, 1), QColor(255, 255, 255, 30));

    // A little fan of three cards as the program's emblem.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Each card is rotated about this point by -18, 0 and 18 degrees. The card rectangle lies 15
    // to 46 pixels above the pivot, so the three cards fan out upward.
    const QPointF pivot(38, 62);
    const int suits[3] = {kSpades, kHearts, kClubs};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(-18 + 18 * i);
        const QRectF card(-11, -46, 22, 31);
        p.setPen(QPen(QColor(30, 30, 30), 0.8));
        p.setBrush(QColor(252, 250, 244));
        p.drawRoundedRect(card, 2.5, 2.5);
        p.setPen(Qt::NoPen);
        p.setBrush(SuitColour(suits[i]));
        p.drawPath(SuitPath(suits[i], card.center(), 11));
        p.restore();
    }
    p.restore();

    const QFont title = PixelFont("DejaVu Serif", 33, true, true);
    // The first call draws the title offset by (2, 2) in translucent black with no outline, as a
    // drop shadow. It must come before the gold pass, which paints over it.
    DrawEngravedText(p, QPointF(72 + 2, 49 + 2), "Zembo Velmor", title, QColor(0, 0, 0, 150), QColor(0, 0, 0, 150),
                     QColor(0, 0, 0, 0), 0);
    DrawEngravedText(p, QPointF(72, 49), "Zembo Velmor", title, QColor(255, 238, 170), QColor(204, 150, 46),
                     QColor(60, 36, 6), 0.9);
}

// The three round buttons at the top right.
void DrawWindowButton(QPainter& p, const QRect& zone, const QString& glyph, bool danger) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The centre's y is fixed at 39 whatever the zone's height; x is the zone's middle, e.g. 749 +
    // 30 / 2 = 764 for the close zone.
    const QPointF c(zone.x() + zone.width() / 2.0, 39.0);
    const double r = danger ? 12.0 : 10.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(c + QPointF(0.8, 1.2), r, r);
    // The gradient's centre is moved up and left of the button's centre, so the button looks lit
    // from the top left.
    QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.4), r * 1.6);
    g.setColorAt(0.0, danger ? QColor(236, 96, 80) : QColor(54, 112, 76));
    g.setColorAt(1.0, danger ? QColor(150, 24, 20) : QColor(12, 52, 30));
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.2));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kCream, 2.0, Qt::SolidLine, Qt::RoundCap));
    // "_" and "X" are stroked as lines; any other glyph, such as "?", is drawn as text in the
    // circle's square.
    if (glyph == "_") {
        p.drawLine(c + QPointF(-4.5, 4), c + QPointF(4.5, 4));
    } else if (glyph == "X") {
        p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
    } else {
        p.setFont(PixelFont("DejaVu Serif", 15, true));
        p.setPen(kCream);
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, glyph);
    }
    p.restore();
}

void DrawMenuStrip(QPainter& p) {
    QLinearGradient g(0, kMenuTop, 0, kMenuBottom);
    g.setColorAt(0.0, QColor(8, 62, 32));
    g.setColorAt(1.0, QColor(12, 88, 44));
    p.fillRect(QRect(0, kMenuTop, kTableWidth, kMenuBottom - kMenuTop), g);
    p.fillRect(QRect(0, kBandHeight, kTableWidth, 1), kGold);
    // The strip's last two rows get a light line, then a dark one, closing it above the felt.
    p.fillRect(QRect(0, kMenuBottom - 2, kTableWidth, 1), Mix(kGold, QColor(12, 88, 44), 0.35));
    p.fillRect(QRect(0, kMenuBottom - 1, kTableWidth, 1), QColor(6, 50, 26));
}

void DrawMenuButton(QPainter& p, const QRect& rect, const QString& caption, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Insetting by 1.5 puts the edges on half-pixel coordinates, so the 1-pixel outline covers
    // whole pixels.
    const QRectF r = QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const QFont font = PixelFont("DejaVu Sans", 13, true);
    if (lit) {
        // A warm glow behind a gold plaque.
        p.setPen(Qt::NoPen);
        // Three translucent rounded rectangles, widest first, growing by 0.5 pixel per step. Where
        // they overlap the alpha adds up, so the glow is strongest next to the plaque.
        for (int k = 3; k >= 1; --k) {
            p.setBrush(QColor(255, 220, 120, 40));
            p.drawRoundedRect(r.adjusted(-k * 0.5, -k * 0.5, k * 0.5, k * 0.5), 7, 7);
        }
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, QColor(255, 246, 196));
        g.setColorAt(0.5, QColor(246, 206, 104));
        g.setColorAt(1.0, QColor(212, 156, 50));
        p.setBrush(g);
        p.setPen(QPen(QColor(255, 248, 214), 1.0));
        p.drawRoundedRect(r, 6, 6);
        // On the gold plaque the shadow is light and falls one pixel down; the unlit caption below
        // uses a dark shadow at (1, 1).
        DrawShadowedText(p, r.adjusted(0, 0, 0, -1), caption, font, QColor(64, 34, 4), QColor(255, 252, 232, 190),
                         QPointF(0, 1));
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, QColor(40, 120, 72));
        g.setColorAt(1.0, QColor(16, 76, 42));
        p.setBrush(g);
        p.setPen(QPen(QColor(150, 196, 150, 150), 1.0));
        p.drawRoundedRect(r, 6, 6);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(r.left() + 5, r.top() + 1.5), QPointF(r.right() - 5, r.top() + 1.5));
        DrawShadowedText(p, r.adjusted(0, 0, 0, -1), caption, font, kCream, QColor(0, 0, 0, 170), QPointF(1, 1));
    }
    p.restore();
}

// The felt: exactly the table green wherever cards lie, a darker rim along
// the window's edges and a fine line framing the playing area.
void DrawFelt(QPainter& p) {
    const QRect felt(0, kMenuBottom, kTableWidth, kTableHeight - kMenuBottom);
    // The felt is filled with exactly kTableGreen; only the 9-pixel rims and the 6-pixel top shade
    // darken it.
    p.fillRect(felt, QColor(kTableGreen));
    p.save();
    const int rim = 9;
    QLinearGradient left(0, 0, rim, 0);
    left.setColorAt(0.0, QColor(0, 0, 0, 110));
    left.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, kMenuBottom, rim, felt.height()), left);
    QLinearGradient right(kTableWidth, 0, kTableWidth - rim, 0);
    right.setColorAt(0.0, QColor(0, 0, 0, 110));
    right.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRect(kTableWidth - rim, kMenuBottom, rim, felt.height()), right);
    // Each rim gradient starts at the window edge, so the darkest row is the outermost.
    QLinearGradient bottom(0, kTableHeight, 0, kTableHeight - rim);
    bottom.setColorAt(0.0, QColor(0, 0, 0, 110));
    bottom.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, kTableHeight - rim, kTableWidth, rim), bottom);
    QLinearGradient top(0, kMenuBottom, 0, kMenuBottom + 6);
    top.setColorAt(0.0, QColor(0, 0, 0, 90));
    top.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, kMenuBottom, kTableWidth, 6), top);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(92, 178, 118, 120), 1.0));
    p.setBrush(Qt::NoBrush);
    // The 12.5 offsets centre the 1-pixel pen on pixels. The frame starts 5.5 below kMenuBottom
    // and ends 12.5 from the right and bottom edges (787.5, 587.5).
    p.drawRoundedRect(QRectF(12.5, 121.5, kTableWidth - 25, kTableHeight - 121.5 - 12.5), 10, 10);
    p.restore();
}

// Two overlapping little cards: "cards in hand", beside the count labels.
void DrawCardsIcon(QPainter& p, QPointF topLeft) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 60, 30, 200), 0.8));
    p.setBrush(QColor(232, 242, 232, 150));
    p.drawRoundedRect(QRectF(topLeft, QSizeF(8, 11)), 1.5, 1.5);
    p.setBrush(QColor(246, 250, 246, 210));
    // The second card is drawn later and offset by (3.5, 2.5), so it lies on top of the first.
    p.drawRoundedRect(QRectF(topLeft + QPointF(3.5, 2.5), QSizeF(8, 11)), 1.5, 1.5);
    p.restore();
}

// The score plaque under a score label and the side's name beside it.
void DrawSideMark(QPainter& p, const QRectF& plaque, const QString& side, const QRectF& captionBox,
                  QPointF cardsIcon) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(plaque.translated(1, 1.5), 7, 7);
    QLinearGradient g(plaque.topLeft(), plaque.bottomLeft());
    g.setColorAt(0.0, QColor(250, 244, 222));
    g.setColorAt(1.0, QColor(222, 208, 168));
    p.setBrush(g);
    p.setPen(QPen(kGold.darker(115), 1.2));
    p.drawRoundedRect(plaque, 7, 7);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plaque.adjusted(2, 2, -2, -2), 5, 5);
    DrawShadowedText(p, captionBox, side, PixelFont("DejaVu Sans", 10, true), QColor(226, 244, 226),
                     QColor(0, 40, 16, 180), QPointF(1, 1));
    p.restore();
    // The painter is restored first; DrawCardsIcon saves and restores its own state.
    DrawCardsIcon(p, cardsIcon);
}

// A soft frame around the place of the previous trick; inside it the felt
// stays exactly the table green so the empty boxes do not show.
void DrawPreviousTrickPlace(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The frame spans x 254.5 to 386.5 and y 262.5 to 404.5.
    const QRectF r(254.5, 262.5, 132, 142);
    p.setPen(QPen(QColor(0, 70, 30, 70), 3.0));
    p.setBrush(Qt::NoBrush);
    // A wide, dim line shifted half a pixel sits under the dashed line drawn next.
    p.drawRoundedRect(r.translated(0.5, 0.5), 9, 9);
    p.setPen(QPen(QColor(120, 196, 140, 150), 1.0, Qt::DashLine));
    p.drawRoundedRect(r, 9, 9);
    p.restore();
}

// The four suits, faint, in the free corner of the felt.
void DrawFeltEmblem(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 60, 24, 46));
    const int suits[4] = {kSpades, kHearts, kClubs, kDiamonds};
    // The suits sit 19 pixels apart at x 700, 719, 738 and 757, on row 566.
    for (int i = 0; i < 4; ++i) p.drawPath(SuitPath(suits[i], QPointF(700 + 19 * i, 566), 14));
    p.restore();
}

QImage RenderTable(int litZone) {
    // RGB32 has no alpha channel. The fill gives every pixel the table green before any layer is
    // drawn.
    QImage img(kTableWidth, kTableHeight, QImage::Format_RGB32);
    img.fill(kTableGreen);
    QPainter p(&img);
    DrawTitleBand(p);
    DrawWindowButton(p, kAboutZone, "?", false);
    DrawWindowButton(p, kMinimiseZone, "_", false);
    DrawWindowButton(p, kCloseZone, "X", true);
    DrawMenuStrip(p);
    // A litZone of 0 matches no zone, so every button is drawn unlit.
    for (int zone = 1; zone <= kMenuZoneCount; ++zone)
        DrawMenuButton(p, MenuHighlightRect(zone), MenuCaption(zone), zone == litZone);
    DrawFelt(p);
    // Computer: count 32,140 (37 x 17), score 31,172 (39 x 35).
    DrawSideMark(p, QRectF(27.5, 169.5, 46, 41), "Computador", QRectF(8, 212, 86, 14), QPointF(16, 143));
    // Player: score 34,469 (36 x 31), count 34,519 (36 x 17).
    DrawSideMark(p, QRectF(29.5, 466.5, 45, 37), "Jogador", QRectF(8, 450, 86, 14), QPointF(18, 522));
    DrawPreviousTrickPlace(p);
    DrawFeltEmblem(p);
    // A dark hairline around the whole borderless window.
    p.setPen(QColor(4, 26, 14));
    p.setBrush(Qt::NoBrush);
    // A cosmetic pen on a rectangle one pixel smaller than the image lands on the outermost rows
    // and columns, 0 and 799 across, 0 and 599 down.
    p.drawRect(0, 0, kTableWidth - 1, kTableHeight - 1);
    return img;
}

}  // namespace

// Zones are numbered from 1, so zone must lie in 1..kMenuZoneCount.
QRect MenuHighlightRect(int zone) { return kMenu[zone - 1].rect; }

QString MenuCaption(int zone) { return QString::fromUtf8(kMenu[zone - 1].caption); }

QImage TablePicture() { return RenderTable(0); }

// Every call renders the whole table again and keeps only the zone's rectangle; zone 2, for
// example, yields a 121 x 29 image taken from (154, 80).
QImage MenuHighlight(int zone) { return RenderTable(zone).copy(MenuHighlightRect(zone)); }

}  // namespace zembo::art
