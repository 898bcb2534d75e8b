// The painting of the styles, checked pixel by pixel against the numbers of
// the drawing rules.
#include "bar_fixture.h"
#include "controls/progress_bar/color_math.h"
#include "gdi/hatch_cells.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace zembo {
namespace {

namespace gdi = plat::gdi;
using gdi::RGB;

constexpr gdi::COLORREF kWhite = RGB(255, 255, 255);
constexpr gdi::COLORREF kBlue = RGB(49, 106, 197);    // kBarBlue
constexpr gdi::COLORREF kLight = RGB(170, 193, 231);  // LightenColor(kBarBlue, 150)

// The bar of the update window: 290 x 13, XPBlocks, horizontal.
class XPBlocksBar : public ::testing::Test {
protected:
    // Each test starts with a fresh 290 x 13 XPBlocks bar in bar blue.
    void SetUp() override { bar = MakeBar(290, 13); }
    // Rows 3..9 of a column inside the bar: its colour in every row.
    bool ColumnIsTube(int x) const {
        for (int y = 3; y <= 9; ++y) {
            if (Pixel(*bar, x, y) != Pixel(*bar, 4, y)) return false;
        }
        return true;
    }
    // Rows 3..10 include row 10, which the tube never reaches, so a gap must be white down to it.
    bool ColumnIsWhite(int x) const {
        for (int y = 3; y <= 10; ++y) {
            if (Pixel(*bar, x, y) != kWhite) return false;
        }
        return true;
    }
    std::unique_ptr<ProgressBarXP> bar;
};

TEST_F(XPBlocksBar, TubeOnAThirteenPixelClientIsTheLowerGradientOnly) {
    bar->SetValue(50);
    EXPECT_EQ(Pixel(*bar, 4, 3), kBlue) << "the lower gradient starts with the bar colour at row 3";
    EXPECT_EQ(Pixel(*bar, 4, 9), kLight) << "and ends light at row 9";
    EXPECT_EQ(Pixel(*bar, 4, 10), kWhite);
}

// Blocks are 6 columns wide with 2-column gaps, at a pitch of 8 from column 4, so block k covers 4
// + 8k to 9 + 8k. Up to column 146 that makes 18 blocks (k = 0..17), the last one at 140..145, so
// column 146 is a gap even though BarRect.right is 147.
TEST_F(XPBlocksBar, FiftyPercentShowsEighteenBlocksAndTheTubesLastColumnInAGap) {
    bar->SetValue(50);
    EXPECT_EQ(Access::BarRect(*bar).right, 147);
    int blocks = 0;
    for (int x = 4; x <= 146; ++x) {
        const bool inBlock = (x - 4) % 8 < 6;
        if (inBlock) {
            EXPECT_TRUE(ColumnIsTube(x)) << "column " << x;
            if ((x - 4) % 8 == 0) ++blocks;
        } else {
            EXPECT_TRUE(ColumnIsWhite(x)) << "gap column " << x;
        }
    }
    EXPECT_EQ(blocks, 18);
    EXPECT_TRUE(ColumnIsTube(145));
    EXPECT_TRUE(ColumnIsWhite(146));
    for (int x = 147; x <= 287; ++x) EXPECT_TRUE(ColumnIsWhite(x)) << "column " << x;
}

// At 0 percent BarRect.right is 12, and the block at 4..9 is still drawn.
TEST_F(XPBlocksBar, ZeroPercentStillShowsTheFirstBlock) {
    bar->SetValue(0);
    EXPECT_EQ(Access::BarRect(*bar).right, 12);
    for (int x = 4; x <= 9; ++x) EXPECT_TRUE(ColumnIsTube(x)) << x;
    EXPECT_EQ(Pixel(*bar, 4, 3), kBlue);
    for (int x = 10; x <= 287; ++x) EXPECT_TRUE(ColumnIsWhite(x)) << x;
}

// 99 and 100 percent give the same right edge, 291, one past the client. Block 35 would cover
// 284..289 but is cut to 284..286, leaving column 287 white before the frame; block 34 ends at
// 281, so 282 and 283 are a gap.
TEST_F(XPBlocksBar, FullBarCutsTheLastBlockShort) {
    for (const int percent : {99, 100}) {
        bar->SetValue(percent);
        EXPECT_EQ(Access::BarRect(*bar).right, 291) << percent;
        EXPECT_TRUE(ColumnIsWhite(282) && ColumnIsWhite(283)) << percent;
        for (int x = 284; x <= 286; ++x) EXPECT_TRUE(ColumnIsTube(x)) << percent << " column " << x;
        EXPECT_TRUE(ColumnIsWhite(287)) << percent;
        EXPECT_EQ(Pixel(*bar, 4, 3), kBlue);
    }
}

// R and B are the client's right edge and bottom. Going inward, the frame is dark 0x68, then 0xBE,
// then an inner 0xEF line that lies over the gap and tube ends.
TEST_F(XPBlocksBar, Frame) {
    bar->SetValue(50);
    const int R = 290, B = 13;
    EXPECT_EQ(Pixel(*bar, 100, 0), RGB(0x68, 0x68, 0x68)) << "outer border";
    EXPECT_EQ(Pixel(*bar, 100, B - 1), RGB(0x68, 0x68, 0x68));
    EXPECT_EQ(Pixel(*bar, 100, 1), RGB(0xBE, 0xBE, 0xBE));
    EXPECT_EQ(Pixel(*bar, 100, 2), RGB(0xEF, 0xEF, 0xEF)) << "over the gap and tube ends";
    EXPECT_EQ(Pixel(*bar, 200, B - 2), RGB(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(Pixel(*bar, 1, 6), RGB(0xBE, 0xBE, 0xBE));
    EXPECT_EQ(Pixel(*bar, 2, 6), RGB(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(Pixel(*bar, R - 2, 6), RGB(0xEF, 0xEF, 0xEF));
    // A few of the corner pixels (colours &H00BBGGRR).
    EXPECT_EQ(Pixel(*bar, 0, 0), kWhite);
    EXPECT_EQ(Pixel(*bar, 0, 1), 0xA6ABACu);
    EXPECT_EQ(Pixel(*bar, 1, 0), 0xA7ABACu);
    EXPECT_EQ(Pixel(*bar, 0, B - 3), 0x7D7E7Fu);
    EXPECT_EQ(Pixel(*bar, R - 2, 1), 0x686868u);
    EXPECT_EQ(Pixel(*bar, R - 3, B - 1), 0x7D7E7Fu);
    EXPECT_EQ(Pixel(*bar, R - 1, B - 1), kWhite);
    EXPECT_EQ(Access::ClientRect(*bar), (gdi::RECT{0, 0, 290, 13})) << "left edge moved back";
}

// At 0 percent the searching blocks lie left of the visible area, so all of the inside is white.
TEST(SearchingStyle, AtZeroPercentTheBlocksLieLeftOfTheFrame) {
    auto bar = MakeBar(290, 13, ProgressBarXP::Searching);
    bar->SetValue(0);
    for (int x = 3; x <= 287; ++x) {
        for (int y = 3; y <= 10; ++y) ASSERT_EQ(Pixel(*bar, x, y), kWhite) << x << "," << y;
    }
}

// Each block spans x..x+9, ten columns at a pitch of 12, so two white columns lie between blocks.
// Each block fades from a lighter to a darker tint, and the blocks grow darker toward the bar's
// end. N rounds halves to even, so 126.5 gives 126. The third block, at 150, reaches past the
// bar's end at 149.
TEST(SearchingStyle, BlocksSlideTowardTheBarsEnd) {
    auto bar = MakeBar(290, 13, ProgressBarXP::Searching);
    bar->SetValue(50);  // bar end 149: blocks at N(149 - 22.5) = 126, 138 and 150
    EXPECT_EQ(Access::BarRect(*bar).right, 149);
    const OLE_COLOR tints[3][2] = {{LightenColor(kBarBlue, 220), LightenColor(kBarBlue, 200)},
                                   {LightenColor(kBarBlue, 180), LightenColor(kBarBlue, 160)},
                                   {LightenColor(kBarBlue, 140), LightenColor(kBarBlue, 120)}};
    for (int i = 0; i < 3; ++i) {
        const int x = 126 + 12 * i;
        for (int y = 3; y <= 10; ++y) {
            EXPECT_EQ(Pixel(*bar, x, y), tints[i][0]) << "block " << i << " row " << y;
            EXPECT_EQ(Pixel(*bar, x + 9, y), tints[i][1]) << "block " << i << " row " << y;
        }
        EXPECT_EQ(Pixel(*bar, x - 1, 5), kWhite);
        EXPECT_EQ(Pixel(*bar, x + 10, 5), kWhite);
    }
    EXPECT_EQ(Pixel(*bar, 140, 11), RGB(0xEF, 0xEF, 0xEF)) << "rows end at B - 3, the frame follows";
}

class VerticalBar : public ::testing::TestWithParam<int> {};

// Only the centre column 12 is checked for the block pattern; rows 3..197 are the inside of the
// 200-row bar.
TEST_P(VerticalBar, GrowsUpwardInWholeBlocks) {
    const int percent = GetParam();
    auto bar = MakeBar(26, 200, ProgressBarXP::XPBlocks, 1);
    bar->SetValue(percent);
    // At 50 percent the bar's top is row 104; at 100 percent it is 0, and every checked row lies
    // in the bar.
    const int top = percent == 50 ? 104 : 0;
    EXPECT_EQ(Access::BarRect(*bar).top, top);
    const OLE_COLOR blue = kBlue;
    for (int y = 3; y <= 197; ++y) {
        // Blocks of six rows up from the bottom, with white gaps of two.
        const bool inBar = y >= top;
        // Rows are counted up from 200: a remainder of 1 or 2 is a gap. Rows 198 and 199 are the
        // first gap, rows 192..197 the first block, and 190 and 191 the next gap.
        const bool inGap = (200 - y) % 8 == 1 || (200 - y) % 8 == 2;
        const gdi::COLORREF expected = (inBar && !inGap) ? blue : kWhite;
        EXPECT_EQ(Pixel(*bar, 12, y), expected) << "row " << y;
    }
    // Row 104, the bar's top, fades across the width: the 150 tint at the sides and bar blue at
    // the centre.
    if (percent == 50) {
        EXPECT_EQ(Pixel(*bar, 12, 103), kWhite);
        EXPECT_EQ(Pixel(*bar, 4, 104), kLight) << "the light tint on the left";
        EXPECT_EQ(Pixel(*bar, 22, 104), kLight) << "and on the right";
        EXPECT_EQ(Pixel(*bar, 9, 104), kBlue);
    }
}

INSTANTIATE_TEST_SUITE_P(Percent, VerticalBar, ::testing::Values(50, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Value" + std::to_string(info.param);
                         });

// Orientation 1 does not change the Shaded picture; the two buffers must match exactly.
TEST(VerticalBar, OtherStylesStayHorizontal) {
    auto vertical = MakeBar(200, 26, ProgressBarXP::Shaded, 1);
    auto horizontal = MakeBar(200, 26, ProgressBarXP::Shaded, 0);
    vertical->SetValue(40);
    horizontal->SetValue(40);
    EXPECT_EQ(gdi::CopyToImage(vertical->GetHdc(), 200, 26), gdi::CopyToImage(horizontal->GetHdc(), 200, 26));
}

// The track fades over 12 rows from 255 down to 192, a drop of 63, so row 3 is 255 - 63 / 12 =
// 249.75, which gives 250.
TEST(GlassStyle, HalvesOnATwentySixPixelClient) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Glass);
    bar->SetValue(50);  // bar end N(0.5 x 196) = 98; h = N(11.5) = 12
    EXPECT_EQ(Access::BarRect(*bar).right, 98);
    // Track: white to silver from row 2, plain silver from row 12 (over the overlap).
    EXPECT_EQ(Pixel(*bar, 150, 3), RGB(250, 250, 250));  // 255 - 63/12, rounded
    for (int y = 12; y <= 23; ++y) EXPECT_EQ(Pixel(*bar, 150, y), RGB(192, 192, 192)) << y;
    // Bar: upper half from the 150 tint to the 180 shade, lower half from the
    // 190 shade to the bar colour; the lower one covers rows 12 to 14.
    EXPECT_EQ(Pixel(*bar, 50, 3), RGB(159, 183, 223));
    // The lower half starts at row 12. Green 83.5 rounding to 84 shows that N rounds halves to
    // even.
    EXPECT_EQ(Pixel(*bar, 50, 12), RGB(37, 79, 147));
    EXPECT_EQ(Pixel(*bar, 50, 13), RGB(38, 81, 151));
    EXPECT_EQ(Pixel(*bar, 50, 14), RGB(39, 84, 155));  // green 83.5 to the even 84
    EXPECT_EQ(Pixel(*bar, 97, 20), Pixel(*bar, 50, 20));
    // Column 97 is the last column of the bar, and column 98 already shows the track.
    EXPECT_EQ(Pixel(*bar, 98, 20), RGB(192, 192, 192)) << "the bar ends before its right";
    EXPECT_EQ(Pixel(*bar, 100, 0), RGB(0x68, 0x68, 0x68)) << "with the XP frame";
    EXPECT_EQ(Access::ClientRect(*bar), (gdi::RECT{0, 0, 200, 26}));
}

// The fill tint 180 is 180 + whole part of 75 x c / 255, which turns 49, 106, 197 into 194, 211,
// 237. At 100 percent the fill reaches column 199, over the right frame column; at 50 percent that
// column keeps the frame tint 100.
TEST(FlatStyle, FullBarCoversTheRightSideOfTheFrame) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Flat);
    bar->SetValue(100);
    const gdi::COLORREF fill = LightenColor(kBarBlue, 180);
    const gdi::COLORREF frame = LightenColor(kBarBlue, 100);
    EXPECT_EQ(fill, RGB(194, 211, 237));
    EXPECT_EQ(Pixel(*bar, 199, 5), fill);
    EXPECT_EQ(Pixel(*bar, 1, 1), fill);
    EXPECT_EQ(Pixel(*bar, 0, 5), frame);
    EXPECT_EQ(Pixel(*bar, 100, 25), frame);
    bar->SetValue(50);
    EXPECT_EQ(Pixel(*bar, 99, 5), fill);
    EXPECT_EQ(Pixel(*bar, 100, 5), kWhite);
    EXPECT_EQ(Pixel(*bar, 199, 5), frame);
}

// The edge is etched, shadow above highlight, at both top and bottom (rows 0 and 1, rows 24 and
// 25). The bar fades from the 140 tint at column 2 to the 200 tint at its end, column 100.
TEST(EtchedStyle, EtchedEdgeAndGradientToTheBarsEnd) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Etched);
    bar->SetValue(50);  // X2 = N(0.5 x 196) = 98: columns 2..100
    const gdi::COLORREF shadow = gdi::GetSysColor(gdi::COLOR_BTNSHADOW);
    const gdi::COLORREF highlight = gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(Pixel(*bar, 50, 0), shadow);
    EXPECT_EQ(Pixel(*bar, 50, 1), highlight);
    EXPECT_EQ(Pixel(*bar, 50, 25), highlight);
    EXPECT_EQ(Pixel(*bar, 50, 24), shadow);
    EXPECT_EQ(Pixel(*bar, 2, 2), LightenColor(kBarBlue, 140));
    EXPECT_EQ(Pixel(*bar, 100, 22), LightenColor(kBarBlue, 200));
    EXPECT_EQ(Pixel(*bar, 100, 23), kWhite) << "rows end at B - 4";
    EXPECT_EQ(Pixel(*bar, 101, 10), kWhite);
}

