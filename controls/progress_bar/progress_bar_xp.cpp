// ProgressBarXP: life cycle, properties, back buffer and stored design.
#include "controls/progress_bar/progress_bar_xp.h"

#include "controls/progress_bar/color_math.h"

#include "controls/progress_bar/primitives.h"
#include "controls/progress_bar/property_bag.h"

#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

namespace zembo {

namespace gdi = plat::gdi;

namespace {

// Defaults of the stored design.
constexpr std::int32_t kDefaultBrushStyle = 4;
// The constructor also sets Max 100 and Min 0, so a new control writes neither entry.
constexpr std::int32_t kDefaultMax = 100;
constexpr std::int32_t kDefaultMin = 0;

// T converts into the Value variant for the lookup. If the stored entry holds another alternative,
// get_if fails and the caller's default is returned.
template <class T>
T Read(const PropertyBag& bag, const std::string& name, const T& defaultValue) {
    const PropertyBag::Value v = bag.ReadProperty(name, defaultValue);
    const T* typed = std::get_if<T>(&v);
    return typed ? *typed : defaultValue;
}

}  // namespace

// The order matters. resize comes first so FollowSize sizes the own window at 200 x 26. SetHdc
// then builds the back buffer at that size before the first DrawProgressBar.
ProgressBarXP::ProgressBarXP(QWidget* parent)
    : QWidget(parent), ownWindow_(this, kWhite) {
    // Every pixel is ours: Qt need not clear the widget before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kDesignWidth, kDesignHeight);
    ownWindow_.FollowSize();
    SetFont(std::make_shared<gdi::StdFont>());
    SetHdc(ownWindow_.Dc());
    SetHWnd(ownWindow_.Window());
    Max = 100;
    Min = 0;
    PercentValue = 0;
    Orientation = 0;
    Scrolling = 0;
    // Storing the translated colour is what makes GetColor return RGB.
    Color = TranslateColor(kSystemHighlight);
    DrawProgressBar();
}

ProgressBarXP::~ProgressBarXP() { FreeBackBuffer(); }

QSize ProgressBarXP::sizeHint() const { return QSize(kDesignWidth, kDesignHeight); }

// --- Properties -----------------------------------------------------------

void ProgressBarXP::SetBrushStyle(std::int32_t Style) {
    BrushStyle = Style;
    emit PropertyChanged(QStringLiteral("BrushStyle"));
}

OLE_COLOR ProgressBarXP::GetColor() const { return Color; }

// Unlike the other setters that repaint, this one emits no PropertyChanged.
void ProgressBarXP::SetColor(OLE_COLOR lColor) {
    Color = TranslateColor(lColor);
    DrawProgressBar();
}

// The qualified name is needed: unqualified, it would find this member and call itself.
void ProgressBarXP::DrawGradient(OLE_COLOR& lEndColor, OLE_COLOR& lStartcolor, int X, int Y, int X2, int Y2,
                                 gdi::HDC hdc, bool bH) {
    zembo::DrawGradient(lEndColor, lStartcolor, X, Y, X2, Y2, hdc, bH);
}

void ProgressBarXP::DrawLine(int X, int Y, int Width, int Height, gdi::HDC cHdc, OLE_COLOR Color) {
    zembo::DrawLine(X, Y, Width, Height, cHdc, Color);
}

void ProgressBarXP::SetFont(std::shared_ptr<gdi::StdFont> fnt) { Font = std::move(fnt); }

std::shared_ptr<gdi::StdFont> ProgressBarXP::GetFont() const { return Font; }

// The argument is ignored. The back buffer becomes the target whenever it exists; otherwise
// drawing goes to the own window's DC.
void ProgressBarXP::SetHdc(gdi::HDC) {
    const gdi::HDC d = EnsureBackBuffer(width(), height());
    if (d) {
        hdc = d;
        UseBackBuffer = true;
    } else {
        hdc = ownWindow_.Dc();
    }
}

gdi::HDC ProgressBarXP::GetHdc() const { return hdc; }

gdi::HWND ProgressBarXP::GetHWnd() const { return hWnd; }

void ProgressBarXP::SetHWnd(gdi::HWND chWnd) { hWnd = chWnd; }

std::shared_ptr<gdi::StdPicture> ProgressBarXP::GetImage() const { return Image; }

void ProgressBarXP::SetImage(std::shared_ptr<gdi::StdPicture> handle) {
    Image = std::move(handle);
    emit PropertyChanged(QStringLiteral("Image"));
    DrawProgressBar();
}

std::int32_t ProgressBarXP::GetMax() const { return Max; }

void ProgressBarXP::SetMax(std::int32_t cMax) {
    Max = cMax;
    emit PropertyChanged(QStringLiteral("Max"));
}

std::int32_t ProgressBarXP::GetMin() const { return Min; }

void ProgressBarXP::SetMin(std::int32_t cMin) {
    Min = cMin;
    emit PropertyChanged(QStringLiteral("Min"));
}

std::int32_t ProgressBarXP::GetOrientation() const { return Orientation; }

void ProgressBarXP::SetOrientation(std::int32_t cOrientation) {
    Orientation = cOrientation;
    emit PropertyChanged(QStringLiteral("Orientation"));
    DrawProgressBar();
}

// With the defaults, the whole buffer is copied to the origin of hdc. For example, pDraw(dc)
// copies BufferWidth x BufferHeight from (0, 0).
void ProgressBarXP::pDraw(gdi::HDC hdc, int xSrc, int ySrc, int WidthSrc, int HeightSrc, int xDst, int yDst) {
    if (WidthSrc <= 0) WidthSrc = BufferWidth;
    if (HeightSrc <= 0) HeightSrc = BufferHeight;
    gdi::BitBlt(hdc, xDst, yDst, WidthSrc, HeightSrc, BackBufferDC, xSrc, ySrc, gdi::SRCCOPY);
}

void ProgressBarXP::SetScrolling(std::int32_t lScrolling) {
    Scrolling = lScrolling;
    emit PropertyChanged(QStringLiteral("Scrolling"));
    DrawProgressBar();
}

std::int32_t ProgressBarXP::GetScrolling() const { return Scrolling; }

bool ProgressBarXP::GetShowText() const { return ShowText; }

void ProgressBarXP::SetShowText(bool bShowText) {
    ShowText = bShowText;
    emit PropertyChanged(QStringLiteral("ShowText"));
    DrawProgressBar();
}

// The value is recomputed from the stored percentage. Changing Min or Max moves the value and
// leaves the bar as it was: 50 percent reads 50 in 0..100 and 100 after Max becomes 200.
std::int32_t ProgressBarXP::GetValue() const { return ValueFromPercent(PercentValue, Min, Max); }

void ProgressBarXP::SetValue(std::int32_t cValue) {
    PercentValue = PercentFromValue(cValue, Min, Max);  // throws before anything changes
    DrawProgressBar();
}

int ProgressBarXP::GetValueByName() const {
    try {
        return GetValue();
    } catch (const ProgressValueError&) {
        return 0;
    }
}

void ProgressBarXP::SetValueByName(int cValue) {
    try {
        SetValue(cValue);
    } catch (const ProgressValueError&) {
        // The percentage stays as it was.
    }
}

// --- Back buffer ----------------------------------------------------------

gdi::HDC ProgressBarXP::EnsureBackBuffer(int w, int h) {
    // The buffer never shrinks while both sides still fit. Example: a 200 x 26 buffer stays for
    // 100 x 20 but is rebuilt at 150 x 30. With no buffer and a zero side, the result is null.
    if (!BackBufferDC) {
        if (w > 0 && h > 0) CreateBackBuffer(w, h);
    } else if (w > BufferWidth || h > BufferHeight) {
        // Exactly w x h: one side may shrink while the other grows.
        CreateBackBuffer(w, h);
    }
    return BackBufferDC;
}

// The old buffer is freed before anything is created, so a failure leaves no buffer.
void ProgressBarXP::CreateBackBuffer(int w, int h) {
    FreeBackBuffer();
    const gdi::HDC reference = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!reference) return;
    // The bitmap is made compatible with the display DC, not the new memory DC, whose default
    // bitmap is monochrome.
    BackBufferDC = gdi::CreateCompatibleDC(reference);
    if (BackBufferDC) BackBufferBitmap = gdi::CreateCompatibleBitmap(reference, w, h);
    if (BackBufferBitmap) OldBitmap = gdi::SelectObject(BackBufferDC, BackBufferBitmap);
    gdi::DeleteDC(reference);
    // If any of the three handles is missing, FreeBackBuffer releases the ones that were made and
    // resets the size to 0.
    if (BackBufferDC && BackBufferBitmap && OldBitmap) {
        BufferWidth = w;
        BufferHeight = h;
    } else {
        FreeBackBuffer();
    }
}

