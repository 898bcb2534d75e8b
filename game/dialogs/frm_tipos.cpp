/*
 * Runs the card-back chooser. The eight design labels are laid out by TipoPlace, and the dialog
 * filters their events itself; a frame label lies beneath them. Mouse movement over a design moves
 * the frame to SombraTarget, and sombraPlace_ remembers where the frame stands, so further moves
 * over the same design do nothing. A left press is swallowed, and a left release inside the same
 * design stores its number in module1().tipot and accepts. Esc rejects and leaves tipot untouched.
 * All the place arithmetic is done in twips, and values become pixels only when a widget is moved.
 */
#include "platform/vb_color.h"
#include "platform/twips.h"
#include "game/dialogs/frm_tipos.h"

#include "assets/names.h"
#include "game/support/arrastar_janela.h"
#include "game/support/module1.h"
#include "platform/app_paths.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zembo {
namespace {

constexpr quint32 kBackground = 0x00E0E0E0;
constexpr int kTipoWidth = 1065;
constexpr int kTipoHeight = 1440;
// The frame is 90 twips larger than a design each way (1155 - 1065 and 1530 - 1440); with a
// 40-twip rim on the left and top, 50 twips are left on the right and bottom.
constexpr int kSombraWidth = 1155;
constexpr int kSombraHeight = 1530;
constexpr int kSombraRim = 40;  // left and top; the picture is 90 twips larger than a design

// The hand pointer over the designs; a pointing hand of the desktop without the picture.
QCursor HandCursor() {
    QPixmap hand(plat::PicturePath(assets::kCursorHand));
    // Without the picture file the system pointing hand is used, so the designs always get some
    // hand pointer.
    if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, assets::kCursorHandHotSpot.x(), assets::kCursorHandHotSpot.y());
}

}  // namespace

TwipsPoint TipoPlace(int k) {
    constexpr std::array<int, 4> lefts = {210, 1410, 2610, 3810};
    // Example: k = 6 takes lefts[5 % 4] = lefts[1] = 1410 and, being above 4, the second-row top
    // 2205. The index relies on k being at least 1.
    return TwipsPoint{lefts[(k - 1) % 4], k <= 4 ? 645 : 2205};
}

std::optional<TwipsPoint> SombraTarget(TwipsPoint sombra, int k) {
    const TwipsPoint design = TipoPlace(k);
    // Example: design 1 at (210, 645) puts the frame at (170, 605). The start place kSombraStart
    // is (165, 600), so the first hover over design 1 still moves the frame by 5 twips.
    const TwipsPoint target{design.left - kSombraRim, design.top - kSombraRim};
    if (sombra == target) return std::nullopt;
    return target;
}

frmtipos::frmtipos(QWidget* owner)
    : PictureDialog(owner, QSize(5070, 3915), plat::FromBgr(kBackground), assets::kBackChooser) {
    Image1 = new DragBand(DragBand::Trigger::MouseMove, this);
    Image1->setGeometry(TwipsRect(0, 0, 5100, 540));

    // The frame is created before the designs and then lowered, so the designs are always painted
    // over it.
    sombra = new QLabel(this);
    sombra->setPixmap(QPixmap(plat::PicturePath(assets::kBackFrame)));
    sombra->setGeometry(TwipsRect(sombraPlace_.left, sombraPlace_.top, kSombraWidth, kSombraHeight));

    // Load: every design shows the hand pointer.
    const QCursor hand = HandCursor();
    for (int k = 1; k <= kBackDesigns; ++k) {
        auto* design = new QLabel(this);
        design->setPixmap(QPixmap(plat::PicturePath(assets::CardBack(k))));
        const TwipsPoint place = TipoPlace(k);
        design->setGeometry(TwipsRect(place.left, place.top, kTipoWidth, kTipoHeight));
        design->setCursor(hand);
        // Mouse tracking makes MouseMove reach the filter without a button held, which the frame
        // needs to follow the pointer.
        design->setMouseTracking(true);
        // The dialog filters every design's events, so all design handling goes through
        // eventFilter.
        design->installEventFilter(this);
        tipos_[k] = design;
    }
    // lower() puts the frame under every sibling, including the drag band made before it.
    sombra->lower();  // behind the designs

    CenterOnOwner();
}

// Any number outside 1..8 gives nullptr instead of touching the unused slot 0 or reading past the
// array.
QLabel* frmtipos::tipo(int k) const { return k >= 1 && k <= kBackDesigns ? tipos_[k] : nullptr; }

void frmtipos::TipoMouseMove(int k) {
    const std::optional<TwipsPoint> target = SombraTarget(sombraPlace_, k);
    // The frame already stands at this design's target, so no move is made.
    if (!target) return;
    sombraPlace_ = *target;
    sombra->move(plat::Px(sombraPlace_.left), plat::Px(sombraPlace_.top));
}

void frmtipos::TipoClick(int k) {
    // tipot is set before accept, so it already holds the new value when the caller's exec()
    // returns.
    module1().tipot = k;
    accept();
}

void frmtipos::keyPressEvent(QKeyEvent* event) {
    // The chooser sees every key first; only Esc does something.
    if (event->key() == Qt::Key_Escape) reject();
}

int frmtipos::IndexOf(QObject* watched) const {
    // Slot 0 is never searched, so 0 can mean "not a design".
    for (int k = 1; k <= kBackDesigns; ++k)
        if (tipos_[k] == watched) return k;
    return 0;
}

bool frmtipos::eventFilter(QObject* watched, QEvent* event) {
    const int k = IndexOf(watched);
    // Objects that are not designs get the base filter unchanged.
    if (k == 0) return PictureDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: TipoMouseMove(k); break;
        case QEvent::MouseButtonPress:
            // The click counts when the left button comes up over the same design.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the label that received the press even when the pointer has
            // left it, so the rect test keeps a release elsewhere from choosing that design.
            if (mouse->button() == Qt::LeftButton && tipos_[k]->rect().contains(mouse->position().toPoint())) {
                TipoClick(k);
                return true;
            }
            break;
        }
        default: break;
    }
    return PictureDialog::eventFilter(watched, event);
}

}  // namespace zembo
