/*
 * Builds the stored design of the bar named ProgressBarXP1 and applies it. The bag holds only
 * Font, BrushStyle and Color, so ReadProperties gives every other entry its reader default (Max
 * 100, Min 0, Scrolling 0, no text, 0 percent). Applying places the bar in pixels and then loads
 * that bag.
 */
#include "controls/progress_bar/progress_bar_xp1_design.h"

#include "controls/progress_bar/progress_bar_xp.h"

namespace zembo {

namespace {
// Position 135,795 and size 4350 x 195 twips, at 15 twips a pixel.
constexpr int kLeft = 135 / 15;
// Integer division of twips by 15 gives (9, 53) and 290 x 13 pixels; all four figures divide
// exactly.
constexpr int kTop = 795 / 15;
constexpr int kWidth = 4350 / 15;
constexpr int kHeight = 195 / 15;
}  // namespace

PropertyBag ProgressBarXP1Design() {
    plat::gdi::FontProperties font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25;
    font.Weight = 400;
    font.Charset = 0;
    PropertyBag bag;
    bag.WriteProperty("Font", font);
    // The one-argument write always stores the entry. The reader's default is 4, so a stored 0 is
    // what gives this bar BrushStyle 0.
    bag.WriteProperty("BrushStyle", std::int32_t{0});
    bag.WriteProperty("Color", std::int32_t{12937777});  // &H00C56A31: red 49, green 106, blue 197
    return bag;
}

// The geometry is set before ReadProperties, so the repaints its setters trigger already draw at
// the final size.
void ApplyProgressBarXP1Design(ProgressBarXP& bar) {
    bar.setObjectName(QStringLiteral("ProgressBarXP1"));
    bar.setGeometry(kLeft, kTop, kWidth, kHeight);
    bar.ReadProperties(ProgressBarXP1Design());
}

}  // namespace zembo