// The old bitmap is selected back first, because a bitmap still selected into a DC cannot be
// deleted. Each handle is cleared after release, so a second call does nothing.
void ProgressBarXP::FreeBackBuffer() {
    if (OldBitmap) {
        gdi::SelectObject(BackBufferDC, OldBitmap);
        OldBitmap = {};
    }
    if (BackBufferBitmap) {
        gdi::DeleteObject(BackBufferBitmap);
        BackBufferBitmap = {};
    }
    if (BackBufferDC) {
        gdi::DeleteDC(BackBufferDC);
        BackBufferDC = {};
    }
    BufferWidth = 0;
    BufferHeight = 0;
}

// --- Events ---------------------------------------------------------------

void ProgressBarXP::paintEvent(QPaintEvent* event) {
    ownWindow_.FollowSize();
    // painting_ is true only during this DrawProgressBar call.
    painting_ = true;
    DrawProgressBar();
    painting_ = false;
    QPainter painter(this);
    // Only the exposed rectangle is copied from the own window's image.
    painter.drawImage(event->rect(), ownWindow_.Image(), event->rect());
}

void ProgressBarXP::resizeEvent(QResizeEvent*) {
    ownWindow_.FollowSize();
    // The back buffer is checked against the new size. It is rebuilt only if a side grew.
    SetHdc(ownWindow_.Dc());
}

