#pragma once
// The progress bar's colour arithmetic. Colours are &H00BBGGRR; a value with
// the high bit set names a system colour (&H80000000 + its index).

#include <cstdint>

namespace zembo {

using OLE_COLOR = std::uint32_t;

inline constexpr OLE_COLOR kBlack = 0;
inline constexpr OLE_COLOR kWhite = 0xFFFFFF;
inline constexpr OLE_COLOR kSilver = 0xC0C0C0;
inline constexpr OLE_COLOR kSystemColorFlag = 0x80000000u;
inline constexpr OLE_COLOR kSystemHighlight = 0x8000000Du;

// A system colour becomes its RGB value; an RGB value stays as it is.
OLE_COLOR TranslateColor(OLE_COLOR lOleColor);

// Moves every channel toward 255 by lAmount/255 of the way (lAmount 0..255).
// Takes RGB values only.
OLE_COLOR LightenColor(OLE_COLOR lBaseColor, std::int32_t lAmount);

// lAlpha/255 of the first colour and the rest of the second (lAlpha 0..255);
// both may be system colours.
OLE_COLOR BlendColors(OLE_COLOR lColor1, OLE_COLOR lColor2, std::int32_t lAlpha);

}  // namespace zembo
