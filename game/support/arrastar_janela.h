#pragma once
// Dragging the game's borderless windows by a band along their top edge.

#include <QWidget>

#include <functional>

namespace zembo {

// Moves a window with the mouse until the left button is released.
using WindowMover = std::function<void(QWidget* window)>;

// Tests put their own mover here to see that a drag was asked for; an empty
// mover brings back the platform's.
void SetWindowMover(WindowMover mover);

// Called from the mouse event of a drag band with the event's button state:
// the left button alone starts moving the band's window, anything else does
// nothing. Starting again while a drag runs is harmless.
void ArrastarJanela(QWidget* window, Qt::MouseButtons buttons);

// The invisible band itself. Some windows start the drag as the button goes
// down on the band, others at the first move over it with the button held.
class DragBand : public QWidget {
    Q_OBJECT
public:
    enum class Trigger { MouseDown, MouseMove };
    DragBand(Trigger trigger, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Trigger trigger_;
};

}  // namespace zembo
