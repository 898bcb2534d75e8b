/*
 * Checks that ArrastarJanela starts a window drag only when the left button is held on its own,
 * and that each dialog's top band starts that drag on its own kind of event. DragTest swaps the
 * platform move for a recorder through SetWindowMover, so a test only has to count the windows
 * handed to it. DragFallback clears the mover instead, so the window has to follow the mouse by
 * itself until the left button is released.
 */
#include "game/dialogs/frm_opc.h"
#include "game/dialogs/frm_placar.h"
#include "game/dialogs/frm_tipos.h"
#include "game/dialogs/mostrarecords.h"
#include "game/support/arrastar_janela.h"

#include "dialog_test_util.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace zembo;
using dialogs_test::SendMouse;

namespace {

// Records every window the drag routine asked to move.
class DragTest : public ::testing::Test {
protected:
    // Each call the drag routine makes to the mover appends the window it would have moved, so an
    // empty vector means no drag started and a size of 1 means exactly one.
    void SetUp() override {
        SetWindowMover([this](QWidget* window) { moved.push_back(window); });
    }
    // The recorder captures this, so it has to be removed before the fixture dies or a later drag
    // would write into a destroyed vector.
    void TearDown() override { SetWindowMover({}); }

    std::vector<QWidget*> moved;
};

// One held-button state to hand to ArrastarJanela, and whether that state must start a drag.
struct ButtonCase {
    const char* name;
    Qt::MouseButtons buttons;
    bool drags;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class DragButtons : public DragTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DragButtons, OnlyTheLeftButtonAloneDrags) {
    QWidget window;
    auto* child = new QWidget(&window);
    // The drag is asked for from a child widget, so a correct result has to name the top-level
    // window that owns it.
    ArrastarJanela(child, GetParam().buttons);
    if (GetParam().drags) {
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0], &window);  // the whole window moves, not the band
    } else {
        EXPECT_TRUE(moved.empty());
    }
}

