// Every option the player changes is stored at once, whatever the table is
// doing: the session may end the program without the table's close (the X
// server going away cannot be caught).
#include "game/dialogs/frm_opc.h"
#include "game/dialogs/frm_tipos.h"
#include "game/support/config.h"
#include "game/support/registro.h"
#include "platform/timing.h"
#include "table_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <functional>

namespace zembo::testing {
namespace {

// "Busca Tipot Som" as stored now (what the next start would load).
QString StoredOptions() {
    const QString key = ChaveOpcoes();
    return GetValorReg(plat::reg::Root::CurrentUser, key, "Busca", "-") + " " +
           GetValorReg(plat::reg::Root::CurrentUser, key, "Tipot", "-") + " " +
           GetValorReg(plat::reg::Root::CurrentUser, key, "Som", "-");
}

struct ChangeCase {
    const char* label;
    std::function<void(Form1&, std::function<void(QDialog&)>&)> change;
    const char* stored;  // from the defaults 0 5 1
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }

void Press(Form1& form, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &e);
}

class OptionChange : public TableTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void onModal(QDialog& d) override {
        if (onDialog) onDialog(d);
    }
    std::function<void(QDialog&)> onDialog;
};

TEST_P(OptionChange, IsStoredAtOnce) {
    form->Activate();
    ASSERT_EQ(StoredOptions(), "- - -");  // nothing stored before
    GetParam().change(*form, onDialog);
    EXPECT_EQ(StoredOptions(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OptionChange,
    ::testing::Values(
        ChangeCase{"F7", [](Form1& f, auto&) { Press(f, Qt::Key_F7); }, "0 4 1"},
        ChangeCase{"F8_twice",
                   [](Form1& f, auto&) {
                       Press(f, Qt::Key_F8);
                       Press(f, Qt::Key_F8);
                   },
                   "0 7 1"},
        ChangeCase{"sound_box",
                   [](Form1& f, auto& onDialog) {
                       onDialog = [](QDialog& d) { dynamic_cast<FrmOpc&>(d).Check1->click(); };
                       f.ImgBTClick(2);
                   },
                   "0 5 0"},
        ChangeCase{"drawing_box",
                   [](Form1& f, auto& onDialog) {
                       onDialog = [](QDialog& d) {
                           dynamic_cast<FrmOpc&>(d).Check2->click();
                           EXPECT_EQ(StoredOptions(), "1 5 1") << "stored before the window closes";
                       };
                       f.ImgBTClick(2);
                   },
                   "1 5 1"},
        ChangeCase{"card_back_window",
                   [](Form1& f, auto& onDialog) {
                       onDialog = [](QDialog& d) { dynamic_cast<frmtipos&>(d).TipoClick(2); };
                       f.ImgBTClick(4);
                   },
                   "0 2 1"}),
    [](const auto& info) { return std::string(info.param.label); });

// F8 pressed while the computer's cards move is counted and stored at once,
// before the move ends.
TEST_F(TableTest, CardBackKeyDuringAMoveIsStoredAtOnce) {
    form->Activate();
    QString storedInside;
    bool pressed = false;
    setEventHook([&] {
        if (pressed || !form->moveRunning()) return;
        pressed = true;
        Press(*form, Qt::Key_F8);
        storedInside = StoredOptions();
    });
    form->cjClick(1);  // the player leads; the computer answers
    setEventHook({});
    ASSERT_TRUE(pressed);
    EXPECT_EQ(storedInside, "0 6 1");
    EXPECT_EQ(StoredOptions(), "0 6 1");
}

// Choosing in the card-back window the design already shown stores nothing.
TEST_F(TableTest, SameCardBackChosenAgainStoresNothing) {
    form->Activate();
    SetModalHook([](QDialog& d) {
        dynamic_cast<frmtipos&>(d).TipoClick(5);
        return 1;
    });
    form->ImgBTClick(4);
    EXPECT_EQ(StoredOptions(), "- - -");
}

}  // namespace
}  // namespace zembo::testing
