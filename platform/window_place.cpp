/*
 * Centres windows on their screen: CenteredIn does the arithmetic on plain rectangles, and
 * CenterOnScreen applies it to a widget.
 */
#include "platform/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace plat {

QPoint CenteredIn(const QRect& area, QSize size) {
    const double left = area.x() + area.width() / 2.0 - size.width() / 2.0;
    const double top = area.y() + area.height() / 2.0 - size.height() / 2.0;
    // With an area 1366 wide and a window 801 wide, 683 − 400.5 = 282.5, which nearbyint rounds to
    // the even 282.
    return QPoint(static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top)));
}

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->window()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(CenteredIn(screen->geometry(), window->size()));
}

}  // namespace plat
