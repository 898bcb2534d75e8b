// The control's life cycle: initial state, which writes signal and repaint,
// the back buffer, pDraw, the stored design and the update window's design.
#include "bar_fixture.h"
#include "controls/progress_bar/property_bag.h"
#include "controls/progress_bar/progress_bar_xp1_design.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zembo {
namespace {

namespace gdi = plat::gdi;
using gdi::RGB;

// This colour is set at one pixel before a write; if the pixel no longer holds it afterwards, the
// write repainted.
constexpr gdi::COLORREF kMark = RGB(1, 2, 3);

// A 4 x 4 red picture with one green corner pixel, used as the Image in the write table and the
// round trip.
std::shared_ptr<gdi::StdPicture> TestPicture() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    image.setPixelColor(0, 0, QColor(10, 220, 30));
    return std::make_shared<gdi::StdPicture>(image);
}

// A default instance, not made by MakeBar: hidden, 200 x 26, with a back buffer of the same size
// that is already painted.
TEST(ProgressBarLifecycle, StateAfterInitialize) {
    ProgressBarXP bar;
    EXPECT_EQ(bar.GetValue(), 0);
    EXPECT_EQ(bar.GetMax(), 100);
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetScrolling(), 0);
    EXPECT_EQ(bar.GetOrientation(), 0);
    EXPECT_FALSE(bar.GetShowText());
    EXPECT_EQ(bar.GetColor(), gdi::GetSysColor(gdi::COLOR_HIGHLIGHT));
    EXPECT_EQ(Access::BrushStyle(bar), 0);
    EXPECT_EQ(bar.size(), QSize(200, 26));
    EXPECT_EQ(Access::BufferWidth(bar), 200);
    EXPECT_EQ(Access::BufferHeight(bar), 26);
    EXPECT_TRUE(Access::UseBackBuffer(bar));
    EXPECT_EQ(bar.GetHdc(), Access::BackBufferDC(bar));
    EXPECT_TRUE(bar.GetFont());
    EXPECT_FALSE(bar.GetImage());
    // This is the same frame corner pixel that the XP frame test checks at (0, 1).
    EXPECT_EQ(Pixel(bar, 0, 1), RGB(0xAC, 0xAB, 0xA6)) << "Initialize paints the bar";
}

// The getter returns the translated RGB value, not the system colour index that was written.
TEST(ProgressBarLifecycle, ColourWriteStoresTheRgbValueOfASystemColour) {
    ProgressBarXP bar;
    bar.SetColor(0x80000010);  // button shadow
    EXPECT_EQ(bar.GetColor(), RGB(128, 128, 128));
    bar.SetColor(0x8000000D);
    EXPECT_EQ(bar.GetColor(), RGB(10, 36, 106));
}

