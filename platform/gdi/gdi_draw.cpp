// Rectangles, lines, pixels, block copies and 3D edges.
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace plat::gdi {

using namespace detail;

namespace {

// Whether a hatch line passes through (x, y); the pattern repeats every 8
// pixels from the DC's origin.
bool HatchBit(int style, int x, int y) {
    // x & 7 also wraps negative coordinates onto 0..7 (-1 gives 7), so the pattern runs on
    // unbroken across the origin; (11, 3) gives cx 3 and cy 3, on the horizontal, vertical and
    // down lines.
    const int cx = x & 7;
    const int cy = y & 7;
    const bool horizontal = cy == 3;
    const bool vertical = cx == 3;
    const bool down = cx == cy;      // top left to bottom right
    const bool up = cx + cy == 7;    // bottom left to top right
    switch (style) {
        case HS_HORIZONTAL: return horizontal;
        case HS_VERTICAL: return vertical;
        case HS_FDIAGONAL: return down;
        case HS_BDIAGONAL: return up;
        case HS_CROSS: return horizontal || vertical;
        case HS_DIAGCROSS: return down || up;
        default: return false;
    }
}

// A remainder in 0..b-1 even for negative a: -1 mod 8 gives 7, where % alone gives -1.
int PositiveMod(int a, int b) {
    const int m = a % b;
    return m < 0 ? m + b : m;
}

// Paints the part of [l, r) x [t, b) that lies on the surface with a brush.
void PaintArea(Surface& s, const DcObject& dc, const BrushObject& brush, std::int64_t l, std::int64_t t,
               std::int64_t r, std::int64_t b) {
    // Bounds arrive as 64-bit values so a right or bottom computed as start plus size cannot
    // overflow; they are clipped to the surface before narrowing to int.
    const int x0 = static_cast<int>(std::max<std::int64_t>(l, 0));
    const int y0 = static_cast<int>(std::max<std::int64_t>(t, 0));
    const int x1 = static_cast<int>(std::min<std::int64_t>(r, s.width));
    const int y1 = static_cast<int>(std::min<std::int64_t>(b, s.height));
    if (x0 >= x1 || y0 >= y1) return;
    switch (brush.type) {
        case BrushObject::Type::Solid: {
            const std::uint32_t p = ToPixel(brush.color);
            for (int y = y0; y < y1; ++y) std::fill(s.Row(y) + x0, s.Row(y) + x1, p);
            break;
        }
        case BrushObject::Type::Hatch: {
            const std::uint32_t line = ToPixel(brush.color);
            const std::uint32_t back = ToPixel(dc.bkColor);
            // In TRANSPARENT mode the gaps between hatch lines keep whatever was under them.
            const bool opaque = dc.bkMode == OPAQUE;
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* row = s.Row(y);
                for (int x = x0; x < x1; ++x) {
                    if (HatchBit(brush.hatch, x, y)) row[x] = line;
                    else if (opaque) row[x] = back;
                }
            }
            break;
        }
        case BrushObject::Type::Pattern: {
            const Surface& pat = brush.pattern;
            // An empty pattern paints nothing.
            if (pat.width <= 0 || pat.height <= 0) return;
            for (int y = y0; y < y1; ++y) {
                // The pattern is tiled from the surface origin, not from the rectangle's corner:
                // pixel (x, y) takes pattern pixel (x mod width, y mod height).
                const std::uint32_t* src = pat.Row(PositiveMod(y, pat.height));
                std::uint32_t* row = s.Row(y);
                for (int x = x0; x < x1; ++x) row[x] = src[PositiveMod(x, pat.width)];
            }
            break;
        }
    }
}

// Drops any pixel off the surface; the diagonal walk relies on this for its clipping.
void PutPixel(Surface& s, std::int64_t x, std::int64_t y, std::uint32_t p) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
    s.Row(static_cast<int>(y))[x] = p;
}