// Left on its own is the only case that drags; LeftAndRight and LeftAndMiddle do not, so the held
// buttons must equal the left button exactly, not merely include it.
INSTANTIATE_TEST_SUITE_P(States, DragButtons,
                         ::testing::Values(ButtonCase{"Left", Qt::LeftButton, true},
                                           ButtonCase{"Right", Qt::RightButton, false},
                                           ButtonCase{"LeftAndRight", Qt::LeftButton | Qt::RightButton, false},
                                           ButtonCase{"LeftAndMiddle", Qt::LeftButton | Qt::MiddleButton, false},
                                           ButtonCase{"Middle", Qt::MiddleButton, false},
                                           ButtonCase{"None", Qt::NoButton, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null widget must return quietly, without calling the mover.
TEST_F(DragTest, NoWindowDoesNothing) {
    ArrastarJanela(nullptr, Qt::LeftButton);
    EXPECT_TRUE(moved.empty());
}

// Each dialog's band along its top edge and the event that starts its drag.
struct BandCase {
    const char* name;
    // Builds a fresh dialog for each run, so no run reuses a window another run has already shown
    // or dragged.
    std::function<std::unique_ptr<PictureDialog>()> make;
    // The static_cast is valid only because make and band in the same case name the same dialog
    // type.
    std::function<DragBand*(PictureDialog*)> band;
    QRect place;  // pixels
    // Whether the band starts its drag on the left press itself or on the first move made with the
    // left button held.
    DragBand::Trigger trigger;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class DialogBands : public DragTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(DialogBands, BandStartsTheDragOnItsOwnEvent) {
    const BandCase& c = GetParam();
    std::unique_ptr<PictureDialog> dialog = c.make();
    dialog->show();
    DragBand* band = c.band(dialog.get());
    EXPECT_EQ(band->geometry(), c.place);

    const QPoint at(10, 5);
    // Right alone, then a left press while right is still held, each followed by a move: none of
    // these may reach the mover.
    SendMouse(band, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    SendMouse(band, QEvent::MouseMove, at, Qt::NoButton, Qt::RightButton);
    SendMouse(band, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    SendMouse(band, QEvent::MouseMove, at + QPoint(3, 0), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_TRUE(moved.empty()) << "right or both buttons must not drag";

    SendMouse(band, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // A MouseDown band must move the window on the press alone; a MouseMove band must wait for the
    // following move.
    const bool onPress = c.trigger == DragBand::Trigger::MouseDown;
    EXPECT_EQ(moved.size(), onPress ? 1u : 0u);
    SendMouse(band, QEvent::MouseMove, at + QPoint(4, 1), Qt::NoButton, Qt::LeftButton);
    // After both the press and the move there is still exactly one call, so a band must never
    // start a drag on both events.
    ASSERT_EQ(moved.size(), 1u) << "the other event must not start a second drag";
    EXPECT_EQ(moved[0], dialog.get());
    // The held state is NoButton, so this move must not start a new drag.
    SendMouse(band, QEvent::MouseMove, at + QPoint(8, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(moved.size(), 1u) << "a move without a button never drags";
}

// Each rect is the band across the top of its dialog, for example 305 by 26 for FrmPlacar, whose
// window is 306 wide.
INSTANTIATE_TEST_SUITE_P(
    Windows, DialogBands,
    ::testing::Values(
        BandCase{"FrmPlacar", [] { return std::make_unique<FrmPlacar>(); },
                 [](PictureDialog* d) { return static_cast<FrmPlacar*>(d)->Image1; }, QRect(0, 0, 305, 26),
                 DragBand::Trigger::MouseMove},
        BandCase{"Mostrarecords", [] { return std::make_unique<Mostrarecords>(); },
                 [](PictureDialog* d) { return static_cast<Mostrarecords*>(d)->Image1; }, QRect(0, 0, 383, 27),
                 DragBand::Trigger::MouseDown},
        BandCase{"FrmOpc", [] { return std::make_unique<FrmOpc>(); },
                 [](PictureDialog* d) { return static_cast<FrmOpc*>(d)->Image1; }, QRect(0, 0, 255, 25),
                 DragBand::Trigger::MouseDown},
        BandCase{"frmtipos", [] { return std::make_unique<frmtipos>(); },
                 [](PictureDialog* d) { return static_cast<frmtipos*>(d)->Image1; }, QRect(0, 0, 340, 36),
                 DragBand::Trigger::MouseMove}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a platform move (the offscreen platform has none) the window follows
// the mouse itself until the left button comes up.
TEST(DragFallback, WindowFollowsTheMouseUntilRelease) {
    // This test does not use the fixture, so it clears the mover itself to force ArrastarJanela
    // onto its own fallback.
    SetWindowMover({});
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 100);
    window.move(100, 100);
    window.show();
    auto* band = new QWidget(&window);
    band->setGeometry(0, 0, 200, 20);
    band->show();

    // The cursor sits at 10,5 inside the window at 100,100, and that offset is kept while
    // dragging: the mouse at 150,185 puts the window at 140,180, and 160,195 puts it at 150,190.
    QCursor::setPos(110, 105);
    ArrastarJanela(band, Qt::LeftButton);
    ArrastarJanela(band, Qt::LeftButton);  // a second call while dragging changes nothing

    SendMouse(band, QEvent::MouseMove, band->mapFromGlobal(QPoint(150, 185)), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), QPoint(140, 180));
    SendMouse(band, QEvent::MouseMove, band->mapFromGlobal(QPoint(160, 195)), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), QPoint(150, 190));

    SendMouse(band, QEvent::MouseButtonRelease, band->mapFromGlobal(QPoint(160, 195)), Qt::LeftButton, Qt::NoButton);
    // Runs any deletions queued with deleteLater during the release, so the move that follows is
    // handled after they have taken effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The left button is reported held, yet the window must stay put, because the release has
    // already ended the drag.
    SendMouse(band, QEvent::MouseMove, band->mapFromGlobal(QPoint(300, 300)), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), QPoint(150, 190)) << "the drag ends with the release";
}

}  // namespace
