// Making, selecting and deleting objects; the state a DC keeps.
#include "gdi_fixture.h"
#include "platform/gdi/own_window.h"

#include <QWidget>

namespace plat::gdi {
namespace {

// Only "DISPLAY" is accepted; other drivers and a null name give no DC. Once deleted, the handle
// is refused.
TEST(DeviceContexts, OnlyTheDisplayDriverIsKnown) {
    EXPECT_FALSE(CreateDCA("PRINTER", nullptr, nullptr, nullptr));
    EXPECT_FALSE(CreateDCA(nullptr, nullptr, nullptr, nullptr));
    const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(DeleteDC(screen));
    EXPECT_FALSE(DeleteDC(screen)) << "a deleted handle is no longer known";
}

// A zero or negative size, a width of 40000, or a null reference DC all give no bitmap. In the 3 x
// 2 bitmap, (2,1) is the last pixel and (3,1) is out of range.
TEST(DeviceContexts, BitmapsNeedAnAreaAndAKnownReference) {
    const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_FALSE(CreateCompatibleBitmap(screen, 0, 10));
    EXPECT_FALSE(CreateCompatibleBitmap(screen, 10, -1));
    EXPECT_FALSE(CreateCompatibleBitmap(screen, 40000, 1)) << "larger than a display bitmap may be";
    EXPECT_FALSE(CreateCompatibleBitmap(HDC{}, 10, 10));
    const HBITMAP b = CreateCompatibleBitmap(screen, 3, 2);
    ASSERT_TRUE(b);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP first = SelectObject(dc, b);
    EXPECT_TRUE(first) << "a memory DC starts with a bitmap of its own";
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0)) << "a new bitmap is black";
    EXPECT_EQ(GetPixel(dc, 3, 1), CLR_INVALID);
    SelectObject(dc, first);
    DeleteObject(b);
    DeleteDC(dc);
    DeleteDC(screen);
}

// A new DC is OPAQUE with a white background and black text. Each setter returns the old value,
// and an unknown mode returns 0 and changes nothing.
TEST_F(MemoryDcTest, NewDcStateAndStateThatStays) {
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkColor(dc, RGB(1, 1, 1)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc, RGB(2, 2, 2)), RGB(0, 0, 0));
    Fill(RECT{0, 0, 4, 4}, RGB(5, 5, 5));  // drawing does not reset the state
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetBkColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    EXPECT_EQ(SetBkMode(dc, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
}

// Each SelectObject returns whatever pen it replaced. Deleting succeeds only once the pen is no
// longer selected, and deleting the stock pen reports success while leaving it current.
TEST_F(MemoryDcTest, SelectReturnsThePreviousAndASelectedObjectCannotBeDeleted) {
    const HPEN stockPen = HPEN{GetCurrentObject(dc, OBJ_PEN).value};
    const HPEN a = CreatePen(PS_SOLID, 1, RGB(1, 0, 0));
    const HPEN b = CreatePen(PS_SOLID, 1, RGB(2, 0, 0));
    EXPECT_EQ(SelectObject(dc, a), stockPen);
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_TRUE(DeleteObject(a)) << "no longer selected";
    EXPECT_FALSE(DeleteObject(b)) << "still selected";
    EXPECT_EQ(SelectObject(dc, stockPen), b);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_FALSE(DeleteObject(b)) << "already gone";
    EXPECT_FALSE(SelectObject(dc, b)) << "a deleted pen cannot be selected";
    EXPECT_TRUE(DeleteObject(stockPen)) << "stock objects are never really deleted";
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), HGDIOBJ(stockPen));
}

// While bitmap sits in dc, another memory DC cannot take it and it cannot be deleted. A display DC
// refuses bitmaps altogether.
TEST_F(MemoryDcTest, ABitmapGoesIntoOneDcAtATime) {
    const HDC other = CreateCompatibleDC(dc);
    EXPECT_FALSE(SelectObject(other, bitmap));
    EXPECT_FALSE(DeleteObject(bitmap)) << "selected into dc";
    const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_FALSE(SelectObject(screen, bitmap)) << "only memory DCs take bitmaps";
    DeleteDC(screen);
    DeleteDC(other);
}

// The DC, bitmap and brush each add one live object. After DeleteDC the bitmap and brush can still
// be deleted, so deleting the DC lets go of them without destroying them.
TEST(DeviceContexts, DeletingADcReleasesWhatItHeld) {
    const std::size_t before = LiveObjectCount();
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP b = CreateCompatibleBitmap(dc, 4, 4);
    const HBRUSH brush = CreateSolidBrush(RGB(3, 3, 3));
    SelectObject(dc, b);
    SelectObject(dc, brush);
    EXPECT_EQ(LiveObjectCount(), before + 3);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(LiveObjectCount(), before);
}

// The second brush may reuse the first one's slot, yet the old handle must not reach it.
TEST(DeviceContexts, AStaleHandleDoesNotReachTheNextObjectInItsPlace) {
    const HBRUSH first = CreateSolidBrush(RGB(1, 1, 1));
    DeleteObject(first);
    const HBRUSH second = CreateSolidBrush(RGB(2, 2, 2));
    EXPECT_NE(first, second);
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
}

// The client rectangle tracks the widget from 30 x 20 to 40 x 25 after FollowSize. The old pixel
// (29,19) and the DC's mode survive, and the new area comes up in the colour given to OwnWindow.
TEST(OwnWindow, ClientRectFollowsTheWidgetAndTheSurfaceKeepsItsPixels) {
    QWidget widget;
    widget.resize(30, 20);
    {
        OwnWindow own(&widget, RGB(255, 255, 255));
        RECT r;
        ASSERT_TRUE(GetClientRect(own.Window(), &r));
        EXPECT_EQ(r, (RECT{0, 0, 30, 20}));
        EXPECT_EQ(GetPixel(own.Dc(), 29, 19), RGB(255, 255, 255));
        SetPixelV(own.Dc(), 29, 19, RGB(9, 8, 7));
        SetBkMode(own.Dc(), TRANSPARENT);
        widget.resize(40, 25);
        own.FollowSize();
        ASSERT_TRUE(GetClientRect(own.Window(), &r));
        EXPECT_EQ(r, (RECT{0, 0, 40, 25}));
        EXPECT_EQ(GetPixel(own.Dc(), 29, 19), RGB(9, 8, 7));
        EXPECT_EQ(GetPixel(own.Dc(), 39, 24), RGB(255, 255, 255)) << "new area in the background colour";
        EXPECT_EQ(GetBkMode(own.Dc()), TRANSPARENT) << "the window's DC keeps its state";
        EXPECT_EQ(own.Image().size(), QSize(40, 25));
        EXPECT_EQ(own.Image().pixelColor(29, 19), QColor(9, 8, 7));
    }
    RECT r;
    // A null window has no client rectangle.
    EXPECT_FALSE(GetClientRect(HWND{}, &r));
}

}  // namespace
}  // namespace plat::gdi