// The width is divided by 101, not 100: N(50 / 101 x 200) = N(99.0) = 99. The track at column 150
// runs from bar colour at row 2 to the 100 tint at row 23. The bar at column 50 runs the other
// way, from the 250 tint to bar colour. Its end column 99 is a separate 25-tint edge.
TEST(ShadedStyle, TrackBarAndBarEnd) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Shaded);
    bar->SetValue(50);  // bar end N(50 / 101 x 200) = 99
    EXPECT_EQ(Pixel(*bar, 0, 0), LightenColor(kBarBlue, 10));
    EXPECT_EQ(Pixel(*bar, 150, 2), kBlue) << "the track starts with the bar colour";
    EXPECT_EQ(Pixel(*bar, 150, 23), LightenColor(kBarBlue, 100));
    EXPECT_EQ(Pixel(*bar, 50, 3), LightenColor(kBarBlue, 250));
    EXPECT_EQ(Pixel(*bar, 50, 23), kBlue);
    EXPECT_EQ(Pixel(*bar, 99, 10), LightenColor(kBarBlue, 25));
    EXPECT_EQ(Pixel(*bar, 98, 10), Pixel(*bar, 50, 10));
}

// Worked end colour: BlendColors(bar blue, black, 100) = (19, 42, 77), then LightenColor by 10
// gives 10 + whole part of 245 x 19 / 255 = 10 + 18 = 28, and likewise 50 and 83. The bar fades
// from black at column 2 to that colour at column 197.
TEST(DarkStyle, BlackBackgroundAndGradientToTheDarkenedColour) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Dark);
    bar->SetValue(100);  // X2 = N(195): columns 2..197
    EXPECT_EQ(Pixel(*bar, 0, 0), BlendColors(kBarBlue, 0, 200));
    EXPECT_EQ(Pixel(*bar, 2, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(*bar, 197, 10), RGB(28, 50, 83));  // LightenColor(BlendColors(bar, black, 100), 10)
    EXPECT_EQ(Pixel(*bar, 198, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(*bar, 100, 24), RGB(0, 0, 0)) << "rows end at B - 3";
}

// Style values outside 0 to 9, whether larger or negative, paint the same picture as XPSmooth.
TEST(OtherStyleValues, DrawLikeXPSmooth) {
    auto smooth = MakeBar(200, 26, ProgressBarXP::XPSmooth);
    smooth->SetValue(42);
    for (const int style : {10, 12, -1}) {
        auto other = MakeBar(200, 26, style);
        other->SetValue(42);
        EXPECT_EQ(gdi::CopyToImage(other->GetHdc(), 200, 26), gdi::CopyToImage(smooth->GetHdc(), 200, 26)) << style;
    }
}

// With a horizontal hatch, row 11 is a line in bar colour and row 12 a space in the 140 tint,
// after each of three repaints. The DC's background mode stays opaque, and it is the opaque
// background that fills the spaces.
TEST(HatchStyle, WithoutTextTheSpacesTakeTheLightTintOnEveryRepaint) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Hatch);
    bar->SetBrushStyle(gdi::HS_HORIZONTAL);
    for (int repaint = 0; repaint < 3; ++repaint) {
        bar->SetValue(50);  // bar columns 2..98
        EXPECT_EQ(Pixel(*bar, 20, 11), kBlue) << "a hatch line";
        EXPECT_EQ(Pixel(*bar, 20, 12), LightenColor(kBarBlue, 140)) << repaint;
        EXPECT_EQ(Pixel(*bar, 98, 12), LightenColor(kBarBlue, 140));
        EXPECT_EQ(Pixel(*bar, 99, 12), kWhite);
    }
    EXPECT_EQ(gdi::GetBkMode(bar->GetHdc()), gdi::OPAQUE);
}

