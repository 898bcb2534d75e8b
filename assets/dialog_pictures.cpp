/*
 * Draws the fixed pictures for the splash screen, two felt buttons and several dialogs. Each
 * function paints into a new image, mostly an opaque one made by Opaque, and several reuse the
 * frame, button and text helpers. DrawCardFan draws real card faces from CardFace at a reduced
 * scale for the splash and about pictures.
 */
#include "assets/dialog_pictures.h"

#include "assets/card_faces.h"
#include "assets/drawing_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <utility>
#include <vector>

namespace zembo::art {
namespace {

const QColor kGold(214, 178, 92);

// Cards fanned around a pivot below them, drawn smoothly at a reduced scale.
void DrawCardFan(QPainter& p, QPointF pivot, double scale, double spreadDegrees, double radius,
                 const std::vector<std::pair<int, int>>& cards) {
    // The outer save and restore keep the caller's render hints; the inner pair undoes each card's
    // transform before the next card.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        // Angles spread evenly from -spread / 2 to +spread / 2: four cards over 34° get -17, -5.7,
        // 5.7 and 17; a single card gets 0, which also avoids dividing by n - 1 = 0.
        const double angle = n > 1 ? -spreadDegrees / 2.0 + spreadDegrees * i / (n - 1) : 0.0;
        const QImage card = CardWithoutCorners(CardFace(cards[i].first, cards[i].second));
        p.save();
        p.translate(pivot);
        p.rotate(angle);
        p.scale(scale, scale);
        // In scaled units the card is centred on x and its centre lies radius / scale above the
        // pivot, which after scaling puts it radius pixels above the pivot along the rotated axis.
        const QRectF place(-kCardWidth / 2.0, -radius / scale - kCardHeight / 2.0, kCardWidth, kCardHeight);
        // A soft shadow first.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // The shadow offset of 2.5 is in card units, so it shrinks with the scale.
        p.drawRoundedRect(place.translated(2.5, 2.5), 4, 4);
        p.drawImage(place.topLeft(), card);
        p.restore();
    }
    p.restore();
}

QImage Opaque(int w, int h, QColor fill) {
    // RGB32 has no alpha channel, so these pictures are opaque.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

}  // namespace

QImage SplashPicture() {
    QImage img = Opaque(418, 81, QColor(255, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, 81);
    g.setColorAt(0.0, QColor(255, 250, 242));
    g.setColorAt(1.0, QColor(250, 226, 218));
    p.fillRect(img.rect(), g);
    // A green baize panel on the left carrying a fan of cards.
    QLinearGradient felt(0, 0, 110, 0);
    felt.setColorAt(0.0, QColor(12, 96, 48));
    felt.setColorAt(1.0, QColor(21, 130, 64));
    p.fillRect(QRect(0, 0, 104, 81), felt);
    // A 14-wide gradient from opaque to transparent green blends the felt panel into the
    // background instead of ending in a hard edge.
    QLinearGradient fade(104, 0, 118, 0);
    fade.setColorAt(0.0, QColor(21, 130, 64, 255));
    fade.setColorAt(1.0, QColor(21, 130, 64, 0));
    p.fillRect(QRect(104, 0, 14, 81), fade);
    // The pivot at y 114 lies below the 81-high picture, so the cards fan upward from beneath the
    // bottom edge.
    DrawCardFan(p, QPointF(56, 114), 0.56, 34, 60, {{4, 13}, {1, 12}, {3, 11}, {2, 10}});

    const QFont title = PixelFont("DejaVu Serif", 33, true, true);
    // A copy of the title 2 units down and right, in translucent black with zero outline width, is
    // drawn first as its shadow.
    DrawEngravedText(p, QPointF(132 + 2, 47 + 2), "Zembo Velmor", title, QColor(0, 0, 0, 60), QColor(0, 0, 0, 60),
                     QColor(0, 0, 0, 0), 0);
    DrawEngravedText(p, QPointF(132, 47), "Zembo Velmor", title, QColor(30, 140, 74), QColor(6, 70, 34),
                     QColor(214, 178, 92), 1.0);
    p.setFont(PixelFont("DejaVu Serif", 12, false, true));
    p.setPen(QColor(110, 70, 60));
    p.drawText(QRectF(136, 56, 180, 16), Qt::AlignLeft | Qt::AlignVCenter, "um jogo de cartas");
    // "versão" just left of the version label (365,56, 35 x 16, right-aligned).
    p.setFont(PixelFont("Liberation Sans", 11));
    p.setPen(QColor(120, 90, 84));
    p.drawText(QRectF(300, 56, 76, 16), Qt::AlignRight | Qt::AlignVCenter, "versão");

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(6, 60, 30));
    // Without antialiasing, a 1-pixel pen on drawRect(0, 0, 417, 80) covers the last column and
    // row of the 418 x 81 image; the gold rectangle sits one pixel inside it.
    p.drawRect(0, 0, 417, 80);
    p.setPen(kGold);
    p.drawRect(1, 1, 415, 78);
    return img;
}

namespace {

QImage FeltButton(int w, int h, const QString& caption, bool cardIcon) {
    QImage img = Opaque(w, h, QColor(kTableGreen));
    QPainter p(&img);
    // The gold button is drawn with no caption so the caption can go in its own box, which moves
    // right when the card icon is present.
    DrawGoldButton(p, QRectF(0, 0, w, h), QString(), 12);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF textBox(0, 0, w - 1, h - 2);
    if (cardIcon) {
        // A small card with an arrow: take one from the stock.
        const QRectF card(6.5, 5.5, 9, 12);
        p.setPen(QPen(QColor(70, 40, 8), 0.9));
        p.setBrush(QColor(40, 60, 130));
        p.drawRoundedRect(card, 1.5, 1.5);
        p.setPen(QPen(QColor(255, 250, 230), 0.8));
        // A second, inset outline gives the small card a light border.
        p.drawRoundedRect(card.adjusted(1.5, 1.5, -1.5, -1.5), 0.8, 0.8);
        textBox.setLeft(14);
    }
    DrawShadowedText(p, textBox, caption, PixelFont("DejaVu Sans Condensed", 12, true), QColor(58, 30, 4),
                     QColor(255, 246, 210, 160), QPointF(0, 1));
    return img;
}

}  // namespace

QImage SortButtonPicture() { return FeltButton(59, 23, "Ordenar", false); }

QImage DrawButtonPicture() { return FeltButton(68, 25, "Pegar", true); }

QImage HandResultPicture() {
    QImage img = Opaque(307, 151, Qt::black);
    QPainter p(&img);
    DialogStyle style;
    DrawDialogFrame(p, img.size(), 26, "Placar", style);
    // A darker box behind the score lines ("Jogador:", "Computador:" and their counts).
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(214, 178, 92, 90), 1.0));
    p.setBrush(QColor(0, 0, 0, 70));
    // Half-pixel coordinates centre the 1-unit pen on a pixel row, so the antialiased outline
    // stays sharp.
    p.drawRoundedRect(QRectF(9.5, 69.5, 188, 46), 6, 6);
    DrawLightButton(p, kHandResultOk);
    return img;
}

