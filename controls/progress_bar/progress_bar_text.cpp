// ProgressBarXP: the percentage text, centred, and in the styles Dark and
// Glass drawn a second time in another colour where the bar lies under it.
#include "controls/progress_bar/color_math.h"
#include "controls/progress_bar/progress_bar_xp.h"
#include "controls/progress_bar/value_scale.h"

#include <string>

namespace zembo {

namespace gdi = plat::gdi;

namespace {


}  // namespace

void ProgressBarXP::SelectTextFont() {
    SelectedFont = Font;
    // Without a font object the text takes the font the DC has.
    OldFont = SelectedFont ? gdi::SelectObject(hdc, SelectedFont->hFont()) : gdi::HFONT{};
}

void ProgressBarXP::DrawBarText() {
    const bool twoTone = Scrolling == Dark || Scrolling == Glass;
    const std::string text = Scrolling == Searching ? std::string("Searching..") : std::to_string(PercentValue) + " %";
    if (!ShowText) return;
    SelectTextFont();
    gdi::SetBkMode(hdc, gdi::TRANSPARENT);  // stays set on the DC
    gdi::SetTextColor(hdc, TranslateColor(Scrolling == Dark ? kSilver : kBlack));
    CenterText(text);
    const double x = PercentValue / 100.0 * ClientRect.right;
    // Once the bar has passed the whole text, the second colour draws it whole.
    if (!(twoTone && x > TextRect.right)) {
        gdi::DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &TextRect, gdi::DT_SINGLELINE);
    }
    if (OldFont) gdi::SelectObject(hdc, OldFont);
    if (twoTone) DrawTextOverBar(text);
}

void ProgressBarXP::CenterText(const std::string& text) {
    gdi::DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &TextRect, gdi::DT_CALCRECT);
    const std::int32_t w = TextRect.right - TextRect.left;
    const std::int32_t h = TextRect.bottom - TextRect.top;
    TextRect.left = N(ClientRect.right / 2.0 - w / 2.0);
    TextRect.top = N(ClientRect.bottom / 2.0 - h / 2.0);
    TextRect.right = TextRect.left + w;
    TextRect.bottom = TextRect.top + h;
}

void ProgressBarXP::DrawTextOverBar(const std::string& text) {
    SelectTextFont();
    gdi::SetBkMode(hdc, gdi::TRANSPARENT);
    const double x = PercentValue / 100.0 * ClientRect.right;
    if (x >= TextRect.left) {
        gdi::SetTextColor(hdc, TranslateColor(Scrolling == Dark ? LightenColor(Color, 80) : kWhite));
        // The same start as the first drawing, cut off where the bar ends.
        TextRect.left = N(ClientRect.right / 2.0 - (TextRect.right - TextRect.left) / 2.0);
        TextRect.right = N(x);
        gdi::DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &TextRect, gdi::DT_SINGLELINE);
    }
    if (OldFont) gdi::SelectObject(hdc, OldFont);
}

}  // namespace zembo
