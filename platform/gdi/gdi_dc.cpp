// Device contexts, the making and selecting of drawing objects, DC state.
#include "platform/gdi/gdi_objects.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <new>

namespace plat::gdi {

using namespace detail;

namespace {

// Larger bitmaps are refused, as a real display driver would refuse them.
constexpr int kMaxBitmapSide = 32767;
// The area is capped at 2^26 pixels: 8192 x 8192 is exactly the limit and passes, while 8193 x
// 8192 is refused.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;

// Every DC starts with the stock pen, brush and font selected; only a memory DC gets the stock
// bitmap, so display and window DCs keep an empty bitmap handle.
DcObject NewDc(DcObject::Type type) {
    DcObject dc;
    dc.type = type;
    dc.pen = Table().StockPen();
    dc.brush = Table().StockBrush();
    dc.font = Table().StockFont();
    if (type == DcObject::Type::Memory) dc.bitmap = Table().StockBitmap();
    return dc;
}

// Sizes a surface and fills it with one pixel value; false for a side not above 0 or over
// kMaxBitmapSide, for too many pixels, or when the memory cannot be had.
bool MakeSurface(Surface& s, int width, int height, std::uint32_t fill) {
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    // The product is taken in 64 bits, as 32767 x 32767 would overflow an int.
    if (std::int64_t{width} * height > kMaxBitmapPixels) return false;
    try {
        s.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Width and height are set only once the pixel buffer is in place.
    s.width = width;
    s.height = height;
    return true;
}

// Selection counts keep a selected object from being deleted under a DC.
template <class T>
void AdjustSelections(std::uint32_t handle, int delta) {
    // Stock objects are shared by every new DC and never counted; a handle for which Get finds no
    // T is skipped.
    if (Table().IsStock(handle)) return;
    if (T* o = Table().Get<T>(handle)) o->selections += delta;
}

// Swaps the DC's pen, brush or font slot, chosen by the member pointer; returns 0 for an unknown
// DC or a handle that is not an Obj.
template <class Obj, class H>
H SelectDrawingObject(HDC dc, H object, H DcObject::*field) {
    DcObject* d = FindDc(dc);
    if (!d || !Table().Get<Obj>(object.value)) return H{};
    const H previous = d->*field;
    // Reselecting the same object changes no count, so one selection is never counted twice.
    if (previous == object) return previous;
    AdjustSelections<Obj>(previous.value, -1);
    AdjustSelections<Obj>(object.value, +1);
    d->*field = object;
    return previous;
}

}  // namespace

HDC CreateDCA(const char* driver, const char*, const char*, const void*) {
    // Only the driver name is looked at; device, output and init data are ignored.
    if (!driver || std::strcmp(driver, "DISPLAY") != 0) return HDC{};
    return HDC{Table().Add(NewDc(DcObject::Type::Display))};
}

HDC CreateCompatibleDC(HDC reference) {
    // A 0 reference is accepted; a non-zero one must be a live DC.
    if (reference && !FindDc(reference)) return HDC{};
    return HDC{Table().Add(NewDc(DcObject::Type::Memory))};
}

bool DeleteDC(HDC dc) {
    DcObject* d = FindDc(dc);
    if (!d) return false;
    // Drops the DC's hold on its pen, brush and font so that DeleteObject can remove them
    // afterwards.
    AdjustSelections<PenObject>(d->pen.value, -1);
    AdjustSelections<BrushObject>(d->brush.value, -1);
    AdjustSelections<FontObject>(d->font.value, -1);
    // A non-stock bitmap left in a memory DC becomes free for other DCs and for deletion.
    if (d->type == DcObject::Type::Memory && !Table().IsStock(d->bitmap.value)) {
        if (BitmapObject* b = Table().Get<BitmapObject>(d->bitmap.value)) b->selectedInto = 0;
    }
    Table().Remove(dc.value);
    return true;
}

HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height) {
    if (!FindDc(reference)) return HBITMAP{};
    BitmapObject bitmap;
    if (!MakeSurface(bitmap.surface, width, height, ToPixel(RGB(0, 0, 0)))) return HBITMAP{};
    return HBITMAP{Table().Add(std::move(bitmap))};
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
    if (image.isNull()) return HBITMAP{};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    BitmapObject bitmap;
    if (!MakeSurface(bitmap.surface, rgb.width(), rgb.height(), 0)) return HBITMAP{};
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::uint32_t* dst = bitmap.surface.Row(y);
        // The top byte is forced to FF, as RGB32 keeps it; the 0 fill from MakeSurface is
        // overwritten everywhere.
        for (int x = 0; x < rgb.width(); ++x) dst[x] = src[x] | 0xFF000000u;
    }
    return HBITMAP{Table().Add(std::move(bitmap))};
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // Any other style, or a width other than 0 or 1, gives 0.
    if ((style != PS_SOLID && style != PS_NULL) || width < 0 || width > 1) return HPEN{};
    // Colours keep only their low three bytes, here and in the other brush and DC colour setters.
    return HPEN{Table().Add(PenObject{style, color & 0x00FFFFFFu, 0})};
}

