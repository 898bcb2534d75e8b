// The drawing primitives: gradients, lines, filled and framed rectangles.
#include "controls/progress_bar/primitives.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace zembo {
namespace {

namespace gdi = plat::gdi;
using gdi::RGB;

// Background for every check of an untouched pixel; a primitive that drew this exact colour could
// not be told apart from one that drew nothing.
constexpr gdi::COLORREF kPaper = RGB(1, 2, 3);  // a colour nothing here draws

// A 32 x 16 memory DC filled with kPaper.
class PrimitivesTest : public ::testing::Test {
protected:
    // The screen DC only serves as the model for the memory DC and its bitmap, so it is deleted
    // once both exist; the bitmap stays selected until TearDown.
    void SetUp() override {
        const gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc = gdi::CreateCompatibleDC(screen);
        bitmap = gdi::CreateCompatibleBitmap(screen, 32, 16);
        // old is the bitmap the fresh DC came with; TearDown selects it back so that bitmap is no
        // longer in the DC when it is deleted.
        old = gdi::SelectObject(dc, bitmap);
        gdi::DeleteDC(screen);
        FillRectColor(gdi::RECT{0, 0, 32, 16}, kPaper, dc);
        // Counted after the fill, so any brush FillRectColor made is already gone and later checks
        // see only objects that a primitive left alive.
        liveAtStart = gdi::LiveObjectCount();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: deselect, then delete the bitmap, then the DC.
        gdi::SelectObject(dc, old);
        gdi::DeleteObject(bitmap);
        gdi::DeleteDC(dc);
    }
    gdi::COLORREF At(int x, int y) const { return gdi::GetPixel(dc, x, y); }
    // Both ends are inclusive, so Row(y, 2, 6) returns five pixels, x = 2..6.
    std::vector<gdi::COLORREF> Row(int y, int from, int to) const {
        std::vector<gdi::COLORREF> row;
        for (int x = from; x <= to; ++x) row.push_back(At(x, y));
        return row;
    }
    gdi::HDC dc;
    gdi::HBITMAP bitmap, old;
    std::size_t liveAtStart = 0;
};

// With true the lines are vertical: 4 steps give five columns, each running from row 1 to just
// before row 5, and the first column takes the colour passed first.
TEST_F(PrimitivesTest, GradientFromBlackToWhiteInFourStepsRoundsHalfToEven) {
    OLE_COLOR endColor = 0, startColor = 0xFFFFFF;
    DrawGradient(endColor, startColor, 2, 1, 4, 5, dc, true);  // columns 2..6, rows 1..4
    // Each step adds 255 / 4 = 63.75: 63.75 gives 64, 127.5 is a tie and goes to the even 128, and
    // 191.25 gives 191.
    const std::vector<gdi::COLORREF> greys = {RGB(0, 0, 0), RGB(64, 64, 64), RGB(128, 128, 128), RGB(191, 191, 191),
                                              RGB(255, 255, 255)};
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(Row(y, 2, 6), greys) << "row " << y;
    EXPECT_EQ(At(2, 5), kPaper) << "the lines leave out their end row";
    // Column 7 would be a sixth line, one past the four steps.
    EXPECT_EQ(At(7, 1), kPaper);
}

// With false the lines are horizontal; a red of 5 spread over 2 steps puts 2.5 in the middle line,
// which rounds to the even 2.
TEST_F(PrimitivesTest, GradientFromRedZeroToFiveInTwoStepsGivesTwoInTheMiddle) {
    OLE_COLOR endColor = RGB(0, 0, 0), startColor = RGB(5, 0, 0);
    DrawGradient(endColor, startColor, 0, 3, 10, 2, dc, false);  // rows 3..5, columns 0..9
    EXPECT_EQ(At(0, 3), RGB(0, 0, 0));
    EXPECT_EQ(At(9, 4), RGB(2, 0, 0));
    EXPECT_EQ(At(5, 5), RGB(5, 0, 0));
    // x = 10 is the lines' end point and stays undrawn; row 6 would be a fourth line.
    EXPECT_EQ(At(10, 4), kPaper);
    EXPECT_EQ(At(0, 6), kPaper);
}

// Zero steps still draw the first line, at x = 4 over rows 0..5, in the first colour; nothing
// appears at x = 5.
TEST_F(PrimitivesTest, GradientWithNoStepsDrawsOnlyItsFirstLine) {
    OLE_COLOR endColor = RGB(200, 0, 0), startColor = RGB(0, 0, 200);
    DrawGradient(endColor, startColor, 4, 0, 0, 6, dc, true);
    EXPECT_EQ(At(4, 0), RGB(200, 0, 0));
    EXPECT_EQ(At(4, 5), RGB(200, 0, 0));
    EXPECT_EQ(At(5, 0), kPaper);
}

// A negative step count or a negative length leaves the DC as it was; the whole 32 x 16 canvas is
// scanned to prove it.
TEST_F(PrimitivesTest, GradientWithNegativeStepsDrawsNothing) {
    OLE_COLOR endColor = RGB(200, 0, 0), startColor = RGB(0, 0, 200);
    DrawGradient(endColor, startColor, 0, 0, -3, 10, dc, true);
    DrawGradient(endColor, startColor, 0, 0, 10, -1, dc, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) ASSERT_EQ(At(x, y), kPaper) << x << "," << y;
    }
}

