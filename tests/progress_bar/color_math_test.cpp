// Colour arithmetic of the progress bar.
#include "controls/progress_bar/color_math.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

namespace zembo {
namespace {

using plat::gdi::RGB;

// Highlight is checked twice, once against whatever GetSysColor reports and once against the fixed
// RGB(10, 36, 106), so both the translation and the platform's system colour table are pinned.
TEST(TranslateColor, SystemColourBecomesItsRgbValue) {
    EXPECT_EQ(TranslateColor(0x8000000D), plat::gdi::GetSysColor(plat::gdi::COLOR_HIGHLIGHT));
    EXPECT_EQ(TranslateColor(0x8000000D), RGB(10, 36, 106));
    EXPECT_EQ(TranslateColor(0x80000014), RGB(255, 255, 255));  // button highlight
}

TEST(TranslateColor, RgbValueStaysAsItIs) {
    EXPECT_EQ(TranslateColor(0x00C56A31), 0x00C56A31u);
    EXPECT_EQ(TranslateColor(0), 0u);
    EXPECT_EQ(TranslateColor(0x00FFFFFF), 0x00FFFFFFu);
}

// Worked example for 0x00C56A31, which is RGB(49, 106, 197): red 150 + whole part of 105 x 49 /
// 255 = 150 + 20 = 170, green 150 + 43 = 193, blue 150 + 81 = 231.
TEST(LightenColor, MovesEachChannelTowardWhiteByTheWholePartOfTheShare) {
    EXPECT_EQ(LightenColor(0x00C56A31, 150), RGB(170, 193, 231));
    // 10 + whole part of 245 x c / 255 per channel.
    EXPECT_EQ(LightenColor(RGB(255, 0, 128), 10), RGB(255, 10, 132));
}

TEST(LightenColor, AmountZeroKeepsAndAmount255GivesWhite) {
    for (const OLE_COLOR c : {0x00C56A31u, 0u, 0x00FFFFFFu, 0x00010203u, 0x00808080u}) {
        EXPECT_EQ(LightenColor(c, 0), c) << std::hex << c;
        EXPECT_EQ(LightenColor(c, 255), 0x00FFFFFFu) << std::hex << c;
    }
}

// Unlike LightenColor, the blend rounds to the nearest value: blue 197 x 200 / 255 = 154.5 gives
// 155, and green 106 x 100 / 255 = 41.6 gives 42.
TEST(BlendColors, MixesAlphaOfTheFirstWithTheRestOfTheSecond) {
    EXPECT_EQ(BlendColors(0x00C56A31, 0, 200), RGB(38, 83, 155));
    EXPECT_EQ(BlendColors(0x00C56A31, 0, 100), RGB(19, 42, 77));
    EXPECT_EQ(BlendColors(RGB(255, 255, 255), RGB(0, 0, 0), 128), RGB(128, 128, 128));
}

// A system colour is still translated when alpha picks that colour alone, on either side of the
// blend.
TEST(BlendColors, AlphaEndsGiveEitherColourTranslated) {
    EXPECT_EQ(BlendColors(0x00C56A31, 0, 255), 0x00C56A31u);
    EXPECT_EQ(BlendColors(0x00C56A31, 0x00123456, 0), 0x00123456u);
    EXPECT_EQ(BlendColors(0x00C56A31, 0x8000000D, 0), RGB(10, 36, 106));
    EXPECT_EQ(BlendColors(0x8000000D, 0, 255), RGB(10, 36, 106));
}

}  // namespace
}  // namespace zembo
