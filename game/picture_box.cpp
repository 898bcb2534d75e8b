#include "game/picture_box.h"

#include "game/support/window_shape.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace zembo {
namespace {
constexpr int kCardWidthPx = 71;
constexpr int kCardHeightPx = 96;
}  // namespace

PictureBox::PictureBox(QWidget* parent, double leftTw, double topTw) : QWidget(parent) {
    // Every box paints its whole shape (a card, or the table green when
    // empty), so the boxes it covers need not be painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(kCardWidthPx, kCardHeightPx);
    moveTo(static_cast<float>(leftTw), static_cast<float>(topTw));
}

namespace {

// The same few pictures go to many boxes: convert each to a pixmap once.
QHash<qint64, QPixmap>& PixmapCache() {
    static QHash<qint64, QPixmap>* cache = [] {
        auto* c = new QHash<qint64, QPixmap>();
        // Pixmaps must go before the application object does.
        qAddPostRoutine([] { PixmapCache().clear(); });
        return c;
    }();
    return *cache;
}

QPixmap PixmapOf(const QImage& picture) {
    QHash<qint64, QPixmap>& cache = PixmapCache();
    if (picture.isNull()) return {};
    auto it = cache.find(picture.cacheKey());
    if (it == cache.end()) {
        if (cache.size() > 256) cache.clear();
        it = cache.insert(picture.cacheKey(), QPixmap::fromImage(picture));
    }
    return *it;
}

}  // namespace

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    pixmap_ = PixmapOf(picture);
    // The box's size follows its picture; an empty box keeps its size.
    if (!picture.isNull() && picture.size() != size()) resize(picture.size());
    update();
}

void PictureBox::applyCardShape() { AplicaRegiao(this, picture_, kVerdeMesa); }

void PictureBox::setLeft(float twips) {
    left_ = twips;
    placeOnScreen();
}

void PictureBox::setTop(float twips) {
    top_ = twips;
    placeOnScreen();
}

void PictureBox::moveTo(float leftTw, float topTw) {
    left_ = leftTw;
    top_ = topTw;
    placeOnScreen();
}

float PictureBox::widthTw() const { return static_cast<float>(width() * plat::kTwipsPorPixel); }

void PictureBox::placeOnScreen() { move(plat::Px(left_), plat::Px(top_)); }

void PictureBox::click() {
    if (!isHidden() && isEnabled()) emit clicked();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!pixmap_.isNull()) {
        p.drawPixmap(0, 0, pixmap_);
    } else {
        p.fillRect(rect(), QColor::fromRgb(kVerdeMesa));  // an empty box shows the table green
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    emit mousePressed(e->buttons());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->buttons()); }

}  // namespace zembo
