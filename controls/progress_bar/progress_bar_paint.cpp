// ProgressBarXP: the repaint, the ten styles and the XP frame.
#include "controls/progress_bar/color_math.h"
#include "controls/progress_bar/primitives.h"
#include "controls/progress_bar/progress_bar_xp.h"
#include "controls/progress_bar/value_scale.h"

namespace zembo {

namespace gdi = plat::gdi;

namespace {


// The remainder with the sign of the dividend (-13 mod 8 = -5).
std::int32_t Mod(std::int32_t a, std::int32_t b) { return a % b; }

// One pixel of the frame's corner shading. DrawXPFrame subtracts x from R or y from B when the
// matching flag is set, so {3, 1, true, true} lands at (R - 3, B - 1).
struct CornerPixel {
    int x;
    int y;
    bool fromRight;   // x counts from R
    bool fromBottom;  // y counts from B
    OLE_COLOR color;
};

// The shading of the frame's four corners, in drawing order; the corners
// are not mirror images of each other.
constexpr CornerPixel kFrameCorners[] = {
    {0, 0, false, false, 0xFFFFFF}, {0, 1, false, false, 0xA6ABAC}, {0, 2, false, false, 0x7D7E7F},
    {1, 0, false, false, 0xA7ABAC}, {1, 1, false, false, 0x777777}, {2, 0, false, false, 0x7D7E7F},
    {2, 2, false, false, 0xBEBEBE}, {0, 1, false, true, 0xFFFFFF},  {1, 1, false, true, 0xA6ABAC},
    {2, 1, false, true, 0x7D7E7F},  {0, 3, false, true, 0x7D7E7F},  {0, 2, false, true, 0xA7ABAC},
    {1, 2, false, true, 0x777777},  {1, 0, true, false, 0xFFFFFF},  {1, 1, true, false, 0xBEBEBE},
    {1, 2, true, false, 0x7D7E7F},  {2, 2, true, false, 0xBEBEBE},  {2, 1, true, false, 0x686868},
    {1, 1, true, true, 0xFFFFFF},   {1, 2, true, true, 0xBEBEBE},   {1, 3, true, true, 0x7D7E7F},
    {2, 2, true, true, 0x777777},   {2, 1, true, true, 0xBEBEBE},   {3, 1, true, true, 0x7D7E7F},
};

}  // namespace

// DrawGradient gets copies of the colours, so its write-back of translated values is dropped and
// the caller's colours stay as passed.
void ProgressBarXP::Gradient(OLE_COLOR endColor, OLE_COLOR startColor, int X, int Y, int X2, int Y2, bool bH) {
    zembo::DrawGradient(endColor, startColor, X, Y, X2, Y2, hdc, bH);
}

// Clears the client area (black for Dark, white otherwise) and then draws the chosen style. Every
// other value, XPBlocks and Searching among them, goes through CalcBarRect, DrawXPBar and
// DrawXPFrame, with block gaps for XPBlocks. The text is drawn over whichever style ran.
void ProgressBarXP::DrawProgressBar() {
    // Values above 100 are cut and stored back; negative values are left for each style's own
    // arithmetic.
    if (PercentValue > 100) PercentValue = 100;
    // ClientRect is fetched again on every repaint because the XP path shifts its left edge by 3
    // and back while drawing.
    gdi::GetClientRect(hWnd, &ClientRect);
    FillRectColor(ClientRect, Scrolling == Dark ? kBlack : kWhite, hdc);
    switch (Scrolling) {
        case Flat: DrawStyleFlat(); break;
        case Etched: DrawStyleEtched(); break;
        case Shaded: DrawStyleShaded(); break;
        case Dark: DrawStyleDark(); break;
        case Hatch: DrawStyleHatch(); break;
        case Pattern: DrawStylePattern(); break;
        case Glass: DrawStyleGlass(); break;
        default:
            CalcBarRect();
            DrawXPBar();
            // The gaps go over the bar but under the frame, so the frame's lines stay unbroken.
            if (Scrolling == XPBlocks) DrawBlockGaps();
            DrawXPFrame();
            break;
    }
    DrawBarText();
    // With UseBackBuffer set, pDraw is given the window's own DC and the widget's full size.
    if (UseBackBuffer) pDraw(ownWindow_.Dc(), 0, 0, width(), height(), 0, 0);
    // Outside a paint event the window shows the new picture at its next paint.
    if (!painting_) update();
}

void ProgressBarXP::CalcBarRect() {
    // Only XPBlocks gets 6-pixel blocks; for the other XP styles the step is the 2-pixel gap, so
    // the bar end snaps to even offsets from the start.
    BlockWidth = Scrolling == XPBlocks ? 6 : 0;
    BlockGap = 2;
    const std::int32_t step = BlockGap + BlockWidth;
    // Moved in for the frame; DrawXPFrame moves it back by 3, so the two must run as a pair.
    ClientRect.left += 3;
    BarRect = ClientRect;
    // 98, not 100: the bar is full at 98 percent and runs over at 99 and 100.
    BarFraction = PercentValue / 98.0;
    if (BarFraction < 0) BarFraction = 0;
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    if (Orientation == 0) {
        // At 98 percent with L = 3 and R = 290, N is given 287 * 1 + 3 = 290; if it returns 290,
        // Mod(287, 8) = 7 trims an XPBlocks bar to 283.
        std::int32_t x = N((R - L) * BarFraction + L);
        x -= Mod(x - BarRect.left, step);  // back to whole steps from the start
        BarRect.right = x < L ? L : x;
    } else {
        // Vertical bars fill from the bottom, so the fraction is flipped and the top edge comes
        // down as the value falls.
        BarFraction = 1 - BarFraction;
        std::int32_t y = N((B - ClientRect.top) * BarFraction + ClientRect.top);
        y -= Mod(y - BarRect.bottom, step);
        BarRect.top = y > B ? B : y;
    }
}

void ProgressBarXP::DrawXPBar() {
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    const std::int32_t p = PercentValue;
    if (Orientation == 0) {
        if (BarRect.right <= 14) BarRect.right = 12;  // even 0 percent shows the start of the bar
        // Near the right edge the fill backs off 4 pixels to stay inside the frame: with R = 290,
        // a bar end of 288 is drawn to 284.
        const std::int32_t e = BarRect.right + 4 > R ? BarRect.right - 4 : BarRect.right;
        if (Scrolling != Searching) {
            const OLE_COLOR light = LightenColor(Color, 150);
            // Three layers: seven lines (n = 6) from y 3 going from light to Color, a solid body
            // from y 8 to B - 8, and seven lines from B - 10 going back to light.
            Gradient(light, Color, 4, 3, e, 6, false);
            FillRectColor(gdi::RECT{4, 8, e, B - 8}, Color, hdc);
            Gradient(Color, light, 4, B - 10, e, 6, false);
        } else {
            // Three blocks that slide in from 45 pixels left of the bar's end.
            for (int i = 0; i <= 2; ++i) {
                // At p = 100 the first block starts at the bar end, and at p = 0 it starts 45
                // pixels before it. Each next block sits 12 pixels further on, is ten lines wide
                // (n = 9) and is lightened 40 less.
                const std::int32_t x = N(BarRect.right + (BlockGap + 10) * i - (100 - p) / 100.0 * 45);
                Gradient(LightenColor(Color, 220 - 40 * i), LightenColor(Color, 200 - 40 * i), x, 3, 9, B - 2, true);
            }
        }
    } else {
        if (Scrolling != Searching) {
            const OLE_COLOR light = LightenColor(Color, 150);
            // Five vertical lines from x 4 (n = 4), a solid body from x 9 to R - 8, then five
            // lines from R - 8 going back to light.
            Gradient(light, Color, 4, BarRect.top, 4, B, true);
            FillRectColor(gdi::RECT{9, BarRect.top, R - 8, B}, Color, hdc);
            Gradient(Color, light, R - 8, BarRect.top, 4, B, true);
        } else {
            for (int i = 0; i <= 2; ++i) {
                const std::int32_t y = BarRect.top + (BlockGap + 10) * i;
                // Each block is ten horizontal lines (n = 9) drawn from R - 2 to x 2, stacked 12
                // pixels apart down from BarRect.top.
                Gradient(LightenColor(Color, 220 - 40 * i), LightenColor(Color, 200 - 40 * i), R - 2, y, 2, 9, false);
            }
        }
    }
}

void ProgressBarXP::DrawBlockGaps() {
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(kWhite);
    const std::int32_t step = BlockGap + BlockWidth;
    BlockRect = ClientRect;
    if (Orientation == 0) {
        // Starts one block in. With BarRect.left = 3 and blocks of 6, the gaps cover x 10..11,
        // 18..19 and so on; the test lets one gap fall just at the bar's end.
        for (std::int64_t x = BarRect.left + BlockWidth; x <= BarRect.right; x += step) {
            BlockRect.left = static_cast<std::int32_t>(x + 1);
            BlockRect.right = static_cast<std::int32_t>(x + 1 + BlockGap);
            gdi::FillRect(hdc, BlockRect, brush);
        }
    } else {
        // Works up from the bottom; each gap covers rows y - 2 and y - 1.
        for (std::int64_t y = BarRect.bottom; y >= BarRect.top + BlockWidth; y -= step) {
            BlockRect.top = static_cast<std::int32_t>(y - 2);
            BlockRect.bottom = static_cast<std::int32_t>(y - 2 + BlockGap);
            gdi::FillRect(hdc, BlockRect, brush);
        }
    }
    gdi::DeleteObject(brush);
}

void ProgressBarXP::DrawXPFrame() {
    // Undoes the 3-pixel shift made by CalcBarRect or DrawStyleGlass, so the border spans the
    // whole client area.
    ClientRect.left -= 3;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    zembo::DrawLine(2, 1, R - 2, 1, hdc, 0xBEBEBE);
    zembo::DrawLine(2, B - 2, R - 2, B - 2, hdc, 0xEFEFEF);
    zembo::DrawLine(1, 2, 1, B - 2, hdc, 0xBEBEBE);
    zembo::DrawLine(2, 2, 2, B - 2, hdc, 0xEFEFEF);
    zembo::DrawLine(2, 2, R - 2, 2, hdc, 0xEFEFEF);
    zembo::DrawLine(R - 2, 2, R - 2, B - 2, hdc, 0xEFEFEF);
    // The outer border goes on after the inner lines and before the corner pixels, which then
    // overwrite it where the corners round off.
    FrameRectColor(ClientRect, TranslateColor(0x686868), hdc);
    for (const CornerPixel& c : kFrameCorners) {
        const int x = c.fromRight ? R - c.x : c.x;
        const int y = c.fromBottom ? B - c.y : c.y;
        gdi::SetPixelV(hdc, x, y, TranslateColor(c.color));
    }
}

void ProgressBarXP::DrawStyleFlat() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    FrameRectColor(ClientRect, LightenColor(Color, 100), hdc);
    // ClientRect was just fetched again, so L is its own left edge; the bar's left edge is fixed
    // at 1 and its right edge is the value's share of R - L.
    BarRect = gdi::RECT{1, 1, N(PercentValue / 100.0 * (R - L) + L), B - 1};
    FillRectColor(BarRect, LightenColor(Color, 180), hdc);
}