// From (x0, y0) up to, not including, (x1, y1).
void PaintLine(Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t p) {
    if (y0 == y1) {  // horizontal: the common case, clipped in one go
        if (y0 < 0 || y0 >= s.height) return;
        // Covers the start and leaves out the end in either direction: from 5 to 2 fills 3, 4 and
        // 5, and a line from a point to itself fills nothing.
        const std::int64_t from = x0 < x1 ? x0 : x1 + 1;
        const std::int64_t to = x0 < x1 ? x1 : x0 + 1;  // exclusive
        const int a = static_cast<int>(std::max<std::int64_t>(from, 0));
        const int b = static_cast<int>(std::min<std::int64_t>(to, s.width));
        if (a < b) std::fill(s.Row(static_cast<int>(y0)) + a, s.Row(static_cast<int>(y0)) + b, p);
        return;
    }
    if (x0 == x1) {
        if (x0 < 0 || x0 >= s.width) return;
        // The same start-in, end-out rule, down one column.
        const std::int64_t from = y0 < y1 ? y0 : y1 + 1;
        const std::int64_t to = y0 < y1 ? y1 : y0 + 1;
        const int a = static_cast<int>(std::max<std::int64_t>(from, 0));
        const int b = static_cast<int>(std::min<std::int64_t>(to, s.height));
        for (int y = a; y < b; ++y) s.Row(y)[x0] = p;
        return;
    }
    // A line that cannot touch the surface is not walked.
    if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) >= s.width || std::min(y0, y1) >= s.height) {
        return;
    }
    // Bresenham's walk in 64 bits: err tracks how far the drawn pixels are off the true line, each
    // step moves x, y or both toward the end, and the loop stops on reaching (x1, y1), so the end
    // point is never drawn.
    const std::int64_t dx = std::llabs(x1 - x0);
    const std::int64_t dy = -std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    std::int64_t err = dx + dy;
    std::int64_t x = x0;
    std::int64_t y = y0;
    while (x != x1 || y != y1) {
        PutPixel(s, x, y, p);
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A default DcObject is enough, as a solid brush reads none of the DC's fields.
void FillSolid(Surface& s, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, COLORREF color) {
    BrushObject brush;
    brush.color = color;
    PaintArea(s, DcObject{}, brush, l, t, r, b);
}

// One line of an edge around r: the top and left in one colour, the bottom
// and right (with the two corners they share with the others) in the other.
void EdgeRing(Surface& s, const RECT& r, unsigned flags, COLORREF topLeft, COLORREF bottomRight) {
    // For (0, 0, 4, 3) with all sides: top fills x 0..2 at y 0, left x 0 at y 0..1, bottom x 0..3
    // at y 2, right x 3 at y 0..2.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (flags & BF_TOP) FillSolid(s, r.left, r.top, r.right - 1, r.top + 1, topLeft);
    if (flags & BF_LEFT) FillSolid(s, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
    if (flags & BF_BOTTOM) FillSolid(s, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    if (flags & BF_RIGHT) FillSolid(s, r.right - 1, r.top, r.right, r.bottom, bottomRight);
}

}  // namespace

bool FillRect(HDC dc, const RECT& rect, HBRUSH brush) {
    DcObject* d = FindDc(dc);
    const BrushObject* b = Table().Get<BrushObject>(brush.value);
    // Fails only for an unknown DC or brush; a DC without a surface succeeds with nothing drawn.
    if (!d || !b) return false;
    if (Surface* s = TargetOf(*d)) PaintArea(*s, *d, *b, rect.left, rect.top, rect.right, rect.bottom);
    return true;
}

bool FrameRect(HDC dc, const RECT& rect, HBRUSH brush) {
    DcObject* d = FindDc(dc);
    const BrushObject* b = Table().Get<BrushObject>(brush.value);
    if (!d || !b) return false;
    Surface* s = TargetOf(*d);
    if (!s || rect.right <= rect.left || rect.bottom <= rect.top) return true;
    const std::int64_t l = rect.left, t = rect.top, r = rect.right, btm = rect.bottom;
    // Four one-pixel strips along the inside; the corners are painted twice with the same brush,
    // which changes nothing.
    PaintArea(*s, *d, *b, l, t, r, t + 1);
    PaintArea(*s, *d, *b, l, btm - 1, r, btm);
    PaintArea(*s, *d, *b, l, t, l + 1, btm);
    PaintArea(*s, *d, *b, r - 1, t, r, btm);
    return true;
}

bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop) {
    DcObject* d = FindDc(dc);
    // Only PATCOPY is carried out; any other operation fails.
    if (!d || rop != PATCOPY) return false;
    const BrushObject* b = Table().Get<BrushObject>(d->brush.value);
    Surface* s = TargetOf(*d);
    // A missing brush or surface, or a size not above 0, is a success that draws nothing.
    if (!b || !s || width <= 0 || height <= 0) return true;
    // The far edges are summed in 64 bits so x plus width cannot overflow.
    PaintArea(*s, *d, *b, x, y, std::int64_t{x} + width, std::int64_t{y} + height);
    return true;
}

bool MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DcObject* d = FindDc(dc);
    if (!d) return false;
    if (previous) *previous = d->position;
    d->position = POINT{x, y};
    return true;
}

