#pragma once
// Helpers for driving the game's dialogs on the offscreen platform.

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <ostream>

// Places in failure messages as "x,y" rather than as bytes.
inline void PrintTo(const QPoint& point, std::ostream* os) { *os << point.x() << "," << point.y(); }

namespace dialogs_test {

// Sends a mouse event to a widget at a point of it, with the given button that
// changed and the buttons held afterwards.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The colour a label's text is drawn in.
inline QColor TextColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

inline void LeftClick(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A window that a test drives is closed after this long, so that one left
// open by a fault fails its test instead of hanging it. Only a hang gets here.
inline constexpr int kHangMs = 120000;

// Runs a modal exec() while `drive` acts on the open window from the event
// loop; a dialog still open after kHangMs is closed with -1.
template <typename Dialog>
int ExecDriven(Dialog& dialog, std::function<void()> drive) {
    QTimer::singleShot(0, &dialog, [drive] { drive(); });
    QTimer::singleShot(kHangMs, &dialog, [&dialog] { dialog.done(-1); });
    return dialog.exec();
}

}  // namespace dialogs_test
