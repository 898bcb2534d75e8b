#pragma once
// The own window and device context of a widget that draws itself with GDI
// calls: GetClientRect on its window reads the widget's size, and its DC
// draws on pixels that the widget puts on the screen in its paintEvent.
// Like a window DC of its own, the DC keeps its state (modes, colours,
// selected objects) for the widget's whole life.

#include "platform/gdi/gdi.h"

#include <QImage>

class QWidget;

namespace plat::gdi {

class OwnWindow {
public:
    // The surface starts at the widget's size in the background colour.
    OwnWindow(QWidget* widget, COLORREF background);
    ~OwnWindow();
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND Window() const { return window_; }
    HDC Dc() const { return dc_; }

    // Brings the surface to the widget's current size; what was drawn stays
    // where it was, new area takes the background colour.
    void FollowSize();

    // The surface as it is now (shares the pixels: use it before the next
    // GDI call on the DC).
    QImage Image() const;

private:
    QWidget* widget_;
    COLORREF background_;
    HWND window_;
    HDC dc_;
};

}  // namespace plat::gdi
