/*
 * Checks the card-back chooser frmtipos. Its eight designs stand in two rows, with the frame
 * sombra stacked behind them, and the frame follows the mouse from design to design. A left click
 * on design k sets module1().tipot to k and accepts, Esc rejects and leaves tipot alone, and other
 * keys do nothing. SombraTarget is checked on its own, in twips: it gives the frame's target for a
 * design, or nullopt when the frame is already there. The fixture saves and restores only tipot.
 */
#include "game/dialogs/frm_tipos.h"
#include "game/support/module1.h"

#include "dialog_test_util.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <string>

using namespace zembo;
using dialogs_test::SendMouse;

namespace {

class FrmTiposTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = module1().tipot; }
    void TearDown() override { module1().tipot = saved_; }

    // A move with no button held, at a point inside design k; the default 30,40 lies within the 71
    // by 96 design.
    static void Hover(frmtipos& chooser, int k, QPoint at = {30, 40}) {
        SendMouse(chooser.tipo(k), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    }
    static void Key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

private:
    // SetUp overwrites this with the real tipot before any test runs.
    int saved_ = 5;
};

TEST(SombraTarget, FortyTwipsLeftOfAndAboveTheDesign) {
    // The first call from the start place moves the frame; the same target a second time gives
    // nullopt, meaning no move. Designs 4 and 8 share the left of 3770, and designs 5 to 8 share
    // the top of 2165.
    EXPECT_EQ(SombraTarget(kSombraStart, 1), (TwipsPoint{170, 605}));  // five twips off the stored place
    EXPECT_EQ(SombraTarget({170, 605}, 1), std::nullopt);
    EXPECT_EQ(SombraTarget({170, 605}, 4), (TwipsPoint{3770, 605}));
    EXPECT_EQ(SombraTarget({170, 605}, 5), (TwipsPoint{170, 2165}));
    EXPECT_EQ(SombraTarget({170, 605}, 8), (TwipsPoint{3770, 2165}));
    EXPECT_EQ(SombraTarget({3770, 605}, 8), (TwipsPoint{3770, 2165})) << "same left, other row";
}

TEST_F(FrmTiposTest, DesignsInTwoRowsWithTheFrameBehindDesignOne) {
    module1().tipot = 6;  // the frame ignores the current back
    frmtipos chooser;
    EXPECT_EQ(chooser.size(), QSize(338, 261));
    // Columns are 80 pixels apart and rows 104; entry 0 is unused, so places can be indexed by
    // design number.
    const QPoint places[] = {{}, {14, 43}, {94, 43}, {174, 43}, {254, 43}, {14, 147}, {94, 147}, {174, 147}, {254, 147}};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(chooser.tipo(k)->geometry(), QRect(places[k], QSize(71, 96))) << k;
        EXPECT_NE(chooser.tipo(k)->cursor().shape(), Qt::ArrowCursor) << "the hand pointer over design " << k;
    }
    // The frame is 3 pixels left of and above design 1 at 14,43, and 6 pixels larger each way (77
    // by 102 against 71 by 96).
    EXPECT_EQ(chooser.sombra->geometry(), QRect(11, 40, 77, 102));
    const QObjectList& order = chooser.children();
    // Widgets created earlier sit lower in the stacking order among their siblings, so the frame
    // coming first among the children puts it behind every design.
    for (int k = 1; k <= 8; ++k) EXPECT_LT(order.indexOf(chooser.sombra), order.indexOf(chooser.tipo(k)));
}

TEST_F(FrmTiposTest, FrameFollowsTheMouseFromDesignToDesign) {
    frmtipos chooser;
    chooser.show();
    Hover(chooser, 6);
    // Design 6 is at 94,147, so the frame goes 3 pixels up and left, to 91,144.
    EXPECT_EQ(chooser.sombra->pos(), QPoint(91, 144));

    // Moving the frame to 0,0 by hand makes any further repositioning show up in the check that
    // follows.
    chooser.sombra->move(0, 0);  // a further move inside design 6 must leave the frame alone
    Hover(chooser, 6, {5, 5});
    Hover(chooser, 6, {60, 90});
    EXPECT_EQ(chooser.sombra->pos(), QPoint(0, 0));

    Hover(chooser, 3);
    // Design 3 is at 174,43, so the frame goes to 171,40.
    EXPECT_EQ(chooser.sombra->pos(), QPoint(171, 40));
}

TEST_F(FrmTiposTest, EscClosesAndKeepsTheBack) {
    module1().tipot = 3;
    frmtipos chooser;
    const int result = dialogs_test::ExecDriven(chooser, [&] { Key(&chooser, Qt::Key_Escape); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(module1().tipot, 3);
}

TEST_F(FrmTiposTest, OtherKeysDoNothing) {
    module1().tipot = 3;
    frmtipos chooser;
    const int result = dialogs_test::ExecDriven(chooser, [&] {
        // After these keys the chooser must still be open, so the queued done(7) is what closes
        // it.
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F8, Qt::Key_5}) Key(&chooser, key);
        QTimer::singleShot(0, &chooser, [&] { chooser.done(7); });
    });
    EXPECT_EQ(result, 7) << "still open after the other keys";
    EXPECT_EQ(module1().tipot, 3);
}

class ChooseDesign : public FrmTiposTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChooseDesign, ClickSetsTheBackAndCloses) {
    const int k = GetParam();
    // Starts tipot on a different value from k, so that the click visibly changes it.
    module1().tipot = k == 5 ? 2 : 5;
    frmtipos chooser;
    const int result = dialogs_test::ExecDriven(chooser, [&] { dialogs_test::LeftClick(chooser.tipo(k), {35, 48}); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(module1().tipot, k);
}

// Range(1, 9) yields designs 1 to 8; the upper bound is excluded.
INSTANTIATE_TEST_SUITE_P(Designs, ChooseDesign, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Design" + std::to_string(info.param);
                         });

TEST_F(FrmTiposTest, ClickOnTheBackInUseKeepsIt) {
    module1().tipot = 4;
    frmtipos chooser;
    EXPECT_EQ(dialogs_test::ExecDriven(chooser, [&] { dialogs_test::LeftClick(chooser.tipo(4), {35, 48}); }),
              QDialog::Accepted);
    EXPECT_EQ(module1().tipot, 4);
}

TEST_F(FrmTiposTest, RightClickChoosesNothing) {
    module1().tipot = 4;
    frmtipos chooser;
    chooser.show();
    // A right press and release on design 7 must change nothing and leave the chooser open.
    SendMouse(chooser.tipo(7), QEvent::MouseButtonPress, {35, 48}, Qt::RightButton, Qt::RightButton);
    SendMouse(chooser.tipo(7), QEvent::MouseButtonRelease, {35, 48}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(module1().tipot, 4);
    EXPECT_TRUE(chooser.isVisible());
}

}  // namespace
