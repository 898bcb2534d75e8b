#pragma once
// Shared helpers of the progress bar tests: a shown bar of a given size, its
// internal rectangles, and reading its back buffer.

#include "controls/progress_bar/progress_bar_xp.h"
#include "platform/gdi/gdi.h"

#include <memory>

namespace zembo {

// Reads the fields the tests check against the painting rules.
struct ProgressBarXPTestAccess {
    static const plat::gdi::RECT& BarRect(const ProgressBarXP& b) { return b.BarRect; }
    static const plat::gdi::RECT& TextRect(const ProgressBarXP& b) { return b.TextRect; }
    static const plat::gdi::RECT& ClientRect(const ProgressBarXP& b) { return b.ClientRect; }
    static std::int32_t PercentValue(const ProgressBarXP& b) { return b.PercentValue; }
    static void SetPercentValue(ProgressBarXP& b, std::int32_t p) { b.PercentValue = p; }
    static std::int32_t BufferWidth(const ProgressBarXP& b) { return b.BufferWidth; }
    static std::int32_t BufferHeight(const ProgressBarXP& b) { return b.BufferHeight; }
    static plat::gdi::HDC BackBufferDC(const ProgressBarXP& b) { return b.BackBufferDC; }
    static plat::gdi::HDC OwnDc(const ProgressBarXP& b) { return b.ownWindow_.Dc(); }
    static bool UseBackBuffer(const ProgressBarXP& b) { return b.UseBackBuffer; }
    static std::int32_t BrushStyle(const ProgressBarXP& b) { return b.BrushStyle; }
};

using Access = ProgressBarXPTestAccess;

// The colour of the update window's bar: red 49, green 106, blue 197.
inline constexpr OLE_COLOR kBarBlue = 0xC56A31;

// A visible bar (on the offscreen platform), so that resizes reach it as
// they do on a window.
inline std::unique_ptr<ProgressBarXP> MakeBar(int width, int height, std::int32_t style = ProgressBarXP::XPBlocks,
                                              std::int32_t orientation = 0) {
    auto bar = std::make_unique<ProgressBarXP>();
    bar->resize(width, height);
    bar->show();
    bar->SetColor(kBarBlue);
    bar->SetOrientation(orientation);
    bar->SetScrolling(style);
    return bar;
}

inline plat::gdi::COLORREF Pixel(const ProgressBarXP& bar, int x, int y) {
    return plat::gdi::GetPixel(bar.GetHdc(), x, y);
}

}  // namespace zembo
