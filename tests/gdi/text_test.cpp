// Text: measuring, clipping to the rectangle, colours and background mode.
#include "gdi_fixture.h"
#include "platform/gdi/std_font.h"

namespace plat::gdi {
namespace {

constexpr COLORREF kInk = RGB(200, 10, 20);

// kWidth shadows the base's 24 and is also passed as width_, so Inked and Count both scan an
// 80-pixel-wide surface.
class TextTest : public MemoryDcTest {
protected:
    static constexpr int kWidth = 80;
    TextTest() : MemoryDcTest(kWidth) {}
    // The font, ink colour and transparent mode are set after the base has painted paper, so every
    // test starts with the same text state.
    void SetUp() override {
        MemoryDcTest::SetUp();
        oldFont = SelectObject(dc, font.hFont());
        SetTextColor(dc, kInk);
        SetBkMode(dc, TRANSPARENT);  // a new DC is opaque: that has its own test
    }
    void TearDown() override {
        // The previous font goes back so the DC no longer holds the font member's handle when that
        // member is destroyed.
        SelectObject(dc, oldFont);
        MemoryDcTest::TearDown();
    }
    // The columns and rows where any pixel is not paper.
    RECT Inked() const {
        // This starts inverted, so a surface with no ink returns right = -1, which the tests
        // check.
        RECT r{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (At(x, y) == kPaper) continue;
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
        }
        return r;
    }
    StdFont font;  // "MS Sans Serif" 8.25 points
    HFONT oldFont;
};

// DT_CALCRECT keeps left and top, sets right and bottom, and returns the height without inking
// anything. A count of 3 measures only "100", which comes out narrower.
TEST_F(TextTest, CalcRectMeasuresFromLeftAndTopAndDrawsNothing) {
    RECT r{5, 3, 0, 0};
    const int height = DrawTextA(dc, "50 %", -1, &r, DT_CALCRECT);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 3);
    EXPECT_GT(r.right - r.left, 10);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_GE(height, 11) << "8.25 points at 96 dots per inch: 11 pixels and some leading";
    EXPECT_LE(height, 16);
    EXPECT_EQ(Inked().right, -1);
    RECT longer{0, 0, 0, 0};
    DrawTextA(dc, "100 %", -1, &longer, DT_CALCRECT);
    EXPECT_GT(longer.right, r.right - r.left);
    RECT counted{0, 0, 0, 0};
    DrawTextA(dc, "100 %", 3, &counted, DT_CALCRECT);
    EXPECT_LT(counted.right, longer.right) << "count limits the text";
}

// The rectangle is the measured size moved to 10,1. Every inked pixel must fall inside it, and no
// colour other than ink may appear.
TEST_F(TextTest, TextStaysInsideItsRectangleInTheTextColour) {
    RECT size{0, 0, 0, 0};
    DrawTextA(dc, "88 %", -1, &size, DT_CALCRECT);
    RECT r{10, 1, 10 + size.right, 1 + size.bottom};
    DrawTextA(dc, "88 %", -1, &r, DT_SINGLELINE);
    const RECT inked = Inked();
    ASSERT_GE(inked.right, 0) << "something was drawn";
    EXPECT_GE(inked.left, r.left);
    EXPECT_GE(inked.top, r.top);
    EXPECT_LE(inked.right, r.right);
    EXPECT_LE(inked.bottom, r.bottom);
    EXPECT_EQ(Count(kInk) + Count(kPaper), kWidth * kHeight) << "crisp text: only the text colour";
}

// The text is drawn whole once to count its ink, then redrawn into a rectangle half as wide. Ink
// must stop before column cut and be less than the whole, but not zero.
TEST_F(TextTest, ARectangleNarrowerThanTheTextCutsItOff) {
    RECT size{0, 0, 0, 0};
    DrawTextA(dc, "88 %", -1, &size, DT_CALCRECT);
    RECT whole{0, 0, size.right, size.bottom};
    DrawTextA(dc, "88 %", -1, &whole, DT_SINGLELINE);
    const int all = Count(kInk);
    Fill(RECT{0, 0, kWidth, kHeight}, kPaper);
    const int cut = size.right / 2;
    RECT half{0, 0, cut, size.bottom};
    DrawTextA(dc, "88 %", -1, &half, DT_SINGLELINE);
    EXPECT_LT(Inked().right, cut + 1);
    EXPECT_GT(Count(kInk), 0);
    EXPECT_LT(Count(kInk), all);
}

// In opaque mode the text's cell fills completely. The rectangle is 13 rows tall (2 to 15), so the
// filled area is size.right x min(size.bottom, 13). The column just right of the cell stays paper.
TEST_F(TextTest, OpaqueModeFillsTheTextCellTransparentDoesNot) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    RECT size{0, 0, 0, 0};
    DrawTextA(dc, "7", -1, &size, DT_CALCRECT);
    RECT r{2, 2, 60, 15};
    DrawTextA(dc, "7", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(Count(RGB(0, 0, 255)) + Count(kInk), size.right * std::min(size.bottom, 13));
    EXPECT_EQ(At(2 + size.right, 3), kPaper) << "only the text's own cell";
    Fill(RECT{0, 0, kWidth, kHeight}, kPaper);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, "7", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(Count(RGB(0, 0, 255)), 0);
    EXPECT_GT(Count(kInk), 0);
}

// The second font makes one handle, counted once, and it stays the same on repeated calls. It
// measures larger than the fixture's font in both directions, and the live count drops back once
// it goes out of scope.
TEST_F(TextTest, FontHandleBelongsToTheFontObject) {
    const std::size_t before = LiveObjectCount();
    {
        StdFont other(FontProperties{"Verdana", 12, 700, 0, false, false, false});
        const HFONT h = other.hFont();
        EXPECT_EQ(other.hFont(), h) << "made once";
        EXPECT_EQ(LiveObjectCount(), before + 1);
        RECT small{0, 0, 0, 0}, big{0, 0, 0, 0};
        DrawTextA(dc, "50 %", -1, &small, DT_CALCRECT);
        const HFONT previous = SelectObject(dc, h);
        DrawTextA(dc, "50 %", -1, &big, DT_CALCRECT);
        SelectObject(dc, previous);
        EXPECT_GT(big.bottom, small.bottom);
        EXPECT_GT(big.right, small.right);
    }
    EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace
}  // namespace plat::gdi
