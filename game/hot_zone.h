#pragma once
// An invisible zone over the painted table menu: a hand pointer, a click, and
// a highlight picture while it is hovered.

#include <QPixmap>
#include <QWidget>

namespace zembo {

class HotZone : public QWidget {
    Q_OBJECT
public:
    HotZone(QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw);

    // Shows the picture from the zone's top-left corner at its own size;
    // a null picture shows nothing.
    void setHighlight(const QPixmap& picture);

signals:
    void clicked();
    void mouseMoved(Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QPixmap highlight_;
    bool pressed_ = false;
};

}  // namespace zembo