// Which writes report the change, and which repaint before returning.
struct WriteCase {
    const char* name;
    std::function<void(ProgressBarXP&)> write;
    const char* signal;  // nullptr: no signal
    bool repaints;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class PropertyWrites : public ::testing::TestWithParam<WriteCase> {};

// The mark at (100, 12) lies inside the 200 x 26 bar. Signals are collected in order and compared
// as a whole, so a repeated or extra signal also fails.
TEST_P(PropertyWrites, SignalAndRepaintAsDocumented) {
    const WriteCase& c = GetParam();
    auto bar = MakeBar(200, 26);
    std::vector<QString> signalled;
    QObject::connect(bar.get(), &ProgressBarXP::PropertyChanged, [&](const QString& n) { signalled.push_back(n); });
    gdi::SetPixelV(bar->GetHdc(), 100, 12, kMark);
    c.write(*bar);
    if (c.signal) {
        EXPECT_EQ(signalled, std::vector<QString>{QString::fromLatin1(c.signal)});
    } else {
        EXPECT_TRUE(signalled.empty());
    }
    // A write that repaints must overwrite the mark, and one that does not repaint must leave it
    // as it was.
    EXPECT_EQ(Pixel(*bar, 100, 12) != kMark, c.repaints);
}

// The signal carries the property's name. Color and Value repaint without a signal, Max and Min
// signal without a repaint, and Font, hWnd and hdc do neither.
INSTANTIATE_TEST_SUITE_P(
    Members, PropertyWrites,
    ::testing::Values(
        WriteCase{"BrushStyle", [](ProgressBarXP& b) { b.SetBrushStyle(3); }, "BrushStyle", false},
        WriteCase{"Color", [](ProgressBarXP& b) { b.SetColor(0x00FF00); }, nullptr, true},
        WriteCase{"Font", [](ProgressBarXP& b) { b.SetFont(std::make_shared<gdi::StdFont>()); }, nullptr, false},
        WriteCase{"hWnd", [](ProgressBarXP& b) { b.SetHWnd(b.GetHWnd()); }, nullptr, false},
        WriteCase{"Image", [](ProgressBarXP& b) { b.SetImage(TestPicture()); }, "Image", true},
        WriteCase{"Max", [](ProgressBarXP& b) { b.SetMax(50); }, "Max", false},
        WriteCase{"Min", [](ProgressBarXP& b) { b.SetMin(5); }, "Min", false},
        WriteCase{"Orientation", [](ProgressBarXP& b) { b.SetOrientation(1); }, "Orientation", true},
        WriteCase{"Scrolling", [](ProgressBarXP& b) { b.SetScrolling(3); }, "Scrolling", true},
        WriteCase{"ShowText", [](ProgressBarXP& b) { b.SetShowText(true); }, "ShowText", true},
        WriteCase{"Value", [](ProgressBarXP& b) { b.SetValue(20); }, nullptr, true},
        WriteCase{"hdc", [](ProgressBarXP& b) { b.SetHdc(b.GetHdc()); }, nullptr, false}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The buffer is only rebuilt when a side grows. 100 x 26 fits in 200 x 26 and keeps the DC; 300 x
// 20 outgrows the width, so a new buffer of exactly 300 x 20 is made; 300 x 30 then grows it
// again.
TEST(ProgressBarBackBuffer, KeepsALargerBufferAndGrowsToExactlyTheNewSize) {
    auto bar = MakeBar(200, 26);
    const gdi::HDC first = bar->GetHdc();
    bar->resize(100, 26);
    EXPECT_EQ(Access::BufferWidth(*bar), 200);
    EXPECT_EQ(Access::BufferHeight(*bar), 26);
    EXPECT_EQ(bar->GetHdc(), first);
    bar->resize(300, 20);
    EXPECT_EQ(Access::BufferWidth(*bar), 300);
    EXPECT_EQ(Access::BufferHeight(*bar), 20) << "one side may shrink while the other grows";
    EXPECT_EQ(bar->GetHdc(), Access::BackBufferDC(*bar));
    bar->resize(300, 30);
    EXPECT_EQ(Access::BufferWidth(*bar), 300);
    EXPECT_EQ(Access::BufferHeight(*bar), 30);
}

// The second handle is an arbitrary value; neither write moves GetHdc off the back buffer.
TEST(ProgressBarBackBuffer, HdcWriteIgnoresItsArgument) {
    auto bar = MakeBar(200, 26);
    const gdi::HDC buffer = bar->GetHdc();
    bar->SetHdc(Access::OwnDc(*bar));
    EXPECT_EQ(bar->GetHdc(), buffer);
    bar->SetHdc(gdi::HDC{12345});
    EXPECT_EQ(bar->GetHdc(), buffer);
}

// Resizing the hidden bar changes the size it asks for, but not its own surface. At 8200 x 8200
// the hdc write leaves no buffer (width 0, no DC), and drawing goes to the bar's own DC. After
// shrinking to 290 x 13, the next hdc write builds the buffer again.
TEST(ProgressBarBackBuffer, WithoutABufferTheBarDrawsOnItsOwnDc) {
    ProgressBarXP bar;  // hidden: its own surface stays 200 x 26
    bar.resize(8200, 8200);  // more than a bitmap may have
    bar.SetHdc({});
    EXPECT_EQ(bar.GetHdc(), Access::OwnDc(bar));
    EXPECT_TRUE(Access::UseBackBuffer(bar)) << "never set back to false";
    EXPECT_EQ(Access::BufferWidth(bar), 0);
    EXPECT_FALSE(Access::BackBufferDC(bar));
    gdi::SetPixelV(Access::OwnDc(bar), 0, 1, kMark);
    bar.SetValue(50);
    // The frame pixel appears on the bar's own DC after SetValue, since no buffer exists.
    EXPECT_EQ(gdi::GetPixel(Access::OwnDc(bar), 0, 1), RGB(0xAC, 0xAB, 0xA6)) << "drawn directly";
    bar.resize(290, 13);
    bar.SetHdc({});
    EXPECT_EQ(Access::BufferWidth(bar), 290);
    EXPECT_EQ(bar.GetHdc(), Access::BackBufferDC(bar));
}

// The 210 x 30 target, filled with the mark, is larger than the 200 x 26 bar, so every pixel
// outside the copy must still hold the mark.
TEST(ProgressBarBackBuffer, PDrawWithoutOptionsCopiesTheWholeBufferToTheOrigin) {
    auto bar = MakeBar(200, 26);
    bar->SetValue(60);
    const gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const gdi::HDC dc = gdi::CreateCompatibleDC(screen);
    const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(screen, 210, 30);
    const gdi::HBITMAP old = gdi::SelectObject(dc, bitmap);
    const gdi::HBRUSH paper = gdi::CreateSolidBrush(kMark);
    gdi::FillRect(dc, gdi::RECT{0, 0, 210, 30}, paper);
    bar->pDraw(dc);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 210; ++x) {
            const gdi::COLORREF expected = (x < 200 && y < 26) ? Pixel(*bar, x, y) : kMark;
            ASSERT_EQ(gdi::GetPixel(dc, x, y), expected) << x << "," << y;
        }
    }
    // The checks read this call as a 4 x 3 part taken from (10, 5) of the buffer and drawn at
    // (100, 20); (103, 22) is its last pixel, which comes from (13, 7).
    bar->pDraw(dc, 10, 5, 4, 3, 100, 20);  // a part, elsewhere
    EXPECT_EQ(gdi::GetPixel(dc, 100, 20), Pixel(*bar, 10, 5));
    EXPECT_EQ(gdi::GetPixel(dc, 103, 22), Pixel(*bar, 13, 7));
    // The old bitmap is selected back into the DC before the bitmap and DC are deleted.
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(paper);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);
    gdi::DeleteDC(screen);
}

