// Rectangles, lines, brushes, block copies and edges, pixel by pixel.
#include "gdi_fixture.h"
#include "hatch_cells.h"

#include <QImage>

#include <ostream>
#include <string>

namespace plat::gdi {
namespace {

constexpr COLORREF kInk = RGB(200, 10, 20);

// RECT{2, 3, 6, 5} covers columns 2 to 5 and rows 3 to 4, so 4 x 2 = 8 pixels take kInk. Column 6
// and row 5 must stay kPaper, as must every other pixel.
TEST_F(MemoryDcTest, FillRectCoversItsLeftAndTopEdgesButNotItsRightAndBottom) {
    Fill(RECT{2, 3, 6, 5}, kInk);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            ASSERT_EQ(At(x, y), inside ? kInk : kPaper) << x << "," << y;
        }
    }
}

// Each rectangle is empty or inverted. {5,5,5,9} has zero width, {8,2,4,6} has right before left,
// and {2,8,6,4} has bottom above top.
TEST_F(MemoryDcTest, EmptyOrInvertedRectanglesDrawNothing) {
    Fill(RECT{5, 5, 5, 9}, kInk);
    Fill(RECT{8, 2, 4, 6}, kInk);
    Fill(RECT{2, 8, 6, 4}, kInk);
    EXPECT_EQ(Count(kInk), 0);
}

// The expected 5 comes from two parts. The first fill keeps only x 0..1, y 0..1 (4 pixels), and
// the second keeps only the bottom-right corner pixel (1). Reading one column past the width gives
// CLR_INVALID, and setting a pixel left of the surface fails.
TEST_F(MemoryDcTest, DrawingIsClippedToTheSurface) {
    Fill(RECT{-5, -5, 2, 2}, kInk);
    Fill(RECT{kWidth - 1, kHeight - 1, kWidth + 50, kHeight + 50}, kInk);
    EXPECT_EQ(Count(kInk), 5);
    EXPECT_EQ(At(1, 1), kInk);
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), kInk);
    EXPECT_EQ(GetPixel(dc, kWidth, 0), CLR_INVALID);
    EXPECT_FALSE(SetPixelV(dc, -1, 0, kInk));
}

// {2,2,7,6} is 5 wide and 4 tall, so its frame is 5 + 5 + 2 + 2 = 14 pixels. The one-column
// rectangle adds rows 2..4, which is 3 more. (7,3) lies on the excluded right edge and (4,3) is
// inside the frame, so both stay paper.
TEST_F(MemoryDcTest, FrameRectIsOnePixelAlongTheInside) {
    const HBRUSH b = CreateSolidBrush(kInk);
    FrameRect(dc, RECT{2, 2, 7, 6}, b);
    FrameRect(dc, RECT{10, 2, 11, 5}, b);  // one pixel wide: a filled column
    DeleteObject(b);
    EXPECT_EQ(Count(kInk), 14 + 3);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{6, 2}, std::pair{2, 5}, std::pair{6, 5}, std::pair{4, 5}}) {
        EXPECT_EQ(At(x, y), kInk) << x << "," << y;
    }
    EXPECT_EQ(At(4, 3), kPaper);
    EXPECT_EQ(At(7, 3), kPaper);
    EXPECT_EQ(At(10, 4), kInk);
}

// pixels lists every pixel a case expects in kInk. The end point is deliberately absent, and the
// count check rejects any extra pixel.
struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
};

// Lets gtest print a failing case by its name rather than by its raw fields.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class Lines : public MemoryDcTest, public ::testing::WithParamInterface<LineCase> {};

// The pen is selected, the line drawn, and the current position read back through a second
// MoveToEx. The old pen is then restored before deleting, because a selected object cannot be
// deleted.
TEST_P(Lines, LeaveOutTheirEndPoint) {
    const LineCase& c = GetParam();
    const HPEN pen = CreatePen(PS_SOLID, 1, kInk);
    const HPEN old = SelectObject(dc, pen);
    MoveToEx(dc, c.x0, c.y0, nullptr);
    LineTo(dc, c.x1, c.y1);
    POINT now;
    // MoveToEx writes the previous current position into now, which is where LineTo left it.
    MoveToEx(dc, 0, 0, &now);
    EXPECT_EQ(now, (POINT{c.x1, c.y1})) << "the end point becomes the current position";
    SelectObject(dc, old);
    DeleteObject(pen);
    for (const auto& [x, y] : c.pixels) EXPECT_EQ(At(x, y), kInk) << x << "," << y;
    EXPECT_EQ(Count(kInk), static_cast<int>(c.pixels.size()));
}