QImage HallOfFamePicture() {
    QImage img = Opaque(383, 295, Qt::black);
    QPainter p(&img);
    DialogStyle style;
    style.bodyTop = QColor(20, 44, 32);
    style.bodyBottom = QColor(4, 16, 10);
    DrawDialogFrame(p, img.size(), 27, "Os 10 mais", style);
    // Faint stripes behind every other rank, a gold one behind the best.
    const int tops[10] = {36, 60, 82, 104, 126, 148, 170, 192, 214, 236};
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int rank = 1; rank <= 10; ++rank) {
        const int h = rank == 1 ? 22 : 20;
        const QRectF row(7, tops[rank - 1] - 1.5, 369, h);
        // Rank 1 gets a gold stripe 22 tall, odd ranks 3 to 9 get a faint white one, and even
        // ranks get none, skipped by continue.
        if (rank == 1) p.setBrush(QColor(214, 178, 92, 46));
        else if (rank % 2 == 1) p.setBrush(QColor(255, 255, 255, 16));
        else continue;
        p.drawRoundedRect(row, 4, 4);
    }
    // A fine line between the names and the scores.
    p.setPen(QPen(QColor(214, 178, 92, 70), 1.0));
    // The line runs from the first row's top at 36 to 256, the bottom of the last 20-high row,
    // which starts at 236.
    p.drawLine(QPointF(300.5, 36), QPointF(300.5, 256));
    DrawLightButton(p, kHallOfFameOk);
    return img;
}

