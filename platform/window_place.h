#pragma once
// Where the game's windows open: centred on their screen or on another window.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace plat {

// Top-left that centres a window of the given size on an area; the halves
// are kept until the end and then rounded like every other place.
QPoint CenteredIn(const QRect& area, QSize size);

// Moves the window to the middle of its screen (or of the main screen when it
// has none yet).
void CenterOnScreen(QWidget* window);

}  // namespace plat
