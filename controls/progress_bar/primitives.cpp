/*
 * Draws filled rectangles, frames, single lines and stepped gradients on a platform device
 * context. DrawGradient paints through DrawLine, one line per colour step, so a gradient of n
 * steps creates and deletes n + 1 pens.
 */
#include "controls/progress_bar/primitives.h"

#include "controls/progress_bar/value_scale.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zembo {

namespace gdi = plat::gdi;

void FillRectColor(const gdi::RECT& rcArea, OLE_COLOR lFillColor, gdi::HDC hDestDC) {
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(TranslateColor(lFillColor));
    gdi::FillRect(hDestDC, rcArea, brush);
    gdi::DeleteObject(brush);
}

void FrameRectColor(const gdi::RECT& rcArea, OLE_COLOR lFrameColor, gdi::HDC hDestDC) {
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(lFrameColor);
    gdi::FrameRect(hDestDC, rcArea, brush);
    gdi::DeleteObject(brush);
}

void DrawLine(int X, int Y, int Width, int Height, gdi::HDC cHdc, OLE_COLOR Color) {
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, TranslateColor(Color));
    // The previous pen goes back into the DC before the new one is deleted, so the DC is not left
    // holding a deleted pen.
    const gdi::HPEN previous = gdi::SelectObject(cHdc, pen);
    gdi::MoveToEx(cHdc, X, Y, nullptr);
    gdi::LineTo(cHdc, Width, Height);
    gdi::SelectObject(cHdc, previous);
    gdi::DeleteObject(pen);
}

void DrawGradient(OLE_COLOR& lEndColor, OLE_COLOR& lStartcolor, int X, int Y, int X2, int Y2, gdi::HDC hdc,
                  bool bH) {
    lEndColor = TranslateColor(lEndColor);
    lStartcolor = TranslateColor(lStartcolor);
    const float endRed = static_cast<float>(lEndColor & 0xFF);
    const float endGreen = static_cast<float>((lEndColor / 256) & 0xFF);
    const float endBlue = static_cast<float>((lEndColor & 0xFF0000) / 65536);
    const float startRed = static_cast<float>(lStartcolor & 0xFF);
    const float startGreen = static_cast<float>((lStartcolor / 256) & 0xFF);
    const float startBlue = static_cast<float>((lStartcolor & 0xFF0000) / 65536);
    // n counts lines after the first, not an end coordinate: with bH true, X = 4 and X2 = 9 give
    // ten lines at x = 4..13.
    const int n = bH ? X2 : Y2;
    // The steps are kept in single precision, which decides the rounding of
    // the inner lines; with no step at all only the first line is drawn.
    float stepRed = 0, stepGreen = 0, stepBlue = 0;
    // Guards the division when n is zero; a negative n still computes steps, but the loop below
    // then draws nothing.
    if (n != 0) {
        stepRed = static_cast<float>((static_cast<double>(startRed) - endRed) / n);
        stepGreen = static_cast<float>((static_cast<double>(startGreen) - endGreen) / n);
        stepBlue = static_cast<float>((static_cast<double>(startBlue) - endBlue) / n);
    }
    const auto channel = [](float from, float step, std::int64_t i) {
        const int v = RoundHalfEvenClamped(static_cast<double>(from) + static_cast<double>(step) * i);
        return static_cast<OLE_COLOR>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    for (std::int64_t i = 0; i <= n; ++i) {
        const OLE_COLOR color = channel(endRed, stepRed, i) + channel(endGreen, stepGreen, i) * 256 +
                                channel(endBlue, stepBlue, i) * 65536;
        if (bH) {
            // X + i is summed in 64 bits and capped at the int maximum, so lines past that limit
            // are drawn at the last column instead of wrapping.
            const int x = static_cast<int>(std::min<std::int64_t>(X + i, std::numeric_limits<int>::max()));
            DrawLine(x, Y, x, Y2, hdc, color);
        } else {
            const int y = static_cast<int>(std::min<std::int64_t>(Y + i, std::numeric_limits<int>::max()));
            DrawLine(X, y, X2, y, hdc, color);
        }
    }
}

}  // namespace zembo
