// The percentage text: what it says, where it stands, its colours, and what
// it leaves set on the DC. Glyph shapes belong to the font, so the checks
// look at where text pixels are and what colour they have.
#include "bar_fixture.h"
#include "controls/progress_bar/color_math.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zembo {
namespace {

namespace gdi = plat::gdi;
using gdi::RGB;

// The text's own size in the bar's font.
gdi::RECT Measure(ProgressBarXP& bar, const std::string& text) {
    // A separate memory DC keeps measuring away from the bar's own DC; starting r at 0,0 makes
    // DT_CALCRECT's right and bottom the text's width and height, and nothing is drawn.
    const gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const gdi::HDC dc = gdi::CreateCompatibleDC(screen);
    const gdi::HFONT old = gdi::SelectObject(dc, bar.GetFont()->hFont());
    gdi::RECT r{0, 0, 0, 0};
    gdi::DrawTextA(dc, text.c_str(), -1, &r, gdi::DT_CALCRECT);
    // The font is selected out before the DC is deleted, so the bar's font object is not left
    // selected in a DC that no longer exists.
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteDC(screen);
    return r;
}

// One pixel that differs between the two paints, with the colour it has in the paint with text.
struct Difference {
    int x, y;
    gdi::COLORREF color;
};

// The pixels the text changed: the same bar painted without and with text.
std::vector<Difference> TextPixels(ProgressBarXP& bar, int percent) {
    // Each switch is followed by SetValue at the same percentage so the bar repaints; the two
    // captures then differ only by the text, and every changed pixel belongs to it.
    bar.SetShowText(false);
    bar.SetValue(percent);
    const QImage plain = gdi::CopyToImage(bar.GetHdc(), bar.width(), bar.height());
    bar.SetShowText(true);
    bar.SetValue(percent);
    const QImage text = gdi::CopyToImage(bar.GetHdc(), bar.width(), bar.height());
    std::vector<Difference> changed;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (plain.pixel(x, y) != text.pixel(x, y)) {
                const QRgb p = text.pixel(x, y);
                // QRgb holds the channels in its own layout, so they are rebuilt with RGB to
                // compare with the expected COLORREF values.
                changed.push_back({x, y, RGB(qRed(p), qGreen(p), qBlue(p))});
            }
        }
    }
    return changed;
}

bool Inside(const Difference& d, const gdi::RECT& r) {
    // Half-open like a GDI RECT: right and bottom lie outside.
    return d.x >= r.left && d.x < r.right && d.y >= r.top && d.y < r.bottom;
}

std::set<gdi::COLORREF> Colours(const std::vector<Difference>& pixels) {
    std::set<gdi::COLORREF> colours;
    for (const Difference& d : pixels) colours.insert(d.color);
    return colours;
}

// Repainting at 50 in each of the styles 0..9 without text must touch neither the background mode
// nor the text colour, both of which the text path changes.
TEST(BarText, WithoutTextTheDcKeepsItsModeAndTextColour) {
    auto bar = MakeBar(290, 13);
    gdi::SetTextColor(bar->GetHdc(), RGB(1, 2, 3));
    for (int style = 0; style <= 9; ++style) {
        bar->SetScrolling(style);
        bar->SetValue(50);
    }
    EXPECT_EQ(gdi::GetBkMode(bar->GetHdc()), gdi::OPAQUE);
    EXPECT_EQ(gdi::GetTextColor(bar->GetHdc()), RGB(1, 2, 3));
}

// The bar's centre is (145, 6.5); the text box is placed so its centre lies there, with ties
// rounded to even.
TEST(BarText, FiftyPercentIsCentredInBlackAndLeavesTheDcTransparent) {
    auto bar = MakeBar(290, 13);
    const std::vector<Difference> pixels = TextPixels(*bar, 50);
    const gdi::RECT size = Measure(*bar, "50 %");
    const int w = size.right, h = size.bottom;
    ASSERT_GT(w, 0);
    const gdi::RECT& r = Access::TextRect(*bar);
    // For a width of 25, 145 - 12.5 = 132.5 is a tie and rounds to the even 132.
    EXPECT_EQ(r.left, RoundHalfEven(145 - w / 2.0));
    EXPECT_EQ(r.top, RoundHalfEven(6.5 - h / 2.0));
    EXPECT_EQ(r.right - r.left, w);
    EXPECT_EQ(r.bottom - r.top, h);
    ASSERT_FALSE(pixels.empty());
    // Every changed pixel lies in the text rectangle, so the text path paints nothing outside it.
    for (const Difference& d : pixels) ASSERT_TRUE(Inside(d, r)) << d.x << "," << d.y;
    EXPECT_EQ(Colours(pixels), std::set<gdi::COLORREF>{RGB(0, 0, 0)});
    // Unlike the path without text, drawing text leaves the DC in transparent mode with a black
    // text colour.
    EXPECT_EQ(gdi::GetBkMode(bar->GetHdc()), gdi::TRANSPARENT);
    EXPECT_EQ(gdi::GetTextColor(bar->GetHdc()), RGB(0, 0, 0));
}

