#pragma once
// The progress bar's elementary drawing. Each routine makes the one GDI
// object it draws with and deletes it before returning.

#include "controls/progress_bar/color_math.h"
#include "platform/gdi/gdi.h"

namespace zembo {

// Fills rcArea in lFillColor (a system colour is translated).
void FillRectColor(const plat::gdi::RECT& rcArea, OLE_COLOR lFillColor, plat::gdi::HDC hDestDC);

// A one-pixel border along the inside of rcArea; lFrameColor must be RGB.
void FrameRectColor(const plat::gdi::RECT& rcArea, OLE_COLOR lFrameColor, plat::gdi::HDC hDestDC);

// A one-pixel line from (X, Y) to (Width, Height), the end point left out;
// despite their names Width and Height are the end point.
void DrawLine(int X, int Y, int Width, int Height, plat::gdi::HDC cHdc, OLE_COLOR Color);

// n + 1 one-pixel lines running from lEndColor (the first) to lStartcolor
// (the last), n being X2 when bH is true and Y2 otherwise. bH true: vertical
// lines (X + i, Y)-(X + i, Y2); false: horizontal lines (X, Y + i)-(X2, Y + i).
// Both colours are translated and written back.
void DrawGradient(OLE_COLOR& lEndColor, OLE_COLOR& lStartcolor, int X, int Y, int X2, int Y2, plat::gdi::HDC hdc,
                  bool bH);

}  // namespace zembo
