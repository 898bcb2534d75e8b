#pragma once
// ProgressBarXP: a self-drawn progress bar. It holds a percentage and paints
// it with GDI calls in one of ten styles, with an optional percentage text,
// into a back buffer that is then copied onto the control in one go.
//
// Value is also reachable by name (setProperty("Value", n)), the way the
// downloader sets it while it waits.

#include "controls/progress_bar/color_math.h"
#include "controls/progress_bar/value_scale.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/own_window.h"
#include "platform/gdi/std_font.h"
#include "platform/gdi/std_picture.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace zembo {

class PropertyBag;

class ProgressBarXP : public QWidget {
    Q_OBJECT
    // By name, errors are dropped as the downloader drops them (an exception
    // must not cross Qt's meta-call); a read that overflows gives 0.
    Q_PROPERTY(int Value READ GetValueByName WRITE SetValueByName)

public:
    // The drawing styles (values of Scrolling); any other value draws like XPSmooth.
    enum Style : std::int32_t {
        XPBlocks = 0,
        XPSmooth = 1,
        Searching = 2,
        Flat = 3,
        Etched = 4,
        Shaded = 5,
        Dark = 6,
        Hatch = 7,
        Pattern = 8,
        Glass = 9,
    };

    // The size a newly placed control gets.
    static constexpr int kDesignWidth = 200;
    static constexpr int kDesignHeight = 26;

    explicit ProgressBarXP(QWidget* parent = nullptr);  // Initialize
    ~ProgressBarXP() override;                           // Terminate

    // Public members. Writes marked "signals" emit PropertyChanged with the
    // property's name; writes marked "repaints" run DrawProgressBar before
    // they return. The others take effect at the next repaint.
    void SetBrushStyle(std::int32_t Style);  // hatch style 0..5 of Hatch; signals
    OLE_COLOR GetColor() const;              // always an RGB value
    void SetColor(OLE_COLOR lColor);         // a system colour is translated; repaints
    void DrawGradient(OLE_COLOR& lEndColor, OLE_COLOR& lStartcolor, int X, int Y, int X2, int Y2,
                      plat::gdi::HDC hdc, bool bH);
    void DrawLine(int X, int Y, int Width, int Height, plat::gdi::HDC cHdc, OLE_COLOR Color);
    void DrawProgressBar();  // the full repaint
    void SetFont(std::shared_ptr<plat::gdi::StdFont> fnt);
    std::shared_ptr<plat::gdi::StdFont> GetFont() const;
    void SetHdc(plat::gdi::HDC cHdc);  // the argument is not used: makes sure of the back buffer
    plat::gdi::HDC GetHdc() const;     // the DC every drawing goes into
    plat::gdi::HWND GetHWnd() const;
    void SetHWnd(plat::gdi::HWND chWnd);
    std::shared_ptr<plat::gdi::StdPicture> GetImage() const;
    void SetImage(std::shared_ptr<plat::gdi::StdPicture> handle);  // signals, repaints
    std::int32_t GetMax() const;
    void SetMax(std::int32_t cMax);  // signals
    std::int32_t GetMin() const;
    void SetMin(std::int32_t cMin);  // signals
    std::int32_t GetOrientation() const;
    void SetOrientation(std::int32_t cOrientation);  // 0 horizontal, other vertical; signals, repaints
    // Copies the back buffer to hdc; a width or height not above 0 means the buffer's.
    void pDraw(plat::gdi::HDC hdc, int xSrc = 0, int ySrc = 0, int WidthSrc = 0, int HeightSrc = 0, int xDst = 0,
               int yDst = 0);
    void SetScrolling(std::int32_t lScrolling);  // the style; signals, repaints
    std::int32_t GetScrolling() const;
    bool GetShowText() const;
    void SetShowText(bool bShowText);  // signals, repaints
    // Min..Max maps onto 0..100 percent. The read throws ProgressValueError
    // (Overflow) when the value does not fit 32 bits; the write throws it
    // (DivisionByZero when Max = Min, Overflow) and then keeps the old
    // percentage and does not repaint. A write repaints, also when nothing changed.
    std::int32_t GetValue() const;
    void SetValue(std::int32_t cValue);

    // The stored design: ten entries by name, each left out when it has its
    // default. The percentage is stored and restored as it is.
    void WriteProperties(PropertyBag& bag) const;
    void ReadProperties(const PropertyBag& bag);

    QSize sizeHint() const override;

signals:
    // A design property changed (the toolkit's change signal).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;    // Paint
    void resizeEvent(QResizeEvent* event) override;  // Resize

private:
    friend struct ProgressBarXPTestAccess;

    int GetValueByName() const;
    void SetValueByName(int cValue);

    // Back buffer.
    plat::gdi::HDC EnsureBackBuffer(int w, int h);
    void CreateBackBuffer(int w, int h);
    void FreeBackBuffer();

    // Painting of the styles and the frame.
    void CalcBarRect();
    void DrawXPBar();
    void DrawBlockGaps();
    void DrawXPFrame();
    void DrawStyleFlat();
    void DrawStyleEtched();
    void DrawStyleShaded();
    void DrawStyleDark();
    void DrawStyleHatch();
    void DrawStylePattern();
    void DrawStyleGlass();
    // A gradient from colours the caller need not keep.
    void Gradient(OLE_COLOR endColor, OLE_COLOR startColor, int X, int Y, int X2, int Y2, bool bH);

    // The percentage text.
    void DrawBarText();
    void CenterText(const std::string& text);
    void DrawTextOverBar(const std::string& text);
    void SelectTextFont();

    // The toolkit's part: the control's own window and device context.
    plat::gdi::OwnWindow ownWindow_;
    bool painting_ = false;

    // Instance fields.
    OLE_COLOR Color = 0;
    plat::gdi::HDC hdc;
    plat::gdi::HWND hWnd;
    std::int32_t Max = 0;
    std::int32_t Min = 0;
    std::int32_t PercentValue = 0;
    bool ShowText = false;
    std::int32_t Scrolling = 0;
    std::int32_t Orientation = 0;
    std::int32_t BrushStyle = 0;
    std::shared_ptr<plat::gdi::StdPicture> Image;
    bool UseBackBuffer = false;
    plat::gdi::HDC BackBufferDC;
    plat::gdi::HBITMAP BackBufferBitmap;
    plat::gdi::HBITMAP OldBitmap;
    std::shared_ptr<plat::gdi::StdFont> SelectedFont;
    std::shared_ptr<plat::gdi::StdFont> Font;
    plat::gdi::HFONT OldFont;
    std::int32_t BufferWidth = 0;
    std::int32_t BufferHeight = 0;
    double BarFraction = 0;
    plat::gdi::RECT ClientRect;
    plat::gdi::RECT BarRect;
    plat::gdi::RECT BlockRect;
    plat::gdi::RECT TextRect;
    std::int32_t BlockWidth = 0;
    std::int32_t BlockGap = 0;
};

}  // namespace zembo