void ProgressBarXP::DrawStyleEtched() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    gdi::DrawEdge(hdc, ClientRect, gdi::EDGE_ETCHED, gdi::BF_RECT);
    // With bH true, X2 is a line count: the bar runs from x 2 for the value's share of the width
    // less 4, plus one line.
    Gradient(LightenColor(Color, 140), LightenColor(Color, 200), 2, 2, N(PercentValue / 100.0 * (R - L - 4) + L), B - 3,
             true);
}

void ProgressBarXP::DrawStyleShaded() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    FrameRectColor(ClientRect, LightenColor(Color, 10), hdc);
    // Dividing by 101 keeps even 100 percent short of the edge: 100 / 101 * 290 is about 287.1.
    BarRect.right = N(PercentValue / 101.0 * (R - L) + L);
    Gradient(Color, LightenColor(Color, 100), 2, 2, R - 2, B - 5, false);  // the track
    // With bH false, X2 is the right end and Y2 the count, so the bar covers x 3 to BarRect.right
    // in B - 5 lines over the track.
    Gradient(LightenColor(Color, 250), Color, 3, 3, BarRect.right, B - 6, false);
    zembo::DrawLine(BarRect.right, 2, BarRect.right, B - 2, hdc, LightenColor(Color, 25));
}

void ProgressBarXP::DrawStyleDark() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    FrameRectColor(ClientRect, BlendColors(Color, kBlack, 200), hdc);
    const OLE_COLOR end = LightenColor(TranslateColor(BlendColors(Color, kBlack, 100)), 10);
    // The gradient starts black at x 2 and reaches the darkened, slightly lightened colour at its
    // last line.
    Gradient(kBlack, end, 2, 2, N(PercentValue / 100.0 * (R - L - 5) + L), B - 2, true);
}

