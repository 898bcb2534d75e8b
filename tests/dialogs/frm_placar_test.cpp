/*
 * Checks the hand-result window FrmPlacar: a frameless Tool window of 306 by 150, design labels in
 * light-grey bold Verdana (as mapped by plat::MapFontFamily), an OK label that closes it on a left
 * click only, and centring on its owner. PlacarAfterEveryHand drives a real Form1. A hook
 * installed with SetModalHook runs every modal showing through ExecDriven, so whileShown can act
 * on the window while it is open. The first showing is dragged away, and the test checks that the
 * next showing opens centred again.
 */
#include "game/dialogs/frm_placar.h"

#include "common/scoped_env.h"
#include "game/form1.h"
#include "game/modal.h"
#include "game/support/arrastar_janela.h"
#include "game/support/module1.h"
#include "platform/fonts.h"

#include "dialog_test_util.h"

#include <QCursor>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace zembo;

namespace {

const QColor kLightGrey(0xE0, 0xE0, 0xE0);

TEST(FrmPlacar, IsABorderlessWindowOfItsSize) {
    FrmPlacar placar;
    EXPECT_EQ(placar.size(), QSize(306, 150));
    EXPECT_TRUE(placar.windowFlags() & Qt::FramelessWindowHint);
    // Masking with WindowType_Mask compares only the window type and ignores the
    // FramelessWindowHint flag checked above.
    EXPECT_EQ(placar.windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // no task-bar button
}

struct LabelCase {
    const char* name;
    // A pointer to member, so that one parameterized test can read each label from its own fresh
    // FrmPlacar.
    QLabel* FrmPlacar::*label;
    QPoint place;
    QString text;  // the design's text; empty for the ones the table fills
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class PlacarLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PlacarLabels, GreyVerdanaBoldAtItsPlace) {
    FrmPlacar placar;
    QLabel* label = placar.*(GetParam().label);
    EXPECT_EQ(label->pos(), GetParam().place);
    EXPECT_EQ(label->text(), GetParam().text);
    EXPECT_EQ(dialogs_test::TextColor(label), kLightGrey);
    EXPECT_EQ(label->font().family(), plat::MapFontFamily("Verdana"));
    // 9.75 points, compared as a double because the font's size is fractional.
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75);
    EXPECT_TRUE(label->font().bold());
}

INSTANTIATE_TEST_SUITE_P(Design, PlacarLabels,
                         ::testing::Values(LabelCase{"Label1", &FrmPlacar::Label1, {16, 35}, ""},
                                           LabelCase{"Label7", &FrmPlacar::Label7, {17, 54}, ""},
                                           LabelCase{"Label3", &FrmPlacar::Label3, {17, 75}, "Jogador:"},
                                           LabelCase{"Label4", &FrmPlacar::Label4, {17, 95}, "Computador:"},
                                           LabelCase{"Label5", &FrmPlacar::Label5, {145, 72}, ""},
                                           LabelCase{"Label6", &FrmPlacar::Label6, {145, 95}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrmPlacar, FilledLabelsTakeTheSizeOfTheirText) {
    FrmPlacar placar;
    // Fills the labels with a long winner line and a one-digit score before showing, then checks
    // how they have sized themselves.
    placar.Label1->setText(QStringLiteral("Vencedor desta mão: Computador"));
    placar.Label7->setText(QStringLiteral("Você perdeu com  1 carta."));
    placar.Label5->setText(QStringLiteral("4"));
    placar.show();
    const QFontMetrics metrics(placar.Label1->font());
    EXPECT_GE(placar.Label1->width(), metrics.horizontalAdvance(placar.Label1->text()));
    // The one-digit score may be no wider than the text "44", so the label shrinks to its text
    // rather than keeping a fixed width.
    EXPECT_LE(placar.Label5->width(), metrics.horizontalAdvance(QStringLiteral("44")));
    // geometry().right() is the label's last pixel column, so the winner line has to end inside
    // the 306-pixel window.
    EXPECT_LE(placar.Label1->geometry().right(), placar.width()) << "the longest winner line fits the window";
    EXPECT_EQ(placar.Label1->pos(), QPoint(16, 35)) << "sizing keeps the place";
}

TEST(FrmPlacar, OkLabelIsCentredBoldSansAndClosesTheWindow) {
    FrmPlacar placar;
    EXPECT_EQ(placar.Label2->geometry(), QRect(237, 121, 58, 12));
    EXPECT_EQ(placar.Label2->text(), "OK");
    EXPECT_EQ(placar.Label2->alignment(), Qt::AlignCenter);
    EXPECT_EQ(placar.Label2->font().family(), plat::MapFontFamily("MS Sans Serif"));
    EXPECT_TRUE(placar.Label2->font().bold());

    const int result = dialogs_test::ExecDriven(placar, [&] { dialogs_test::LeftClick(placar.Label2, {20, 6}); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(placar.isVisible());
}

TEST(FrmPlacar, RightClickOnOkDoesNotClose) {
    FrmPlacar placar;
    const int result = dialogs_test::ExecDriven(placar, [&] {
        // A right press and release on OK; the queued done(7) then closes the window, so a result
        // of 7 shows that the right click did not close it as Accepted.
        dialogs_test::SendMouse(placar.Label2, QEvent::MouseButtonPress, {20, 6}, Qt::RightButton, Qt::RightButton);
        dialogs_test::SendMouse(placar.Label2, QEvent::MouseButtonRelease, {20, 6}, Qt::RightButton, Qt::NoButton);
        QTimer::singleShot(0, &placar, [&] { placar.done(7); });
    });
    EXPECT_EQ(result, 7);
}

TEST(FrmPlacar, OpensCentredOnItsOwner) {
    QWidget table(nullptr, Qt::FramelessWindowHint);
    table.setGeometry(40, 30, 800, 600);
    table.show();
    FrmPlacar placar(&table);
    // 40 + 494/2 = 287 and 30 + 450/2 = 255; the place is already set when the window is
    // constructed and must stay the same after show().
    EXPECT_EQ(placar.pos(), QPoint(40 + (800 - 306) / 2, 30 + (600 - 150) / 2));
    placar.show();
    EXPECT_EQ(placar.pos(), QPoint(40 + (800 - 306) / 2, 30 + (600 - 150) / 2)) << "showing keeps the place";
}

// The real table ends hands and shows the result window; the settings stay in
// a folder of this test's own.
class PlacarAfterEveryHand : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder must exist before ScopedEnv makes it the user folder.
        ASSERT_TRUE(home_.isValid());
        env_.SetUserFolders(home_.path());
        saved_ = module1();
        // Starts from default settings so the table deals the same way on every run.
        module1() = Module1{};
        SetWindowMover({});  // the real drag: on the offscreen platform the window follows the mouse
        // Every modal dialog the table opens arrives here instead of running its own exec; any
        // dialog other than FrmPlacar fails the test and is answered with 0.
        SetModalHook([this](QDialog& dialog) {
            auto* placar = dynamic_cast<FrmPlacar*>(&dialog);
            if (!placar) {
                ADD_FAILURE() << "unexpected window " << dialog.metaObject()->className();
                return 0;
            }
            return dialogs_test::ExecDriven(*placar, [this, placar] { whileShown(*placar); });
        });
        table = std::make_unique<Form1>();
        table->move(40, 30);
        table->Activate();  // deals the first hand, the player to lead
    }
    void TearDown() override {
        // The table is destroyed while the hook is still installed, and the settings are restored
        // last.
        table.reset();
        SetModalHook({});
        module1() = saved_;
    }

    // The player plays out his last card: the hand ends and its result is shown.
    void playerEmptiesHisHand() {
        TableState& s = table->state();
        // Zeroes qtdjog, clears slot 1 of valorjog and naipejog, and sets lider to "jog"; testafim
        // must then report the end of the hand, which opens FrmPlacar through the hook.
        s.qtdjog = 0;
        s.valorjog[1] = s.naipejog[1] = 0;
        s.lider = QStringLiteral("jog");
        ASSERT_TRUE(table->testafim());
    }

    // Drags the window by its band, as the player would, by `by` pixels.
    static void DragBy(FrmPlacar& placar, QPoint by) {
        const QPoint grab(10, 5);
        const QPoint from = placar.Image1->mapToGlobal(grab);
        // The cursor is placed on the grab point first, because on this platform the fallback drag
        // follows the mouse from where the cursor stands.
        QCursor::setPos(from);
        dialogs_test::SendMouse(placar.Image1, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        // A move with the left button held at the grab point; FrmPlacar's band starts its drag on
        // a move, not on the press.
        dialogs_test::SendMouse(placar.Image1, QEvent::MouseMove, grab, Qt::NoButton, Qt::LeftButton);
        const QPoint to = from + by;
        // The target is given in global pixels and mapped back into the band's own coordinates,
        // because SendMouse expects a local point.
        dialogs_test::SendMouse(placar.Image1, QEvent::MouseMove, placar.Image1->mapFromGlobal(to), Qt::NoButton,
                                Qt::LeftButton);
        dialogs_test::SendMouse(placar.Image1, QEvent::MouseButtonRelease, placar.Image1->mapFromGlobal(to),
                                Qt::LeftButton, Qt::NoButton);
    }

    // The first showing is dragged away, every showing is closed with "OK".
    void whileShown(FrmPlacar& placar) {
        // Records the place at opening, before any drag, so each showing can be compared with the
        // centred place.
        openedAt.push_back(placar.pos());
        if (openedAt.size() == 1) {
            DragBy(placar, QPoint(-150, 120));
            // The window moves by exactly the mouse's offset, for example to 287-150, 255+120 =
            // 137,375 on the first showing.
            EXPECT_EQ(placar.pos(), openedAt[0] + QPoint(-150, 120)) << "the drag moves the window";
        }
        dialogs_test::LeftClick(placar.Label2, {20, 6});
    }

    std::unique_ptr<Form1> table;
    std::vector<QPoint> openedAt;

private:
    QTemporaryDir home_;
    zembo::testing::ScopedEnv env_;
    Module1 saved_;
};

TEST_F(PlacarAfterEveryHand, OpensCentredOnTheTableAgainAfterItWasDraggedAway) {
    // The table was moved to 40,30, and the window is 306 by 150 on a table taken to be 800 by
    // 600, giving 287,255.
    const QPoint centred = table->pos() + QPoint((800 - 306) / 2, (600 - 150) / 2);
    playerEmptiesHisHand();
    playerEmptiesHisHand();
    ASSERT_EQ(openedAt.size(), 2u);
    EXPECT_EQ(openedAt[0], centred);
    EXPECT_EQ(openedAt[1], centred) << "a dragged place is gone the next time";
}

}  // namespace