// Text is switched on after the value is set; the rectangle and image this gives must match a
// later repaint at the same value, so the first paint with text is placed no differently.
TEST(BarText, TheFirstRepaintPlacesTheTextWhereEveryLaterOneDoes) {
    auto bar = MakeBar(290, 13);
    bar->SetValue(64);
    bar->SetShowText(true);
    const gdi::RECT first = Access::TextRect(*bar);
    const QImage firstImage = gdi::CopyToImage(bar->GetHdc(), 290, 13);
    bar->SetValue(64);
    EXPECT_EQ(Access::TextRect(*bar), first);
    EXPECT_EQ(gdi::CopyToImage(bar->GetHdc(), 290, 13), firstImage);
}

// The Searching style shows the same words at 0, 50 and 100, so the rectangle's width matches the
// measured words each time.
TEST(BarText, SearchingSaysSoAtEveryPercentageInBlack) {
    auto bar = MakeBar(290, 13, ProgressBarXP::Searching);
    const gdi::RECT size = Measure(*bar, "Searching..");
    for (const int percent : {0, 50, 100}) {
        const std::vector<Difference> pixels = TextPixels(*bar, percent);
        EXPECT_EQ(Access::TextRect(*bar).right - Access::TextRect(*bar).left, size.right) << percent;
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(Colours(pixels), std::set<gdi::COLORREF>{RGB(0, 0, 0)}) << percent;
    }
}

// -5 is shown with its sign; the second check proves the sign changes the width, so the first one
// would notice a dropped sign.
TEST(BarText, NegativePercentageShowsItsSign) {
    auto bar = MakeBar(290, 13);
    bar->SetShowText(true);
    bar->SetValue(-5);
    const gdi::RECT& r = Access::TextRect(*bar);
    EXPECT_EQ(r.right - r.left, Measure(*bar, "-5 %").right);
    EXPECT_NE(Measure(*bar, "-5 %").right, Measure(*bar, "5 %").right);
}

// 30 % of 290 is 87 and the text starts to its right, so the whole text lies past the bar and all
// its pixels are silver.
TEST(BarText, DarkBeforeTheTextIsDrawnOnceInSilver) {
    auto bar = MakeBar(290, 13, ProgressBarXP::Dark);
    const std::vector<Difference> pixels = TextPixels(*bar, 30);  // the bar ends at x = 87
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Access::TextRect(*bar).left, 87);
    EXPECT_EQ(Colours(pixels), std::set<gdi::COLORREF>{RGB(192, 192, 192)});
}

// At 100 the bar covers the whole width, and every text pixel has the tint LightenColor gives for
// kBarBlue and 80.
TEST(BarText, DarkPastTheTextIsDrawnWholeInTheLightTint) {
    auto bar = MakeBar(290, 13, ProgressBarXP::Dark);
    const std::vector<Difference> pixels = TextPixels(*bar, 100);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(Colours(pixels), std::set<gdi::COLORREF>{LightenColor(kBarBlue, 80)});
    EXPECT_EQ(Access::TextRect(*bar).right, 290) << "the second drawing ends at the bar's end";
}

// At 50 the bar ends at x = 145, inside the text: text pixels over the bar turn white and those
// past it stay black.
TEST(BarText, GlassTurnsWhiteWhereTheBarLiesUnderTheText) {
    auto bar = MakeBar(290, 13, ProgressBarXP::Glass);
    const std::vector<Difference> pixels = TextPixels(*bar, 50);  // x = 145, inside the text
    const int split = 145;
    ASSERT_LT(Access::TextRect(*bar).left, split);
    int white = 0, black = 0;
    for (const Difference& d : pixels) {
        if (d.x < split) {
            EXPECT_EQ(d.color, RGB(255, 255, 255)) << d.x << "," << d.y;
            ++white;
        } else {
            EXPECT_EQ(d.color, RGB(0, 0, 0)) << d.x << "," << d.y;
            ++black;
        }
    }
    // Both counts being positive proves the text really straddles the split, so neither colour
    // rule passes with no pixels to check.
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

// Across three styles and the percentages 0, 30, 50 and 100, the DC's font after each repaint must
// be the one it had before.
TEST(BarText, TheDcGetsItsFontBackOnEveryPath) {
    auto bar = MakeBar(290, 13);
    const gdi::HGDIOBJ before = gdi::GetCurrentObject(bar->GetHdc(), gdi::OBJ_FONT);
    bar->SetShowText(true);
    for (const int style : {ProgressBarXP::XPBlocks, ProgressBarXP::Dark, ProgressBarXP::Glass}) {
        bar->SetScrolling(style);
        for (const int percent : {0, 30, 50, 100}) {
            bar->SetValue(percent);
            EXPECT_EQ(gdi::GetCurrentObject(bar->GetHdc(), gdi::OBJ_FONT), before) << style << " " << percent;
        }
    }
}

}  // namespace
}  // namespace zembo