TEST(ProgressBarBackBuffer, TheWindowShowsTheBackBuffer) {
    auto bar = MakeBar(290, 13);
    bar->SetValue(50);
    // grab() renders the widget itself; equality with the buffer shows that the widget paints the
    // buffer unchanged.
    const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage buffer = gdi::CopyToImage(bar->GetHdc(), 290, 13);
    ASSERT_EQ(shown.size(), buffer.size());
    EXPECT_EQ(shown, buffer);
}

// The live count is read before and after a scope in which the bar goes through every style with
// text on and a growing resize; destroying the bar must release every object it created.
TEST(ProgressBarBackBuffer, TerminateReleasesEveryGdiObject) {
    const std::size_t before = gdi::LiveObjectCount();
    {
        auto bar = MakeBar(290, 13, ProgressBarXP::Glass);
        bar->SetShowText(true);
        for (int style = 0; style <= 9; ++style) {
            bar->SetScrolling(style);
            bar->SetValue(style * 11);
        }
        bar->resize(400, 40);
    }
    EXPECT_EQ(gdi::LiveObjectCount(), before);
}

// BrushStyle 4 is missing from the saved names because its saved default is 4, while a new bar
// starts at 0 (see the next test). Color is stored as 0x006A240A, which is RGB(10, 36, 106).
TEST(ProgressBarDesign, DefaultsAreLeftOutSoOnlyFontAndColourRemain) {
    ProgressBarXP bar;
    bar.SetBrushStyle(4);
    PropertyBag bag;
    bar.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Font", "Color"}));
    EXPECT_EQ(std::get<std::int32_t>(bag.ReadProperty("Color", 0)), 0x006A240A)
        << "the highlight colour is stored as its RGB value";

    ProgressBarXP loaded;
    // Scrolling 5 is set before loading, and ReadProperties resets it to 0 because the bag has no
    // Scrolling; a missing property takes its default, not the value it had before.
    loaded.SetScrolling(5);
    loaded.ReadProperties(bag);
    EXPECT_EQ(Access::BrushStyle(loaded), 4);
    EXPECT_EQ(loaded.GetColor(), bar.GetColor());
    EXPECT_EQ(loaded.GetScrolling(), 0);
    EXPECT_EQ(loaded.GetMax(), 100);
    EXPECT_EQ(loaded.GetValue(), 0);
}

// Since BrushStyle's saved default is 4, the initial 0 differs from it and is written.
TEST(ProgressBarDesign, ANewInstanceIsSavedWithBrushStyleZero) {
    ProgressBarXP bar;
    PropertyBag bag;
    bar.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Font", "BrushStyle", "Color"}));
    EXPECT_EQ(std::get<std::int32_t>(bag.ReadProperty("BrushStyle", 4)), 0);
}