// With text on, the first repaint still tints the spaces, but drawing the text leaves the DC
// transparent, so later repaints leave the spaces white. The resize to 220 grows the buffer, so a
// new DC is made and is opaque for one repaint; a shrink would keep the old buffer and DC.
TEST(HatchStyle, WithTextOnlyAFreshBufferShowsTheTint) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Hatch);
    bar->SetBrushStyle(gdi::HS_HORIZONTAL);
    bar->SetValue(50);
    bar->SetShowText(true);  // the first repaint that draws text on this buffer
    EXPECT_EQ(Pixel(*bar, 20, 12), LightenColor(kBarBlue, 140));
    bar->SetValue(50);
    EXPECT_EQ(Pixel(*bar, 20, 12), kWhite) << "the DC stays transparent after the text";
    EXPECT_EQ(Pixel(*bar, 20, 11), kBlue);
    bar->resize(220, 26);  // a new buffer with a fresh DC
    bar->SetValue(50);
    EXPECT_EQ(Pixel(*bar, 20, 12), LightenColor(kBarBlue, 140));
    bar->SetValue(50);
    EXPECT_EQ(Pixel(*bar, 20, 12), kWhite);
}

// The whole bar shows the lines of the style set, in the bar colour, with the
// light tint between them, the pattern counted from the buffer's corner.
TEST(HatchStyle, EveryHatchStyleDrawsItsOwnLines) {
    // The brush style is changed on the same buffer before each repaint, so each hatch is checked
    // over what the last one drew.
    auto bar = MakeBar(200, 26, ProgressBarXP::Hatch);
    const gdi::COLORREF space = LightenColor(kBarBlue, 140);
    for (int style = gdi::HS_HORIZONTAL; style <= gdi::HS_DIAGCROSS; ++style) {
        bar->SetBrushStyle(style);
        bar->SetValue(80);  // bar columns 2..157, rows 2..23
        // Row by row, "#" for a line, "." for a space, "?" for anything else.
        std::string drawn, expected;
        for (int y = 2; y <= 23; ++y) {
            for (int x = 2; x <= 157; ++x) {
                const gdi::COLORREF colour = Pixel(*bar, x, y);
                drawn += colour == kBlue ? '#' : colour == space ? '.' : '?';
                // The expected cell is taken at x % 8 and y % 8 in buffer coordinates, so the
                // pattern is anchored at the buffer's corner, not at the bar's start. A '?' in the
                // drawn text never matches the table, so any third colour fails.
                expected += gdi::hatch::kCells[style][(y % 8) * 8 + x % 8];
            }
            drawn += '\n';
            expected += '\n';
        }
        EXPECT_EQ(drawn, expected) << gdi::hatch::CaseName(style);
        EXPECT_EQ(Pixel(*bar, 158, 12), kWhite) << gdi::hatch::CaseName(style) << ": the bar ends at column 157";
    }
}

