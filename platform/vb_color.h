#pragma once
#include <QColor>
#include <QtGlobal>

namespace plat {

// Colours are written &H00BBGGRR in the window designs: red is the low byte.
inline QColor FromBgr(quint32 bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace plat