TEST(ProgressBarDesign, RoundTripKeepsEveryPropertyAndThePercentageAsItIs) {
    ProgressBarXP bar;
    gdi::FontProperties font;
    font.Name = "Verdana";
    font.Size = 10;
    font.Weight = 700;
    font.Italic = true;
    const auto picture = TestPicture();
    bar.SetFont(std::make_shared<gdi::StdFont>(font));
    bar.SetBrushStyle(3);
    bar.SetColor(0x00123456);
    bar.SetImage(picture);
    bar.SetMax(200);
    bar.SetMin(10);
    bar.SetOrientation(1);
    bar.SetScrolling(7);
    bar.SetShowText(true);
    bar.SetValue(80);  // (80 - 10) x 100 / 190 = 36.8: 37 percent
    // PercentValue is the rounded percentage between Min and Max: (80 - 10) x 100 / 190 = 36.8,
    // which gives 37.
    ASSERT_EQ(Access::PercentValue(bar), 37);

    PropertyBag bag;
    bar.WriteProperties(bag);
    // The names come out in this fixed order, and the order is part of what is checked.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Font", "BrushStyle", "Color", "Image", "Max", "Min",
                                                     "Orientation", "Scrolling", "ShowText", "Value"}));

    ProgressBarXP loaded;
    std::vector<QString> signalled;
    QObject::connect(&loaded, &ProgressBarXP::PropertyChanged, [&](const QString& n) { signalled.push_back(n); });
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.GetFont()->Properties(), font);
    EXPECT_EQ(Access::BrushStyle(loaded), 3);
    EXPECT_EQ(loaded.GetColor(), 0x00123456u);
    // The Image is compared as the same shared picture, not as a copy of its pixels.
    EXPECT_EQ(loaded.GetImage(), picture);
    EXPECT_EQ(loaded.GetMax(), 200);
    EXPECT_EQ(loaded.GetMin(), 10);
    EXPECT_EQ(loaded.GetOrientation(), 1);
    EXPECT_EQ(loaded.GetScrolling(), 7);
    EXPECT_TRUE(loaded.GetShowText());
    // After the load, the percentage is 37 again, computed with the loaded Min and Max.
    EXPECT_EQ(Access::PercentValue(loaded), 37);
    EXPECT_EQ(loaded.GetValue(), bar.GetValue());
    // Only these five signal during a load. BrushStyle and Image, which signal on a single write,
    // stay silent here, as do Value, Color and Font.
    EXPECT_EQ(signalled, (std::vector<QString>{"Max", "Min", "Orientation", "Scrolling", "ShowText"}));

    PropertyBag again;
    loaded.WriteProperties(again);
    // Saving the loaded bar gives the same names in the same order.
    EXPECT_EQ(again.Names(), bag.Names());
}

// The update window's design places a 290 x 13 bar at (9, 53) in bar blue. Its saved colour
// 12937777 is 197 x 65536 + 106 x 256 + 49, that is 0xC56A31.
TEST(ProgressBarDesign, UpdateWindowBar) {
    ProgressBarXP bar;
    ApplyProgressBarXP1Design(bar);
    EXPECT_EQ(bar.objectName(), QStringLiteral("ProgressBarXP1"));
    EXPECT_EQ(bar.geometry(), QRect(9, 53, 290, 13));
    EXPECT_EQ(bar.GetColor(), RGB(49, 106, 197));
    EXPECT_EQ(Access::BrushStyle(bar), 0);
    EXPECT_EQ(bar.GetScrolling(), ProgressBarXP::XPBlocks);
    EXPECT_EQ(bar.GetOrientation(), 0);
    EXPECT_FALSE(bar.GetShowText());
    EXPECT_EQ(bar.GetValue(), 0);
    const gdi::FontProperties& font = bar.GetFont()->Properties();
    EXPECT_EQ(font.Name, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(font.Size, 8.25);
    EXPECT_EQ(font.Weight, 400);
    EXPECT_FALSE(font.Italic || font.Underline || font.Strikethrough);

    PropertyBag saved;
    bar.WriteProperties(saved);
    EXPECT_EQ(saved.Names(), (std::vector<std::string>{"Font", "BrushStyle", "Color"}));
    EXPECT_EQ(std::get<std::int32_t>(saved.ReadProperty("Color", 0)), 12937777);
}

// A write with a default leaves the property out when the value equals the default; a write
// without a default is always kept. A read of a missing or left-out name returns the default given
// to it.
TEST(PropertyBag, LeavesOutDefaultsAndGivesThemBack) {
    PropertyBag bag;
    bag.WriteProperty("A", std::int32_t{5}, std::int32_t{5});
    bag.WriteProperty("B", true, false);
    bag.WriteProperty("C", std::int32_t{7});
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(std::get<std::int32_t>(bag.ReadProperty("A", std::int32_t{5})), 5);
    EXPECT_EQ(std::get<std::int32_t>(bag.ReadProperty("Missing", std::int32_t{-3})), -3);
    EXPECT_TRUE(std::get<bool>(bag.ReadProperty("B", false)));
    bag.WriteProperty("B", false, false);  // back to its default: dropped
    EXPECT_FALSE(bag.Contains("B"));
}

}  // namespace
}  // namespace zembo