HBRUSH CreateSolidBrush(COLORREF color) {
    BrushObject brush;
    brush.color = color & 0x00FFFFFFu;
    return HBRUSH{Table().Add(std::move(brush))};
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return HBRUSH{};
    BrushObject brush;
    brush.type = BrushObject::Type::Hatch;
    brush.color = color & 0x00FFFFFFu;
    brush.hatch = style;
    return HBRUSH{Table().Add(std::move(brush))};
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    const BitmapObject* b = Table().Get<BitmapObject>(bitmap.value);
    if (!b) return HBRUSH{};
    BrushObject brush;
    brush.type = BrushObject::Type::Pattern;
    // The brush holds its own copy of the pixels, so the bitmap may change or be deleted
    // afterwards without affecting it.
    brush.pattern = b->surface;
    return HBRUSH{Table().Add(std::move(brush))};
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    DcObject* d = FindDc(dc);
    if (!d || d->type != DcObject::Type::Memory) return HBITMAP{};
    BitmapObject* b = Table().Get<BitmapObject>(bitmap.value);
    if (!b) return HBITMAP{};
    const bool stock = Table().IsStock(bitmap.value);
    // A non-stock bitmap may sit in one DC at a time; the stock bitmap may be in any number of
    // them.
    if (!stock && b->selectedInto != 0 && b->selectedInto != dc.value) return HBITMAP{};
    const HBITMAP previous = d->bitmap;
    if (previous == bitmap) return previous;
    if (!Table().IsStock(previous.value)) {
        if (BitmapObject* p = Table().Get<BitmapObject>(previous.value)) p->selectedInto = 0;
    }
    if (!stock) b->selectedInto = dc.value;
    d->bitmap = bitmap;
    return previous;
}

HPEN SelectObject(HDC dc, HPEN pen) { return SelectDrawingObject<PenObject>(dc, pen, &DcObject::pen); }

HBRUSH SelectObject(HDC dc, HBRUSH brush) { return SelectDrawingObject<BrushObject>(dc, brush, &DcObject::brush); }

HFONT SelectObject(HDC dc, HFONT font) { return SelectDrawingObject<FontObject>(dc, font, &DcObject::font); }

HGDIOBJ GetCurrentObject(HDC dc, int kind) {
    const DcObject* d = FindDc(dc);
    if (!d) return HGDIOBJ{};
    switch (kind) {
        case OBJ_PEN: return d->pen;
        case OBJ_BRUSH: return d->brush;
        case OBJ_FONT: return d->font;
        case OBJ_BITMAP: return d->type == DcObject::Type::Memory ? HGDIOBJ(d->bitmap) : HGDIOBJ{};
        default: return HGDIOBJ{};
    }
}