// Brush style 9 lies outside the hatch range used above; with no brush, no bar is drawn and row 12
// stays white.
TEST(HatchStyle, AStyleWithoutABrushDrawsNoBar) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Hatch);
    bar->SetBrushStyle(9);
    bar->SetValue(80);
    for (int x = 2; x < 160; ++x) ASSERT_EQ(Pixel(*bar, x, 12), kWhite) << x;
}

// Without a picture only the sunken edge is drawn, shadow at the top and left and highlight at the
// bottom, and the inside stays white.
TEST(PatternStyle, WithoutAPictureOnlyTheSunkenEdge) {
    auto bar = MakeBar(200, 26, ProgressBarXP::Pattern);
    bar->SetValue(60);
    EXPECT_EQ(Pixel(*bar, 50, 0), gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(*bar, 0, 10), gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(*bar, 50, 25), gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT));
    for (int x = 1; x < 199; ++x) ASSERT_EQ(Pixel(*bar, x, 12), kWhite) << x;
}

// Each picture pixel's colour encodes its own position (red 10 x x, green 50 x y), so a bar pixel
// shows which tile cell it came from. The checks expect cell (x % 4, y % 3): the tiling starts at
// the buffer origin, not at the bar's start.
TEST(PatternStyle, PictureTilesFromTheOriginToTheBarsEndPlusOne) {
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) image.setPixelColor(x, y, QColor(10 * x, 50 * y, 200));
    }
    auto bar = MakeBar(200, 26, ProgressBarXP::Pattern);
    bar->SetImage(std::make_shared<gdi::StdPicture>(image));
    bar->SetValue(50);  // width N(50 / 101 x 200) = 99: columns 2..100
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{7, 5}, std::pair{100, 23}, std::pair{53, 13}}) {
        EXPECT_EQ(Pixel(*bar, x, y), RGB(10 * (x % 4), 50 * (y % 3), 200)) << x << "," << y;
    }
    EXPECT_EQ(Pixel(*bar, 101, 10), kWhite);
    EXPECT_EQ(Pixel(*bar, 50, 24), kWhite) << "rows end at B - 3";
}

// PercentValue keeps -5 as it was given. XPBlocks paints exactly as at 0 percent, and the other
// styles draw no bar: (5, 12) shows the empty track, white, or silver 192 for Glass.
TEST(NegativePercent, CountsAsZeroForTheXPStylesAndDrawsNoBarElsewhere) {
    auto bar = MakeBar(200, 26, ProgressBarXP::XPBlocks);
    bar->SetValue(-5);
    EXPECT_EQ(Access::PercentValue(*bar), -5);
    const QImage negative = gdi::CopyToImage(bar->GetHdc(), 200, 26);
    bar->SetValue(0);
    EXPECT_EQ(negative, gdi::CopyToImage(bar->GetHdc(), 200, 26));
    for (const int style : {ProgressBarXP::Flat, ProgressBarXP::Etched, ProgressBarXP::Hatch, ProgressBarXP::Glass}) {
        bar->SetScrolling(style);
        bar->SetValue(-5);
        EXPECT_EQ(Pixel(*bar, 5, 12), style == ProgressBarXP::Glass ? RGB(192, 192, 192) : kWhite) << style;
    }
}

}  // namespace
}  // namespace zembo
