/*
 * Before each test, a display-compatible memory DC is created with a fresh width_ x kHeight bitmap
 * selected and painted kPaper. After the test, the DC's first bitmap is put back before both are
 * deleted. Fill, At and Count paint a solid rectangle, read a pixel, and count a colour over the
 * whole surface. Subclasses may pass a wider width_.
 */
#pragma once
// A memory DC over a small bitmap, filled with a colour nothing else uses.

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

namespace plat::gdi {

inline constexpr COLORREF kPaper = RGB(1, 2, 3);

class MemoryDcTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;

    explicit MemoryDcTest(int width = kWidth) : width_(width) {}

    void SetUp() override {
        const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width_, kHeight);
        // The DC's own first bitmap is kept so TearDown can reselect it, because the test bitmap
        // cannot be deleted while selected.
        stockBitmap = SelectObject(dc, bitmap);
        DeleteDC(screen);
        Fill(RECT{0, 0, width_, kHeight}, kPaper);
    }
    void TearDown() override {
        SelectObject(dc, stockBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill(const RECT& r, COLORREF c) {
        const HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, r, b);
        DeleteObject(b);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // How many pixels have colour c.
    int Count(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < width_; ++x) n += At(x, y) == c;
        }
        return n;
    }

    int width_;
    HDC dc;
    HBITMAP bitmap;
    HBITMAP stockBitmap;
};

}  // namespace plat::gdi
