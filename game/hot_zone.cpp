/*
 * Turns a transparent rectangle, placed in twips, into a clickable zone: it paints the highlight
 * pixmap when one is set, and emits mouseMoved on every move (tracking is on, so also with no
 * button held). It emits clicked for a left press followed by a left release.
 */
#include "game/hot_zone.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace zembo {

HotZone::HotZone(QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw) : QWidget(parent) {
    setGeometry(plat::Px(leftTw), plat::Px(topTw), plat::Px(widthTw), plat::Px(heightTw));
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void HotZone::setHighlight(const QPixmap& picture) {
    highlight_ = picture;
    update();
}

void HotZone::paintEvent(QPaintEvent*) {
    if (highlight_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, highlight_);
}

void HotZone::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

void HotZone::mouseReleaseEvent(QMouseEvent* e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // The release must also fall inside the zone, so dragging out and releasing there cancels the
    // click.
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void HotZone::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->buttons()); }

}  // namespace zembo
