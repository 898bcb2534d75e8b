/*
 * Checks the options dialog FrmOpc against the global settings in module1(). Its two check boxes
 * show somligado and buscaauto when it opens and change them the moment they are clicked, and a
 * left click on Label1 closes it as accepted. Each parameter is one of the four on/off pairs and
 * is written into module1() before the dialog is built. The whole Module1 is saved before each
 * test and restored after it, so no test leaves its settings behind.
 */
#include "game/dialogs/frm_opc.h"
#include "game/support/module1.h"

#include "dialog_test_util.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace zembo;

namespace {

struct Options {
    bool som;
    bool busca;
};

// Names a case for gtest output; for example {true, false} gives "SomOnBuscaOff".
std::string CaseName(const Options& o) {
    return std::string(o.som ? "SomOn" : "SomOff") + (o.busca ? "BuscaOn" : "BuscaOff");
}
void PrintTo(const Options& o, std::ostream* os) { *os << CaseName(o); }

class FrmOpcTest : public ::testing::TestWithParam<Options> {
protected:
    // The settings are written before any test builds FrmOpc, because the boxes are expected to
    // reflect them as soon as the dialog exists.
    void SetUp() override {
        saved_ = module1();
        module1().somligado = GetParam().som;
        module1().buscaauto = GetParam().busca;
    }
    void TearDown() override { module1() = saved_; }

    // Clicks 8 pixels in from the left edge and halfway down, so the click lands inside the box
    // whether it is 19 or 24 pixels high.
    static void ClickBox(QCheckBox* box) { dialogs_test::LeftClick(box, QPoint(8, box->height() / 2)); }

private:
    Module1 saved_;
};

TEST_P(FrmOpcTest, BoxesShowTheOptionsAndClosingChangesNothing) {
    FrmOpc opc;
    EXPECT_EQ(opc.Check1->isChecked(), GetParam().som);
    EXPECT_EQ(opc.Check2->isChecked(), GetParam().busca);

    // Label1 serves as the OK button; closing without touching the boxes must leave both settings
    // as they were.
    const int result = dialogs_test::ExecDriven(opc, [&] { dialogs_test::LeftClick(opc.Label1, {20, 7}); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(module1().somligado, GetParam().som);
    EXPECT_EQ(module1().buscaauto, GetParam().busca);
}

TEST_P(FrmOpcTest, SoundBoxSwitchesAtOnceAndBack) {
    FrmOpc opc;
    opc.show();
    ClickBox(opc.Check1);
    // The setting flips while the dialog is still open and the other setting is untouched; the
    // second click must bring it back.
    EXPECT_EQ(module1().somligado, !GetParam().som);
    EXPECT_EQ(module1().buscaauto, GetParam().busca);
    ClickBox(opc.Check1);
    EXPECT_EQ(module1().somligado, GetParam().som);
    EXPECT_EQ(module1().buscaauto, GetParam().busca);
}

TEST_P(FrmOpcTest, DrawingBoxSwitchesAtOnce) {
    FrmOpc opc;
    opc.show();
    ClickBox(opc.Check2);
    EXPECT_EQ(module1().buscaauto, !GetParam().busca);
    EXPECT_EQ(module1().somligado, GetParam().som);
}

// Both changes are still in place after OK closes the dialog, so closing does not undo them.
TEST_P(FrmOpcTest, ChangesStayAfterOk) {
    FrmOpc opc;
    dialogs_test::ExecDriven(opc, [&] {
        ClickBox(opc.Check1);
        ClickBox(opc.Check2);
        dialogs_test::LeftClick(opc.Label1, {20, 7});
    });
    EXPECT_EQ(module1().somligado, !GetParam().som);
    EXPECT_EQ(module1().buscaauto, !GetParam().busca);
}

INSTANTIATE_TEST_SUITE_P(Start, FrmOpcTest,
                         ::testing::Values(Options{true, false}, Options{false, true}, Options{true, true},
                                           Options{false, false}),
                         [](const auto& info) { return CaseName(info.param); });

// Built with a parent 800 by 600 at 100,50, so the expected position follows from centring on that
// parent, with integer division.
TEST(FrmOpc, Layout) {
    QWidget table(nullptr, Qt::FramelessWindowHint);
    table.setGeometry(100, 50, 800, 600);
    FrmOpc opc(&table);
    EXPECT_EQ(opc.size(), QSize(256, 139));
    EXPECT_EQ(opc.pos(), QPoint(100 + (800 - 256) / 2, 50 + (600 - 139) / 2));  // 272, 280.5 -> 280
    EXPECT_EQ(opc.Check1->geometry(), QRect(12, 41, 187, 19));
    EXPECT_EQ(opc.Check2->geometry(), QRect(12, 64, 191, 24));
    EXPECT_EQ(opc.Check1->text(), "Tocar Som");
    EXPECT_EQ(opc.Check2->text(), "Ativar busca automatica de cartas");
    EXPECT_EQ(opc.Check1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(opc.Label1->geometry(), QRect(192, 110, 48, 14));
}

}  // namespace