// --- Stored design --------------------------------------------------------

void ProgressBarXP::WriteProperties(PropertyBag& bag) const {
    // Font always uses the storing form. A missing font writes empty FontProperties.
    bag.WriteProperty("Font", Font ? Font->Properties() : gdi::FontProperties{});
    bag.WriteProperty("BrushStyle", BrushStyle, kDefaultBrushStyle);
    bag.WriteProperty("Color", static_cast<std::int32_t>(Color), static_cast<std::int32_t>(kSystemHighlight));
    bag.WriteProperty("Image", Image, std::shared_ptr<gdi::StdPicture>{});
    bag.WriteProperty("Max", Max, kDefaultMax);
    bag.WriteProperty("Min", Min, kDefaultMin);
    bag.WriteProperty("Orientation", Orientation, std::int32_t{0});
    bag.WriteProperty("Scrolling", Scrolling, std::int32_t{0});
    bag.WriteProperty("ShowText", ShowText, false);
    // The percentage is stored, not the value, so the entry does not depend on Min or Max.
    bag.WriteProperty("Value", PercentValue, std::int32_t{0});
}

void ProgressBarXP::ReadProperties(const PropertyBag& bag) {
    // A design without a font keeps the one the control has, so that the
    // text always has a font to be drawn with.
    if (bag.Contains("Font")) {
        SetFont(std::make_shared<gdi::StdFont>(Read(bag, "Font", gdi::FontProperties{})));
    }
    BrushStyle = Read(bag, "BrushStyle", kDefaultBrushStyle);
    SetColor(static_cast<OLE_COLOR>(Read(bag, "Color", static_cast<std::int32_t>(kSystemHighlight))));
    // Image is assigned directly, so it emits no PropertyChanged and triggers no repaint of its
    // own.
    Image = Read(bag, "Image", std::shared_ptr<gdi::StdPicture>{});
    // Max and Min are set before PercentValue. The setters that repaint in between still draw the
    // old percentage, and the final DrawProgressBar shows the loaded one.
    SetMax(Read(bag, "Max", kDefaultMax));
    SetMin(Read(bag, "Min", kDefaultMin));
    SetOrientation(Read(bag, "Orientation", std::int32_t{0}));
    SetScrolling(Read(bag, "Scrolling", std::int32_t{0}));
    SetShowText(Read(bag, "ShowText", false));
    // The percentage itself, not passed through Value again: a design whose
    // Max is not 100 reloads at the percentage it was saved with.
    PercentValue = Read(bag, "Value", std::int32_t{0});
    DrawProgressBar();
}

}  // namespace zembo