void ProgressBarXP::DrawStyleHatch() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    gdi::DrawEdge(hdc, ClientRect, gdi::EDGE_BUMP, gdi::BF_RECT);
    BarRect = gdi::RECT{2, 2, N(PercentValue / 101.0 * (R - L) + L), B - 2};
    const gdi::HBRUSH brush = gdi::CreateHatchBrush(BrushStyle, TranslateColor(Color));
    // Left set on the DC: the spaces between the hatch lines take this colour
    // only while the DC's background mode is opaque (the text sets it to
    // transparent and nothing sets it back).
    gdi::SetBkColor(hdc, LightenColor(Color, 140));
    gdi::FillRect(hdc, BarRect, brush);
    gdi::DeleteObject(brush);
}

void ProgressBarXP::DrawStylePattern() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    gdi::DrawEdge(hdc, ClientRect, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
    // Without an image only the sunken edge is drawn.
    if (!Image) return;
    const gdi::HBRUSH brush = gdi::CreatePatternBrush(Image->Handle());
    // The brush is selected so that PatBlt paints with it; the old brush goes back before
    // deletion.
    const gdi::HBRUSH old = gdi::SelectObject(hdc, brush);
    BarRect.right = N(PercentValue / 101.0 * (R - L) + L);
    // BarRect.right is the width here: the pattern runs to column right + 1.
    gdi::PatBlt(hdc, 2, 2, BarRect.right, B - 4, gdi::PATCOPY);
    gdi::SelectObject(hdc, old);
    gdi::DeleteObject(brush);
}

void ProgressBarXP::DrawStyleGlass() {
    const std::int32_t L = ClientRect.left;
    const std::int32_t R = ClientRect.right;
    const std::int32_t B = ClientRect.bottom;
    // For a 13-pixel bar N is given 5; each half is h + 1 lines, so with h = 5 the upper half
    // covers y 2..7 and the lower half y 5..10, overlapping by three rows.
    const std::int32_t h = N((B - 3) / 2.0);
    BarRect.right = N(PercentValue / 100.0 * (R - L - 4) + L);
    Gradient(kWhite, kSilver, 2, 2, R - 3, h, false);  // upper half of the track
    Gradient(kSilver, kSilver, 2, h, R - 3, h, false);  // lower half
    Gradient(LightenColor(Color, 150), BlendColors(Color, kBlack, 180), 2, 2, BarRect.right, h, false);
    Gradient(BlendColors(Color, kBlack, 190), Color, 2, h, BarRect.right, h, false);
    // DrawXPFrame subtracts 3 before drawing; without this the frame would start 3 pixels left of
    // the client area.
    ClientRect.left += 3;
    DrawXPFrame();
}

}  // namespace zembo
