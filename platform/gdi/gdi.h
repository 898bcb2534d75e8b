#pragma once
// A small GDI of our own: device contexts, bitmaps, pens, brushes and fonts
// over plain 32-bit pixel buffers, with the pixel conventions the self-drawn
// controls were written against:
// - a rectangle covers its left and top edges, not its right and bottom ones;
// - a line leaves out its end point;
// - a DC keeps its background mode, background colour, text colour, pen,
//   brush, font and current position from one call to the next.
// Handles are small 32-bit numbers; 0 is "no object". Everything runs on the
// user-interface thread.

#include <cstddef>
#include <cstdint>

class QFont;
class QImage;
class QWidget;

namespace plat::gdi {

// A colour &H00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const RECT&) const = default;
};

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const POINT&) const = default;
};

// Any drawing object (bitmap, pen, brush, font), as DeleteObject takes it.
struct HGDIOBJ {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const HGDIOBJ&) const = default;
};

// Typed handles, so that a pen cannot be passed where a DC is expected.
template <class Tag, bool IsDrawingObject>
struct Handle {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const Handle&) const = default;
    operator HGDIOBJ() const
        requires IsDrawingObject
    {
        return HGDIOBJ{value};
    }
};

using HDC = Handle<struct DcTag, false>;
using HWND = Handle<struct WindowTag, false>;
using HBITMAP = Handle<struct BitmapTag, true>;
using HPEN = Handle<struct PenTag, true>;
using HBRUSH = Handle<struct BrushTag, true>;
using HFONT = Handle<struct FontTag, true>;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// Hatch styles of CreateHatchBrush; the pattern repeats every 8 pixels from
// the DC's origin.
inline constexpr int HS_HORIZONTAL = 0;  // -----
inline constexpr int HS_VERTICAL = 1;    // |||||
inline constexpr int HS_FDIAGONAL = 2;   // \\\\\ (down from the top left)
inline constexpr int HS_BDIAGONAL = 3;   // ///// (up from the bottom left)
inline constexpr int HS_CROSS = 4;       // +++++
inline constexpr int HS_DIAGCROSS = 5;   // xxxxx

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Raster operations.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020u;
inline constexpr std::uint32_t PATCOPY = 0x00F00021u;

// DrawTextA formats.
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_CALCRECT = 0x400;

// DrawEdge: the two lines of an edge, and the sides it is drawn on.
inline constexpr unsigned BDR_RAISEDOUTER = 0x1;
inline constexpr unsigned BDR_SUNKENOUTER = 0x2;
inline constexpr unsigned BDR_RAISEDINNER = 0x4;
inline constexpr unsigned BDR_SUNKENINNER = 0x8;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr unsigned BF_LEFT = 0x1;
inline constexpr unsigned BF_TOP = 0x2;
inline constexpr unsigned BF_RIGHT = 0x4;
inline constexpr unsigned BF_BOTTOM = 0x8;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;

// System colour indices (GetSysColor).
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;

// Object kinds for GetCurrentObject.
inline constexpr int OBJ_PEN = 1;
inline constexpr int OBJ_BRUSH = 2;
inline constexpr int OBJ_FONT = 6;
inline constexpr int OBJ_BITMAP = 7;

// --- Device contexts -------------------------------------------------------

// Only the driver "DISPLAY" is known; its DC serves as the reference that
// memory DCs and bitmaps are made compatible with (drawing on it does nothing).
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* initData);
// A memory DC; it starts with a shared 1 x 1 bitmap selected.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);

// --- Drawing objects -------------------------------------------------------

// A 32-bit bitmap of w x h pixels, all black; 0 when a side is not above 0
// or the memory cannot be had.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
// A bitmap holding a copy of the picture's pixels (our stand-in for a loaded
// picture's bitmap).
HBITMAP CreateBitmapFromImage(const QImage& image);
// One-pixel pens only (width 0 or 1); PS_NULL draws nothing.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// 0 for a style outside HS_HORIZONTAL..HS_DIAGCROSS.
HBRUSH CreateHatchBrush(int style, COLORREF color);
// The brush keeps its own copy of the bitmap's pixels and tiles them from
// the DC's origin.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A font through Qt's font machinery; a size given in points is taken at
// 96 dots per inch, as the original screens had.
HFONT CreateFontFromQFont(const QFont& font);

// Each returns the object of the same kind that was selected before, or 0
// when the selection fails (a bitmap goes into one memory DC at a time).
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HGDIOBJ GetCurrentObject(HDC dc, int kind);

// Fails for an unknown handle and for an object still selected into a DC;
// the stock objects every new DC starts with are never deleted.
bool DeleteObject(HGDIOBJ object);

// --- DC state ---------------------------------------------------------------

COLORREF SetBkColor(HDC dc, COLORREF color);  // returns the previous colour
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);  // returns the previous mode, 0 on failure
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);

// --- Drawing ----------------------------------------------------------------

// Fills left..right-1 x top..bottom-1; an empty or inverted rectangle draws
// nothing. A hatch brush paints the spaces between its lines with the DC's
// background colour in OPAQUE mode and leaves them in TRANSPARENT mode.
bool FillRect(HDC dc, const RECT& rect, HBRUSH brush);
// A one-pixel border along the inside of the rectangle.
bool FrameRect(HDC dc, const RECT& rect, HBRUSH brush);
// Fills width x height pixels from (x, y) with the selected brush (PATCOPY
// only); a width or height not above 0 draws nothing.
bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop);
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws with the selected pen from the current position up to, not
// including, (x, y), which becomes the current position.
bool LineTo(HDC dc, int x, int y);
bool SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface
bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, std::uint32_t rop);
// The edge's outer line on the rectangle's border and its inner line one
// pixel inside, in the system's 3D colours: a raised line has the light
// colour at the top and left and the dark one at the bottom and right, a
// sunken line the reverse. The bottom and right lines own the top-right and
// bottom-left corners.
bool DrawEdge(HDC dc, const RECT& rect, unsigned edge, unsigned flags);
// Text on one line, left and top aligned in rect and clipped to it, in the
// selected font and the DC's text colour; in OPAQUE mode the text's cell is
// filled with the background colour first. With DT_CALCRECT nothing is drawn
// and rect's right and bottom are set to the text's width and height from its
// left and top. count < 0 means up to the terminating zero. Returns the
// text's height, 0 on failure.
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, unsigned format);

// --- Windows and system -----------------------------------------------------

// (0, 0, width, height) of the window's client area.
bool GetClientRect(HWND window, RECT* rect);
// The classic Windows colour scheme, fixed so that every machine draws the
// same pictures; 0 for an unknown index.
COLORREF GetSysColor(int index);

// --- For tests and tools ----------------------------------------------------

// A copy of width x height pixels from the top left of the DC's surface
// (pixels outside it come out black); a null image when the DC has none.
QImage CopyToImage(HDC dc, int width, int height);
// Drawing objects and DCs alive, stock objects left out: a leak check.
std::size_t LiveObjectCount();

}  // namespace plat::gdi
