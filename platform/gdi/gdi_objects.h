#pragma once
// Inside the GDI layer: the objects behind the handles, and the table that
// hands the handles out. Not for use outside platform/gdi.

#include "platform/gdi/gdi.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QFontMetrics;

namespace plat::gdi::detail {

// Pixels 0xFFRRGGBB, row after row: the layout of QImage::Format_RGB32, so
// text can be drawn straight onto it.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const std::uint32_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

constexpr std::uint32_t ToPixel(COLORREF c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}
constexpr COLORREF FromPixel(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

struct BitmapObject {
    Surface surface;
    std::uint32_t selectedInto = 0;  // the memory DC holding it, 0 when free
};

struct PenObject {
    int style = PS_SOLID;
    COLORREF color = 0;
    int selections = 0;
};

struct BrushObject {
    enum class Type { Solid, Hatch, Pattern };
    Type type = Type::Solid;
    COLORREF color = 0;
    int hatch = 0;
    Surface pattern;
    int selections = 0;
};

struct FontObject {
    std::optional<QFont> font;  // the stock font is made on first use (needs the application)
    std::shared_ptr<QFontMetrics> metrics;
    int selections = 0;
};

struct DcObject {
    enum class Type { Display, Memory, Window };
    Type type = Type::Memory;
    HBITMAP bitmap;      // Memory: the selected bitmap
    Surface own;         // Window: the window's pixels
    HWND window;         // Window: whose DC this is
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    POINT position;
};

struct WindowObject {
    QPointer<QWidget> widget;
};

using Object = std::variant<std::monostate, DcObject, BitmapObject, PenObject, BrushObject, FontObject, WindowObject>;

// Handle values carry the slot and a generation, so that a handle kept after
// its object was deleted does not reach the slot's next occupant.
class ObjectTable {
public:
    static ObjectTable& Instance();

    std::uint32_t Add(Object object, bool stock = false);
    Object* Find(std::uint32_t handle);
    bool IsStock(std::uint32_t handle) const;
    void Remove(std::uint32_t handle);
    std::size_t LiveCount() const;  // stock objects left out

    template <class T>
    T* Get(std::uint32_t handle) {
        Object* o = Find(handle);
        return o ? std::get_if<T>(o) : nullptr;
    }

    // The objects every new DC starts with.
    HBITMAP StockBitmap();
    HPEN StockPen();
    HBRUSH StockBrush();
    HFONT StockFont();

private:
    ObjectTable();
    struct Slot {
        Object object;
        std::uint32_t generation = 1;
        bool stock = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    HBITMAP stockBitmap_;
    HPEN stockPen_;
    HBRUSH stockBrush_;
    HFONT stockFont_;
};

inline ObjectTable& Table() { return ObjectTable::Instance(); }

// The pixels a DC draws on; null for the display DC and unknown handles.
Surface* TargetOf(DcObject& dc);
DcObject* FindDc(HDC dc);
Surface* SurfaceOf(HDC dc);

// The font's QFont and metrics, made on first use.
FontObject* ResolveFont(HFONT font);

// The own DC of a window: its surface follows the window's size.
HDC CreateWindowDC(HWND window, int width, int height, COLORREF background);
void ResizeWindowDC(HDC dc, int width, int height, COLORREF background);
HWND RegisterWindow(QWidget* widget);
void UnregisterWindow(HWND window);

}  // namespace plat::gdi::detail