bool LineTo(HDC dc, int x, int y) {
    DcObject* d = FindDc(dc);
    if (!d) return false;
    const PenObject* pen = Table().Get<PenObject>(d->pen.value);
    Surface* s = TargetOf(*d);
    // A PS_NULL or missing pen, or a DC without a surface, draws nothing, but the position still
    // moves, so the next LineTo starts from here.
    if (pen && s && pen->style != PS_NULL) PaintLine(*s, d->position.x, d->position.y, x, y, ToPixel(pen->color));
    d->position = POINT{x, y};
    return true;
}

bool SetPixelV(HDC dc, int x, int y, COLORREF color) {
    Surface* s = SurfaceOf(dc);
    // Unlike the drawing calls, pixel access reports false for a point off the surface.
    if (!s || !s->Contains(x, y)) return false;
    s->Row(y)[x] = ToPixel(color);
    return true;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    const Surface* s = SurfaceOf(dc);
    if (!s || !s->Contains(x, y)) return CLR_INVALID;
    return FromPixel(s->Row(y)[x]);
}

bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, std::uint32_t rop) {
    // Fails only for an operation other than SRCCOPY or an unknown DC; a DC without a surface
    // succeeds with nothing copied.
    if (rop != SRCCOPY) return false;
    Surface* to = SurfaceOf(dst);
    Surface* from = SurfaceOf(src);
    if (!FindDc(dst) || !FindDc(src)) return false;
    if (!to || !from) return true;
    std::int64_t dx = x, dy = y, sx = xSrc, sy = ySrc, w = width, h = height;
    // Clipping a negative corner moves the other corner the same way and shortens the copy: x -3,
    // xSrc 0, width 10 becomes x 0, xSrc 3, width 7.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    // Then the size is cut to what both surfaces hold from the clipped corners.
    w = std::min({w, to->width - dx, from->width - sx});
    h = std::min({h, to->height - dy, from->height - sy});
    if (w <= 0 || h <= 0) return true;
    std::vector<std::uint32_t> rows;  // a copy within one surface may overlap
    // A copy within one surface goes through a buffer so that overlapping source rows are read
    // before they are overwritten.
    if (to == from) {
        rows.resize(static_cast<std::size_t>(w * h));
        for (std::int64_t r = 0; r < h; ++r) {
            std::copy_n(from->Row(static_cast<int>(sy + r)) + sx, w, rows.data() + r * w);
        }
        for (std::int64_t r = 0; r < h; ++r) {
            std::copy_n(rows.data() + r * w, w, to->Row(static_cast<int>(dy + r)) + dx);
        }
        return true;
    }
    for (std::int64_t r = 0; r < h; ++r) {
        std::copy_n(from->Row(static_cast<int>(sy + r)) + sx, w, to->Row(static_cast<int>(dy + r)) + dx);
    }
    return true;
}

bool DrawEdge(HDC dc, const RECT& rect, unsigned edge, unsigned flags) {
    DcObject* d = FindDc(dc);
    if (!d) return false;
    Surface* s = TargetOf(*d);
    if (!s) return true;
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    RECT r = rect;
    // When both outer bits are set the raised one wins; the inner line below is chosen the same
    // way.
    if (edge & BDR_RAISEDOUTER) EdgeRing(*s, r, flags, light, dark);
    else if (edge & BDR_SUNKENOUTER) EdgeRing(*s, r, flags, shadow, highlight);
    // The inner line sits one pixel in, but only on the sides being drawn.
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
    // The inner raised line uses highlight and shadow where the outer uses light and dark, so
    // EDGE_RAISED reads light then highlight from the top left and dark then shadow from the
    // bottom right.
    if (edge & BDR_RAISEDINNER) EdgeRing(*s, r, flags, highlight, shadow);
    else if (edge & BDR_SUNKENINNER) EdgeRing(*s, r, flags, dark, light);
    return true;
}

}  // namespace plat::gdi