// Both colours are passed as variables and come back holding plain RGB values, so a caller that
// reuses them after the call gets the translated colours, not what it passed in.
TEST_F(PrimitivesTest, GradientWritesTheTranslatedColoursBack) {
    OLE_COLOR endColor = 0x8000000D, startColor = 0x80000014;
    DrawGradient(endColor, startColor, 0, 0, 1, 1, dc, true);
    EXPECT_EQ(endColor, RGB(10, 36, 106));
    EXPECT_EQ(startColor, RGB(255, 255, 255));
    EXPECT_EQ(At(0, 0), RGB(10, 36, 106));
}

// Equal colours make every line the same, so only the extent is checked: each of the four rows
// covers x = 4..19 and stops short of 20.
TEST_F(PrimitivesTest, HorizontalGradientLinesEndBeforeX2) {
    OLE_COLOR endColor = RGB(9, 9, 9), startColor = RGB(9, 9, 9);
    DrawGradient(endColor, startColor, 4, 2, 20, 3, dc, false);
    for (int y = 2; y <= 5; ++y) {
        EXPECT_EQ(At(3, y), kPaper);
        EXPECT_EQ(At(4, y), RGB(9, 9, 9));
        EXPECT_EQ(At(19, y), RGB(9, 9, 9));
        EXPECT_EQ(At(20, y), kPaper);
    }
}

// The line covers x = 0..9 in a single row; the rows above and below stay untouched.
TEST_F(PrimitivesTest, LineLeavesOutItsEndPoint) {
    DrawLine(0, 5, 10, 5, dc, RGB(255, 0, 0));
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(At(x, 5), RGB(255, 0, 0)) << x;
    EXPECT_EQ(At(10, 5), kPaper);
    EXPECT_EQ(At(0, 4), kPaper);
    EXPECT_EQ(At(0, 6), kPaper);
}

// After the line the DC holds the pen it had before and no extra object stays alive, so the pen
// the line used is not leaked.
TEST_F(PrimitivesTest, LineRestoresThePenAndDeletesItsOwn) {
    const gdi::HGDIOBJ penBefore = gdi::GetCurrentObject(dc, gdi::OBJ_PEN);
    DrawLine(0, 0, 5, 5, dc, 0x8000000D);
    EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_PEN), penBefore);
    EXPECT_EQ(gdi::LiveObjectCount(), liveAtStart);
    EXPECT_EQ(At(0, 0), RGB(10, 36, 106)) << "the line's colour is translated";
}

// RECT right and bottom are exclusive: {1, 1, 4, 3} fills x = 1..3 and y = 1..2.
TEST_F(PrimitivesTest, FillTranslatesItsColourAndFrameDrawsTheInsideBorder) {
    FillRectColor(gdi::RECT{1, 1, 4, 3}, 0x8000000D, dc);
    EXPECT_EQ(At(1, 1), RGB(10, 36, 106));
    EXPECT_EQ(At(3, 2), RGB(10, 36, 106));
    EXPECT_EQ(At(4, 2), kPaper);
    EXPECT_EQ(At(3, 3), kPaper);

    // The frame is one pixel wide and lies inside {10, 2, 15, 7}, on x = 10..14 and y = 2..6,
    // leaving the interior and x = 15 untouched.
    FrameRectColor(gdi::RECT{10, 2, 15, 7}, RGB(0, 200, 0), dc);
    EXPECT_EQ(At(10, 2), RGB(0, 200, 0));
    EXPECT_EQ(At(14, 6), RGB(0, 200, 0));
    EXPECT_EQ(At(12, 6), RGB(0, 200, 0));
    EXPECT_EQ(At(12, 4), kPaper) << "only the border";
    EXPECT_EQ(At(15, 4), kPaper);
    // Neither the fill nor the frame leaves a brush alive.
    EXPECT_EQ(gdi::LiveObjectCount(), liveAtStart);
}

}  // namespace
}  // namespace zembo