// FromOutsideTheLeftEdge runs from -10 to 3: clipping drops x below 0 and the end point drops 3,
// leaving 0..2. PastTheRightEdge stops at kWidth 24, so only 20..23 remain. Diagonal 1,1 to 4,4
// gives three pixels, and NoLength gives none.
INSTANTIATE_TEST_SUITE_P(
    Directions, Lines,
    ::testing::Values(LineCase{"Rightward", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                      LineCase{"Leftward", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
                      LineCase{"Downward", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
                      LineCase{"Upward", 4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
                      LineCase{"Diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"NoLength", 3, 3, 3, 3, {}},
                      LineCase{"FromOutsideTheLeftEdge", -10, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}}},
                      LineCase{"PastTheRightEdge", 20, 5, 40, 5, {{20, 5}, {21, 5}, {22, 5}, {23, 5}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// A PS_NULL pen paints nothing but still moves the current position to 10,0. The last check shows
// that a width other than one makes no pen at all.
TEST_F(MemoryDcTest, NullPenDrawsNothingButMoves) {
    const HPEN pen = CreatePen(PS_NULL, 1, kInk);
    const HPEN old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 10, 0);
    POINT now;
    MoveToEx(dc, 0, 0, &now);
    EXPECT_EQ(now, (POINT{10, 0}));
    EXPECT_EQ(Count(kInk), 0);
    SelectObject(dc, old);
    DeleteObject(pen);
    EXPECT_FALSE(CreatePen(PS_SOLID, 3, kInk)) << "only one-pixel pens";
}

// The parameter is the hatch style, used directly as the index into hatch::kCells.
class HatchBrushes : public MemoryDcTest, public ::testing::WithParamInterface<int> {};

// The pattern is anchored to the DC origin, not to the rectangle: pixel (x, y) takes cell row y %
// 8, column x % 8. For example (13, 11) reads row 3, column 5, which is index 29. For the
// horizontal style, row 3 is the line, so y = 3 and y = 11 are ink.
TEST_P(HatchBrushes, LinesRepeatEveryEightPixelsFromTheOrigin) {
    const int style = GetParam();
    const COLORREF back = RGB(9, 99, 199);
    SetBkColor(dc, back);
    const HBRUSH brush = CreateHatchBrush(style, kInk);
    FillRect(dc, RECT{5, 2, 21, 14}, brush);  // not at a multiple of 8: the pattern stays put
    for (int y = 2; y < 14; ++y) {
        for (int x = 5; x < 21; ++x) {
            const bool line = hatch::kCells[style][(y % 8) * 8 + (x % 8)] == '#';
            ASSERT_EQ(At(x, y), line ? kInk : back) << "style " << style << " at " << x << "," << y;
        }
    }
    // Repaints paper so the transparent pass can tell untouched pixels from painted ones.
    Fill(RECT{0, 0, kWidth, kHeight}, kPaper);
    // In TRANSPARENT mode the gaps between lines keep the paper underneath. No pixel may take the
    // background colour, and every pixel must be either ink or paper.
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, RECT{0, 0, 8, 8}, brush);
    EXPECT_EQ(Count(back), 0) << "transparent: the spaces stay as they were";
    EXPECT_EQ(Count(kInk) + Count(kPaper), kWidth * kHeight);
    EXPECT_GT(Count(kInk), 0);
    DeleteObject(brush);
}

// The Range end is exclusive, hence the + 1. The test indexes kCells by the style value, so the
// styles covered must line up with its six rows.
INSTANTIATE_TEST_SUITE_P(Styles, HatchBrushes, ::testing::Range(HS_HORIZONTAL, HS_DIAGCROSS + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return hatch::CaseName(info.param); });

// 6 and -1 lie just past each end of the accepted styles.
TEST_F(MemoryDcTest, HatchStyleOutsideTheSixMakesNoBrush) {
    EXPECT_FALSE(CreateHatchBrush(6, kInk));
    EXPECT_FALSE(CreateHatchBrush(-1, kInk));
}

// The tile is 3 x 2 with colour (50x, 100y, 7). The PatBlt at 4,3 sized 7 x 5 covers x 4..10 and y
// 3..7. Each pixel takes tile pixel (x % 3, y % 2), counted from the DC origin; for example (4, 3)
// reads tile (1, 1), giving RGB(50, 100, 7).
TEST_F(MemoryDcTest, PatternBrushTilesAKeptCopyFromTheOriginThroughPatBlt) {
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) tile.setPixelColor(x, y, QColor(50 * x, 100 * y, 7));
    }
    const HBITMAP picture = CreateBitmapFromImage(tile);
    const HBRUSH brush = CreatePatternBrush(picture);
    DeleteObject(picture);  // the brush has its own copy
    const HBRUSH old = SelectObject(dc, brush);
    EXPECT_TRUE(PatBlt(dc, 4, 3, 7, 5, PATCOPY));
    // Zero and negative widths must draw nothing, which the full scan below confirms.
    PatBlt(dc, 15, 3, 0, 5, PATCOPY);
    PatBlt(dc, 15, 3, -4, 5, PATCOPY);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 4 && x < 11 && y >= 3 && y < 8;
            ASSERT_EQ(At(x, y), inside ? RGB(50 * (x % 3), 100 * (y % 2), 7) : kPaper) << x << "," << y;
        }
    }
    SelectObject(dc, old);
    DeleteObject(brush);
}

// The source is a 4 x 4 ink square with one green pixel at (1,1), and (14,10) is the first column
// past the copy. At 22,14 only x 22..23 and y 14..15 fit, so (23,15) receives the green. With the
// source at -1,-1, destination (16,0) maps outside the source and stays paper, while (17,1) gets
// (0,0) and (18,2) gets (1,1).
TEST_F(MemoryDcTest, BitBltCopiesAndClipsOnBothSides) {
    Fill(RECT{0, 0, 4, 4}, kInk);
    Fill(RECT{1, 1, 2, 2}, RGB(0, 255, 0));
    EXPECT_TRUE(BitBlt(dc, 10, 10, 4, 4, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(At(10, 10), kInk);
    EXPECT_EQ(At(11, 11), RGB(0, 255, 0));
    EXPECT_EQ(At(14, 10), kPaper);
    BitBlt(dc, 22, 14, 4, 4, dc, 0, 0, SRCCOPY);  // only 2 x 2 fit
    EXPECT_EQ(At(23, 15), RGB(0, 255, 0));
    BitBlt(dc, 16, 0, 4, 4, dc, -1, -1, SRCCOPY);  // the source starts outside
    EXPECT_EQ(At(16, 0), kPaper);
    EXPECT_EQ(At(17, 1), kInk);
    EXPECT_EQ(At(18, 2), RGB(0, 255, 0));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, HDC{}, 0, 0, SRCCOPY));
}

// Source columns 0..5 and destination columns 2..7 overlap. A plain left-to-right copy would read
// columns 2..5 after overwriting them, so the expected unbroken ramp shows the copy reads the
// source as it was.
TEST_F(MemoryDcTest, BitBltWithinOneSurfaceMayOverlap) {
    for (int x = 0; x < 6; ++x) Fill(RECT{x, 0, x + 1, 1}, RGB(x * 10, 0, 0));
    BitBlt(dc, 2, 0, 6, 1, dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(At(x + 2, 0), RGB(x * 10, 0, 0)) << x;
}

// Each field is a system colour index for one line. -1 means that line is not drawn, so its pixels
// stay paper.
struct EdgeCase {
    const char* name;
    unsigned edge;
    int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;  // system colour indices, -1: none
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class Edges : public MemoryDcTest, public ::testing::WithParamInterface<EdgeCase> {};

// In {2,2,12,10} the outer line lies on x 2, y 2, x 11 and y 9, and the inner line one pixel in,
// on x 3, y 3, x 10 and y 8. The inner line's top-right (10,3) belongs to its right side, like the
// outer corners.
TEST_P(Edges, TwoLinesInTheSystemsThreeDColours) {
    const EdgeCase& c = GetParam();
    DrawEdge(dc, RECT{2, 2, 12, 10}, c.edge, BF_RECT);
    const auto colour = [](int index) { return index < 0 ? kPaper : GetSysColor(index); };
    EXPECT_EQ(At(5, 2), colour(c.outerTopLeft));
    EXPECT_EQ(At(2, 5), colour(c.outerTopLeft));
    EXPECT_EQ(At(2, 2), colour(c.outerTopLeft));
    EXPECT_EQ(At(5, 9), colour(c.outerBottomRight));
    EXPECT_EQ(At(11, 5), colour(c.outerBottomRight));
    EXPECT_EQ(At(11, 2), colour(c.outerBottomRight)) << "the top-right corner goes to the right side";
    EXPECT_EQ(At(2, 9), colour(c.outerBottomRight)) << "the bottom-left corner goes to the bottom";
    EXPECT_EQ(At(5, 3), colour(c.innerTopLeft));
    EXPECT_EQ(At(3, 5), colour(c.innerTopLeft));
    EXPECT_EQ(At(5, 8), colour(c.innerBottomRight));
    EXPECT_EQ(At(10, 5), colour(c.innerBottomRight));
    EXPECT_EQ(At(10, 3), colour(c.innerBottomRight));
    EXPECT_EQ(At(6, 6), kPaper) << "the middle stays";
    EXPECT_EQ(At(12, 5), kPaper);
}

// Each kind pairs colours per line. Sunken and Raised mix shadow and highlight outside with dark
// shadow and light inside. SunkenOuterOnly draws just the outer line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Edges,
    ::testing::Values(
        EdgeCase{"Etched", EDGE_ETCHED, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        EdgeCase{"Bump", EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        EdgeCase{"Sunken", EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        EdgeCase{"Raised", EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        EdgeCase{"SunkenOuterOnly", BDR_SUNKENOUTER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, -1, -1}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// With BF_TOP | BF_BOTTOM only rows 2 and 9 are drawn, and the left and right columns stay paper.
TEST_F(MemoryDcTest, EdgeOnChosenSidesOnly) {
    DrawEdge(dc, RECT{2, 2, 12, 10}, BDR_SUNKENOUTER, BF_TOP | BF_BOTTOM);
    EXPECT_EQ(At(5, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(5, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(2, 5), kPaper);
    EXPECT_EQ(At(11, 5), kPaper);
}

// This needs no DC. Indices outside the scheme, such as 31 and -1, give 0.
TEST(SystemColours, ClassicScheme) {
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(64, 64, 64));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);
}

}  // namespace
}  // namespace plat::gdi
