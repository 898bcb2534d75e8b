/*
 * Ties a widget to a registered window handle and to a window DC whose surface starts at the
 * widget's size. FollowSize resizes that surface, and Image wraps its pixels without copying them.
 */
#include "platform/gdi/own_window.h"

#include "platform/gdi/gdi_objects.h"

#include <QWidget>

namespace plat::gdi {

OwnWindow::OwnWindow(QWidget* widget, COLORREF background)
    : widget_(widget),
      background_(background),
      window_(detail::RegisterWindow(widget)),
      dc_(detail::CreateWindowDC(window_, widget->width(), widget->height(), background)) {}

// The DC goes before its window is unregistered, the reverse of construction.
OwnWindow::~OwnWindow() {
    DeleteDC(dc_);
    detail::UnregisterWindow(window_);
}

void OwnWindow::FollowSize() { detail::ResizeWindowDC(dc_, widget_->width(), widget_->height(), background_); }

QImage OwnWindow::Image() const {
    detail::Surface* s = detail::SurfaceOf(dc_);
    if (!s || s->pixels.empty()) return QImage();
    return QImage(reinterpret_cast<const uchar*>(s->pixels.data()), s->width, s->height,
                  s->width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

}  // namespace plat::gdi
