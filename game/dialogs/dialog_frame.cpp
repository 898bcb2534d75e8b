/*
 * Supplies the parts the game's small dialogs are built from: a twips-to-pixels rectangle helper,
 * a frameless tool dialog that paints a colour and then a picture, plain-text labels, and a
 * plain-text clickable label. Places and sizes arrive in twips and go through plat::Px before Qt
 * sees them. PictureDialog loads its picture once in the constructor and draws it on every paint,
 * so a subclass only adds its child widgets and then calls one of the centring methods once its
 * size is fixed.
 */
#include "game/dialogs/dialog_frame.h"

#include "platform/twips.h"
#include "platform/app_paths.h"
#include "platform/window_place.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace zembo {

QRect TwipsRect(double left, double top, double width, double height) {
    // Each of the four values is converted on its own, so the right edge is Px(left) + Px(width)
    // and not Px(left + width).
    return QRect(plat::Px(left), plat::Px(top), plat::Px(width), plat::Px(height));
}

namespace {

QScreen* ScreenOf(QWidget* owner) {
    // Falls back to the primary screen when there is no owner or its window reports no screen, so
    // the callers use the result without a check of their own.
    QScreen* screen = owner ? owner->window()->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

PictureDialog::PictureDialog(QWidget* owner, QSize sizeTwips, QColor background, const QString& pictureName)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), background_(background) {
    // The size is fixed here, before any centring, because CenterOnOwner and CenterOnScreen both
    // centre on size().
    setFixedSize(plat::Px(sizeTwips.width()), plat::Px(sizeTwips.height()));
    picture_.load(plat::PicturePath(pictureName));  // a missing picture leaves the plain colour
}

void PictureDialog::CenterOnOwner() {
    QWidget* owner = parentWidget();
    // frameGeometry includes the owner's window frame, so the dialog is centred on the whole outer
    // window and not only on its client area.
    const QRect area = owner ? owner->window()->frameGeometry() : ScreenOf(nullptr)->geometry();
    move(plat::CenteredIn(area, size()));
}

void PictureDialog::CenterOnScreen() { move(plat::CenteredIn(ScreenOf(parentWidget())->geometry(), size())); }

void PictureDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    // The colour is filled first, so whatever the picture leaves uncovered shows the background,
    // and so does the whole dialog when the picture failed to load.
    if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, QColor color) {
    auto* label = new QLabel(parent);
    // With PlainText a typed name such as "<b>x" is shown exactly as typed instead of being read
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(label, color);
    return label;
}

void SetTextColor(QLabel* label, QColor color) {
    // Only WindowText changes in a copy of the label's palette, so the label keeps every other
    // role it inherited.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

ClickLabel::ClickLabel(QWidget* parent) : plat::ClickLabel(parent) { setTextFormat(Qt::PlainText); }

}  // namespace zembo