QImage OptionsPicture() {
    QImage img = Opaque(256, 139, Qt::black);
    QPainter p(&img);
    DialogStyle style;
    // The two check boxes are black on black: the body stays black.
    style.bodyTop = Qt::black;
    style.bodyBottom = Qt::black;
    DrawDialogFrame(p, img.size(), 25, "Opções", style);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 178, 92, 70));
    const int suits[4] = {kSpades, kHearts, kClubs, kDiamonds};
    // Four faint gold suits, 15 apart along y 117, as decoration.
    for (int i = 0; i < 4; ++i) p.drawPath(SuitPath(suits[i], QPointF(22 + 15 * i, 117), 10));
    DrawLightButton(p, kOptionsOk);
    return img;
}

QImage BackChooserPicture() {
    QImage img = Opaque(338, 261, QColor(224, 224, 224));
    QPainter p(&img);
    DialogStyle style;
    style.bodyTop = QColor(236, 236, 232);
    style.bodyBottom = QColor(212, 212, 206);
    DrawDialogFrame(p, img.size(), 36, "Escolha o baralho", style);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(PixelFont("DejaVu Sans", 10));
    p.setPen(QColor(90, 90, 84));
    // With the full-width rect and AlignCenter, the hint is centred horizontally.
    p.drawText(QRectF(0, 244, 338, 14), Qt::AlignCenter, "Clique no baralho desejado  ·  Esc fecha");
    return img;
}

QImage BackFramePicture() {
    // 77 x 102 is 3 pixels larger on each side than the 71 x 96 hole cut into it below.
    QImage img(77, 102, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(0, 0, 77, 102), 6, 6);
    ring.addRoundedRect(QRectF(3, 3, 71, 96), 3, 3);
    // With odd-even fill the inner rounded rect becomes a hole, leaving a gold ring 3 units wide.
    ring.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(0, 0, 77, 102);
    g.setColorAt(0.0, QColor(255, 214, 90));
    g.setColorAt(0.5, QColor(246, 166, 30));
    g.setColorAt(1.0, QColor(206, 110, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(ring);
    p.setPen(QPen(QColor(120, 60, 0), 0.8));
    p.setBrush(Qt::NoBrush);
    // The outline is inset by 0.4 so the 0.8 pen stays inside the image.
    p.drawRoundedRect(QRectF(0.4, 0.4, 76.2, 101.2), 6, 6);
    return img;
}

QImage AboutPicture() {
    QImage img = Opaque(74, 145, QColor(kTableGreen));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRadialGradient felt(QPointF(37, 80), 90);
    felt.setColorAt(0.0, QColor(30, 150, 76));
    felt.setColorAt(1.0, QColor(6, 62, 30));
    p.fillRect(img.rect(), felt);

    const QFont font = PixelFont("DejaVu Serif", 14, true, true);
    const QFontMetricsF fm(font);
    for (auto [word, baseline] : {std::pair{QStringLiteral("Zembo"), 21.0}, std::pair{QStringLiteral("Velmor"), 37.0}}) {
        // Each word is centred by its own advance width: x is half of what remains of the 74-pixel
        // width.
        const double x = (74 - fm.horizontalAdvance(word)) / 2.0;
        DrawEngravedText(p, QPointF(x, baseline), word, font, QColor(255, 238, 170), QColor(204, 150, 46),
                         QColor(40, 24, 4), 0.8);
    }
    // As on the splash, the pivot at y 150 lies below the 145-high picture, so the fan rises from
    // beneath the bottom edge.
    DrawCardFan(p, QPointF(37, 150), 0.46, 30, 64, {{2, 12}, {4, 13}, {1, 13}});
    p.setPen(Qt::NoPen);
    const int suits[4] = {kSpades, kHearts, kClubs, kDiamonds};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(IsRedSuit(suits[i]) ? QColor(236, 90, 80) : QColor(240, 220, 160));
        p.drawPath(SuitPath(suits[i], QPointF(16 + 14 * i, 128), 9));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(kGold);
    p.drawRect(1, 1, 71, 142);
    p.setPen(QColor(4, 40, 20));
    // The dark line covers the outermost pixels, and the gold line sits just inside it.
    p.drawRect(0, 0, 73, 144);
    return img;
}

}  // namespace zembo::art