bool DeleteObject(HGDIOBJ object) {
    Object* o = Table().Find(object.value);
    if (!o) return false;
    if (Table().IsStock(object.value)) return true;
    bool selected = false;
    if (auto* b = std::get_if<BitmapObject>(o)) selected = b->selectedInto != 0;
    else if (auto* p = std::get_if<PenObject>(o)) selected = p->selections > 0;
    else if (auto* br = std::get_if<BrushObject>(o)) selected = br->selections > 0;
    else if (auto* f = std::get_if<FontObject>(o)) selected = f->selections > 0;
    else return false;  // a DC or a window is not a drawing object
    // An object still selected stays; it must be deselected or its DC deleted first.
    if (selected) return false;
    Table().Remove(object.value);
    return true;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DcObject* d = FindDc(dc);
    if (!d) return CLR_INVALID;
    const COLORREF previous = d->bkColor;
    d->bkColor = color & 0x00FFFFFFu;
    return previous;
}

COLORREF GetBkColor(HDC dc) {
    const DcObject* d = FindDc(dc);
    return d ? d->bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    DcObject* d = FindDc(dc);
    // An unknown mode leaves the DC as it was and returns 0, which no valid mode equals.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = d->bkMode;
    d->bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc) {
    const DcObject* d = FindDc(dc);
    return d ? d->bkMode : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DcObject* d = FindDc(dc);
    if (!d) return CLR_INVALID;
    const COLORREF previous = d->textColor;
    d->textColor = color & 0x00FFFFFFu;
    return previous;
}

COLORREF GetTextColor(HDC dc) {
    const DcObject* d = FindDc(dc);
    return d ? d->textColor : CLR_INVALID;
}

bool GetClientRect(HWND window, RECT* rect) {
    const WindowObject* w = Table().Get<WindowObject>(window.value);
    // The size is read from the widget at the time of the call, so it follows any resize.
    if (!w || !w->widget || !rect) return false;
    *rect = RECT{0, 0, w->widget->width(), w->widget->height()};
    return true;
}

QImage CopyToImage(HDC dc, int width, int height) {
    const Surface* s = SurfaceOf(dc);
    if (!s || width <= 0 || height <= 0) return QImage();
    // Starts black, then copies the part of each row the surface has, byte for byte, relying on
    // surface pixels having RGB32's layout.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int w = std::min(width, s->width);
    const int h = std::min(height, s->height);
    for (int y = 0; y < h; ++y) {
        std::memcpy(image.scanLine(y), s->Row(y), static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
    return image;
}

std::size_t LiveObjectCount() { return Table().LiveCount(); }

namespace detail {

HWND RegisterWindow(QWidget* widget) { return HWND{Table().Add(WindowObject{widget})}; }

void UnregisterWindow(HWND window) {
    // Only a window handle is removed, so a DC or drawing-object handle passed here is left alone.
    if (Table().Get<WindowObject>(window.value)) Table().Remove(window.value);
}

HDC CreateWindowDC(HWND window, int width, int height, COLORREF background) {
    DcObject dc = NewDc(DcObject::Type::Window);
    dc.window = window;
    // A window DC draws on its own surface, filled with the background colour.
    MakeSurface(dc.own, width, height, ToPixel(background));
    return HDC{Table().Add(std::move(dc))};
}

// Keeps the overlapping top-left pixels of the old surface and fills the new area with the
// background colour: 100 x 50 grown to 120 x 60 keeps the 100 x 50 drawing.
void ResizeWindowDC(HDC dc, int width, int height, COLORREF background) {
    DcObject* d = FindDc(dc);
    if (!d || d->type != DcObject::Type::Window) return;
    // An unchanged size leaves the surface untouched, even for a new background colour.
    if (d->own.width == width && d->own.height == height) return;
    Surface resized;
    if (!MakeSurface(resized, width, height, ToPixel(background))) {
        d->own = Surface{};  // no area: nothing to draw on
        return;
    }
    const int w = std::min(width, d->own.width);
    const int h = std::min(height, d->own.height);
    for (int y = 0; y < h; ++y) std::copy_n(d->own.Row(y), w, resized.Row(y));
    d->own = std::move(resized);
}

}  // namespace detail

}  // namespace plat::gdi
