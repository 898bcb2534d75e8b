// Fonts and text, drawn through Qt's font machinery onto the DC's pixels.
#include "platform/fonts.h"
#include "platform/gdi/gdi_objects.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::gdi {

using namespace detail;

namespace {

// Sizes in points are taken at the 96 dots per inch of the original
// screens, so that text has the same size in pixels on every machine.
QFont InPixels(QFont font) {
    if (font.pixelSize() <= 0) {
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    }
    return font;
}

// A paint device for measuring, so that metrics never depend on a screen.
const QImage& MeasuringDevice() {
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

}  // namespace

namespace detail {

FontObject* ResolveFont(HFONT font) {
    FontObject* f = Table().Get<FontObject>(font.value);
    if (!f) return nullptr;
    if (!f->font) {  // the stock font: the dialog font of the original desktop
        QFont system = plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25);
        system.setStyleStrategy(QFont::NoAntialias);
        f->font = InPixels(system);
    }
    if (!f->metrics) f->metrics = std::make_shared<QFontMetrics>(*f->font, &MeasuringDevice());
    return f;
}

}  // namespace detail

HFONT CreateFontFromQFont(const QFont& font) {
    FontObject f;
    f.font = InPixels(font);
    return HFONT{Table().Add(std::move(f))};
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, unsigned format) {
    DcObject* d = FindDc(dc);
    if (!d || !rect || !text) return 0;
    const FontObject* f = ResolveFont(d->font);
    if (!f) return 0;
    const int length = count < 0 ? static_cast<int>(std::strlen(text)) : count;
    QString line = QString::fromLatin1(text, length);
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetrics& metrics = *f->metrics;
    const int width = metrics.horizontalAdvance(line);
    const int height = metrics.height();
    if (format & DT_CALCRECT) {
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    Surface* s = TargetOf(*d);
    if (!s || s->pixels.empty()) return height;
    const QRect clip = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                           .intersected(QRect(0, 0, s->width, s->height));
    if (clip.isEmpty()) return height;
    // A view of the DC's own pixels: the text lands in them directly.
    QImage view(reinterpret_cast<uchar*>(s->pixels.data()), s->width, s->height,
                s->width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setClipRect(clip);
    if (d->bkMode == OPAQUE) {
        painter.fillRect(QRect(rect->left, rect->top, width, height),
                         QColor(GetRValue(d->bkColor), GetGValue(d->bkColor), GetBValue(d->bkColor)));
    }
    painter.setFont(*f->font);
    painter.setPen(QColor(GetRValue(d->textColor), GetGValue(d->textColor), GetBValue(d->textColor)));
    painter.drawText(QPoint(rect->left, rect->top + metrics.ascent()), line);
    return height;
}

}  // namespace plat::gdi
