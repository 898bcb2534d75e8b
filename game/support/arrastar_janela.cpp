/*
 * Starts a drag of a borderless top-level window from a DragBand's mouse event. ArrastarJanela
 * uses the mover set by SetWindowMover, else MoveWithPlatform. MoveWithPlatform asks the window
 * system first. Only when that is refused does it create a MouseFollower, which moves the window
 * with each mouse move until the left button is up.
 */
#include "game/support/arrastar_janela.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace zembo {
namespace {

// Where the platform cannot move a window for us (startSystemMove refused),
// the window follows the mouse until the left button comes up.
class MouseFollower : public QObject {
public:
    explicit MouseFollower(QWidget* window)
        : QObject(window), window_(window), grabOffset_(QCursor::pos() - window->pos()) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton)
                window_->move(mouse->globalPosition().toPoint() - grabOffset_);
            else
                Finish();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Finish();
        }
        // False lets every event reach its own receiver, so the filter only watches.
        return false;
    }

private:
    void Finish() {
        qApp->removeEventFilter(this);
        // Deletion is deferred because Finish runs inside this object's own eventFilter.
        deleteLater();
    }

    QWidget* window_;
    QPoint grabOffset_;
};

void MoveWithPlatform(QWidget* window) {
    for (QObject* child : window->children())
        if (dynamic_cast<MouseFollower*>(child)) return;  // already following
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) return;
    new MouseFollower(window);
}

WindowMover& Mover() {
    static WindowMover mover;
    return mover;
}

}  // namespace

void SetWindowMover(WindowMover mover) { Mover() = std::move(mover); }

void ArrastarJanela(QWidget* window, Qt::MouseButtons buttons) {
    if (!window || buttons != Qt::LeftButton) return;
    QWidget* top = window->window();
    if (Mover())
        Mover()(top);
    else
        MoveWithPlatform(top);
}

DragBand::DragBand(Trigger trigger, QWidget* parent) : QWidget(parent), trigger_(trigger) {}

void DragBand::mousePressEvent(QMouseEvent* event) {
    if (trigger_ == Trigger::MouseDown) ArrastarJanela(window(), event->buttons());
}

void DragBand::mouseMoveEvent(QMouseEvent* event) {
    if (trigger_ == Trigger::MouseMove) ArrastarJanela(window(), event->buttons());
}

}  // namespace zembo
