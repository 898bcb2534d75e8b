/*
 * Converts and mixes colours held as &H00BBGGRR integers. TranslateColor resolves a flagged system
 * colour through the platform's colour table, and LightenColor pulls each channel toward white.
 * BlendColors translates both inputs first, then mixes them channel by channel and rounds through
 * RoundHalfEvenClamped.
 */
#include "controls/progress_bar/color_math.h"

#include "controls/progress_bar/value_scale.h"
#include "platform/gdi/gdi.h"

#include <algorithm>

namespace zembo {

OLE_COLOR TranslateColor(OLE_COLOR lOleColor) {
    // The flag bit is masked off and the rest is passed as the index, so 0x8000000D asks for index
    // 13.
    if (lOleColor & kSystemColorFlag) return plat::gdi::GetSysColor(static_cast<int>(lOleColor & 0x7FFFFFFFu));
    return lOleColor;
}

OLE_COLOR LightenColor(OLE_COLOR lBaseColor, std::int32_t lAmount) {
    // Each channel becomes lAmount + (255 - lAmount) * c / 255, truncated; c = 100 with lAmount =
    // 150 gives 150 + 10500 / 255 = 150 + 41 = 191. The 64-bit sums and the clamp keep an
    // out-of-range lAmount inside 0..255.
    const auto lighten = [lAmount](std::int64_t c) {
        // The whole part of the share, as the integer division gives it.
        const std::int64_t v = lAmount + (255 - std::int64_t{lAmount}) * c / 255;
        return static_cast<OLE_COLOR>(std::clamp<std::int64_t>(v, 0, 255));
    };
    const OLE_COLOR red = lighten(lBaseColor & 0xFF);
    const OLE_COLOR green = lighten((lBaseColor / 256) % 256);
    const OLE_COLOR blue = lighten((lBaseColor / 65536) % 256);
    return red + green * 256 + blue * 65536;
}

OLE_COLOR BlendColors(OLE_COLOR lColor1, OLE_COLOR lColor2, std::int32_t lAlpha) {
    const OLE_COLOR c1 = TranslateColor(lColor1);
    const OLE_COLOR c2 = TranslateColor(lColor2);
    const auto mix = [lAlpha](OLE_COLOR a, OLE_COLOR b) {
        // With lAlpha = 200, a = 255 and b = 0 this is 55 * 0 / 255 + 200 * 255 / 255 = 200.
        const double v = (255.0 - lAlpha) * static_cast<double>(b) / 255.0 + lAlpha * static_cast<double>(a) / 255.0;
        return static_cast<OLE_COLOR>(std::clamp(RoundHalfEvenClamped(v), 0, 255));
    };
    const OLE_COLOR red = mix(c1 & 0xFF, c2 & 0xFF);
    const OLE_COLOR green = mix((c1 >> 8) & 0xFF, (c2 >> 8) & 0xFF);
    const OLE_COLOR blue = mix((c1 >> 16) & 0xFF, (c2 >> 16) & 0xFF);
    return red + green * 256 + blue * 65536;
}

}  // namespace zembo
