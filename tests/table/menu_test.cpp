// The table's shell: sorting, the menu zones, the card-back keys and the
// controls held off while a move runs.
#include "common/shown_boxes.h"
#include "game/card_pictures.h"
#include "game/dialogs/frm_opc.h"
#include "game/dialogs/frm_tipos.h"
#include "game/hot_zone.h"
#include "game/support/config.h"
#include "platform/shell.h"
#include "platform/timing.h"
#include "platform/twips.h"
#include "table_fixture.h"
#include "table_invariants.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include <string>
#include <vector>

namespace zembo::testing {
namespace {

// Drives the table form through its menu zones, keys and sort button, and checks what each does to
// the shared table state, the card pictures and the stored options. MenuTest passes every modal
// window the fixture intercepts to onDialog, so a test sets onDialog before a click to act inside
// that window, and press sends key presses straight to the form. The parameterised suites reuse
// MenuTest for card-back key wrapping and for the new-game question. ModalLoopWatch catches a
// dialog that runs its own loop instead of going through the fixture. The death test checks that
// the exit zone stores the options before the process ends.
class MenuTest : public TableTest {
protected:
    // An empty onDialog leaves the intercepted window to the fixture untouched.
    void onModal(QDialog& d) override {
        if (onDialog) onDialog(d);
    }
    // sendEvent delivers synchronously, so the form has handled the key by the time press returns.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(form.get(), &e);
    }
    // It stays set for every later window until a test replaces it, so each test sets it just
    // before the click that opens a window.
    std::function<void(QDialog&)> onDialog;
};

// Each click switches the order: first by suit then value, then by value then suit, then back.
// Traced: suit 1 holds 2 and 9, suit 2 holds 13, and suit 3 holds 4 and 9, which gives the first
// expected hand.
TEST_F(MenuTest, SortAlternatesBySuitAndByValue) {
    const Cards jog{{9, 3}, {2, 1}, {9, 1}, {13, 2}, {4, 3}};
    dealWith(jog, {{2, 4}, {3, 4}, {4, 4}, {5, 4}}, {});
    form->ImgOrdenar()->click();
    EXPECT_EQ(hand(true), (Cards{{2, 1}, {9, 1}, {13, 2}, {4, 3}, {9, 3}}));
    form->ImgOrdenar()->click();
    EXPECT_EQ(hand(true), (Cards{{2, 1}, {4, 3}, {9, 1}, {9, 3}, {13, 2}}));  // equal values keep suit order
    form->ImgOrdenar()->click();
    EXPECT_EQ(hand(true), (Cards{{2, 1}, {9, 1}, {13, 2}, {4, 3}, {9, 3}}));
    // The boxes' pictures must follow the new order, not only the state.
    for (int i = 1; i <= 5; ++i) {
        const Carta c = s().jog(i);
        EXPECT_EQ(form->cj(i)->picture(), FacePicture(c.valor, c.naipe)) << i;
    }
}

// One card-back key press: the design held before it, the key sent, and the design expected after
// it.
struct KeyCase {
    int start;
    int key;
    int expected;
};

// Lets gtest name a failing case by its key and designs instead of printing raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << (c.key == Qt::Key_F7 ? "F7" : c.key == Qt::Key_F8 ? "F8" : "another key") << " from design " << c.start
        << " to " << c.expected;
}

class CardBackKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

// F8 steps forward and F7 steps back through designs 1 to 8, wrapping at each end, so design 8
// with F8 gives 1. Every computer card and every stock card must then show the new back.
TEST_P(CardBackKeys, StepThroughTheEightDesignsAndRedraw) {
    form->Activate();
    module1().tipot = GetParam().start;
    press(GetParam().key, Qt::ShiftModifier);  // modifiers are not looked at
    EXPECT_EQ(module1().tipot, GetParam().expected);
    for (int i = 1; i <= s().qtdmac; ++i) EXPECT_EQ(form->cm(i)->picture(), BackPicture(GetParam().expected));
    for (int i = 1; i <= s().qtdbar; ++i) EXPECT_EQ(form->cb(i)->picture(), BackPicture(GetParam().expected));
}

// Covers both wraps and one plain step each way from the middle; the name generator yields names
// such as F8From8To1.
INSTANTIATE_TEST_SUITE_P(Wrap, CardBackKeys,
                         ::testing::Values(KeyCase{8, Qt::Key_F8, 1}, KeyCase{1, Qt::Key_F7, 8},
                                           KeyCase{5, Qt::Key_F8, 6}, KeyCase{5, Qt::Key_F7, 4}),
                         [](const auto& info) {
                             return std::string(info.param.key == Qt::Key_F7 ? "F7" : "F8") + "From" +
                                    std::to_string(info.param.start) + "To" + std::to_string(info.param.expected);
                         });

// Eight F8 presses pass through every design once and return to the start; F5 shows that a key
// other than F7 or F8 leaves the design alone.
TEST_F(MenuTest, EightPressesComeBackToTheStart) {
    form->Activate();
    const int start = module1().tipot;
    for (int i = 0; i < 8; ++i) press(Qt::Key_F8);
    EXPECT_EQ(module1().tipot, start);
    press(Qt::Key_F5);
    EXPECT_EQ(module1().tipot, start);
}

// Scores before the click, whether a question is expected, and its exact text.
struct NewGameCase {
    int placarjog, placarmac;
    bool asks;
    const char* text;
};

void PrintTo(const NewGameCase& c, std::ostream* os) {
    *os << "player " << c.placarjog << " to computer " << c.placarmac << (c.asks ? ", asks first" : ", no question");
}

class NewGame : public MenuTest, public ::testing::WithParamInterface<NewGameCase> {};

// The first click is answered Cancel. When a question is expected, Cancel must leave the scores,
// the points and the deck order as they were and deal nothing, and a second click answered Ok must
// then reset everything and deal once.
TEST_P(NewGame, AsksOnlyWhenHandsWereWonAndCancelKeepsTheGame) {
    const NewGameCase& c = GetParam();
    form->Activate();
    s().placarjog = c.placarjog;
    s().placarmac = c.placarmac;
    s().pontosjog = 7;
    // Copied so the test can show that a Cancel did not reshuffle.
    const auto order = s().ordembaralho;
    int deals = 0;
    // Counts deals instead of dealing.
    form->setDealHook([&](TableState&) { ++deals; });
    msgAnswer = plat::MsgAnswer::Cancel;
    form->ImgBTClick(1);
    ASSERT_EQ(zembo::testing::ShownBoxes().size(), c.asks ? 1u : 0u);
    if (c.asks) {
        const plat::MsgBoxRequest& r = zembo::testing::ShownBoxes()[0].request;
        EXPECT_EQ(r.text, QString(c.text));
        EXPECT_EQ(r.title, "Reiniciar o Jogo");
        EXPECT_EQ(r.buttons, plat::MsgButtons::OkCancel);
        EXPECT_EQ(r.icon, plat::MsgIcon::None);
        EXPECT_EQ(r.defaultButton, 1);  // Cancel
        EXPECT_EQ(deals, 0);
        EXPECT_EQ(s().placarjog, c.placarjog);
        EXPECT_EQ(s().pontosjog, 7);
        EXPECT_EQ(s().ordembaralho, order);
        msgAnswer = plat::MsgAnswer::Ok;
        form->ImgBTClick(1);
    }
    // Reached with exactly one deal, either straight away when nothing is asked or after the Ok
    // click.
    EXPECT_EQ(deals, 1) << "a new hand was dealt";
    EXPECT_EQ(s().placarjog, 0);
    EXPECT_EQ(s().placarmac, 0);
    EXPECT_EQ(s().pontosjog, 0);
    EXPECT_EQ(form->LbPlacarJ()->text(), "0");
}

// With no score there is no question; a computer-only score gives the text without a score line;
// scores on both sides give the text with the current score.
INSTANTIATE_TEST_SUITE_P(
    Scores, NewGame,
    ::testing::Values(NewGameCase{0, 0, false, ""},
                      NewGameCase{0, 2, true, "O jogo atual será finalizado, e o Placar será zerado.\r\r"},
                      NewGameCase{1, 3, true,
                                  "O jogo atual será finalizado, e o Placar será zerado.\r\rPlacar Atual:     "
                                  "Jogador: 1             Computador: 3"}),
    [](const auto& info) {
        return "Player" + std::to_string(info.param.placarjog) + "_Computer" + std::to_string(info.param.placarmac);
    });

// Whether the zone draws a highlight: anything painted over a clear image.
bool Highlighted(HotZone* zone) {
    // Premultiplied ARGB keeps alpha, so any pixel the zone paints over the transparent fill shows
    // a non-zero alpha.
    QImage painted(zone->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    zone->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (qAlpha(painted.pixel(x, y)) != 0) return true;
    return false;
}

// Hovering a zone highlights it and clears the zone highlighted before it. PremoverBT(0), the
// background, clears all six large zones, and moving from zone 4 to zone 8 clears zone 4 as well.
TEST_F(MenuTest, HoverHighlightsOneZoneAndTheBackgroundClearsIt) {
    form->Activate();
    emit form->ImgBT(3)->mouseMoved(Qt::NoButton);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(Highlighted(form->ImgBT(k)), k == 3) << k;
    emit form->ImgBT(5)->mouseMoved(Qt::NoButton);
    EXPECT_FALSE(Highlighted(form->ImgBT(3)));
    EXPECT_TRUE(Highlighted(form->ImgBT(5)));
    form->PremoverBT(0);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(Highlighted(form->ImgBT(k))) << k;
    emit form->ImgBT(4)->mouseMoved(Qt::NoButton);
    emit form->ImgBT(8)->mouseMoved(Qt::NoButton);  // the small zones clear it too
    EXPECT_FALSE(Highlighted(form->ImgBT(4)));
}

// Opening and closing the options window without a change keeps both flags. Each checkbox click
// then changes the shared options at once, and QueryUnload stores them together with a design set
// directly, so LerConfiguracao reads the same values back after a reset.
TEST_F(MenuTest, OptionsWindowChangesTheOptionsAtOnceAndTheyAreStoredAtClose) {
    form->Activate();
    const Module1 before = module1();
    onDialog = [](QDialog&) {};  // opened and closed
    form->ImgBTClick(2);
    EXPECT_EQ(module1().somligado, before.somligado);
    EXPECT_EQ(module1().buscaauto, before.buscaauto);

    // The dialog exists only inside this callback, so every check on it is made here.
    onDialog = [](QDialog& d) {
        auto* opc = dynamic_cast<FrmOpc*>(&d);
        ASSERT_NE(opc, nullptr);
        opc->Check1->click();
        EXPECT_FALSE(module1().somligado);  // at once, before the window closes
        opc->Check2->click();
        EXPECT_TRUE(module1().buscaauto);
    };
    form->ImgBTClick(2);
    module1().tipot = 3;
    form->QueryUnload();
    // Resetting to defaults means the values read back can only come from the stored
    // configuration.
    module1() = Module1{};
    LerConfiguracao();
    EXPECT_FALSE(module1().somligado);
    EXPECT_TRUE(module1().buscaauto);
    EXPECT_EQ(module1().tipot, 3);
}

// Closing the chooser without a choice keeps design 5 and records no animation wait, which is how
// a redraw would show. Choosing design 2 redraws every computer card and every stock card.
TEST_F(MenuTest, CardBackChooserRedrawsOnlyForAnotherDesign) {
    form->Activate();
    // The fixture starts on design 5; the shadow check below only means something because the held
    // design is not 1.
    ASSERT_EQ(module1().tipot, 5);
    onDialog = [](QDialog& d) {
        auto* tipos = dynamic_cast<frmtipos*>(&d);
        ASSERT_NE(tipos, nullptr);
        // Around design 1 whatever the back.
        EXPECT_EQ(tipos->sombra->pos(), QPoint(plat::Px(kSombraStart.left), plat::Px(kSombraStart.top)));
    };
    int redraws = 0;
    // Only Animation records are counted; sleeps and pauses are ignored.
    plat::SetWaitRecorder([&](const plat::WaitRecord& w) { redraws += w.kind == plat::WaitRecord::Kind::Animation; });
    form->ImgBTClick(4);  // closed without a choice, as with Esc
    plat::SetWaitRecorder({});
    EXPECT_EQ(module1().tipot, 5);
    EXPECT_EQ(redraws, 0) << "the same design is not drawn again";
    EXPECT_EQ(form->cm(1)->picture(), BackPicture(5));

    // TipoClick(2) acts as the player picking design 2 inside the chooser.
    onDialog = [](QDialog& d) { dynamic_cast<frmtipos&>(d).TipoClick(2); };
    form->ImgBTClick(4);
    EXPECT_EQ(module1().tipot, 2);
    for (int i = 1; i <= s().qtdmac; ++i) EXPECT_EQ(form->cm(i)->picture(), BackPicture(2));
    for (int i = 1; i <= s().qtdbar; ++i) EXPECT_EQ(form->cb(i)->picture(), BackPicture(2));
}

// The hook records what would be opened and reports success, so nothing is launched.
TEST_F(MenuTest, HelpOpensThePageBesideTheProgram) {
    QString opened;
    plat::SetShellOpenHook([&](const QString& what) {
        opened = what;
        return true;
    });
    form->ImgBTClick(5);
    plat::SetShellOpenHook({});
    EXPECT_TRUE(opened.endsWith("/zembo.html")) << opened.toStdString();
}

// During a draw by choice the hand stays enabled and the player answers:
// only the move's own guard keeps a card, the stock, the led card and the
// sort button from acting in the middle of it. Keys and menu zones that change
// the table wait for the move's end.
TEST_F(MenuTest, ControlsAreHeldOffWhileAMoveRunsAndTheMenuWaitsForItsEnd) {
    // Because the computer won the previous hand it leads at the deal, and vez is 2, so the player
    // must answer.
    s().vencedormao = kComputador;
    const Cards jog{{2, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{13, 1}, {2, 3}, {3, 3}, {4, 4}};  // leads the ace of hearts
    dealWith(jog, mac, Rest({jog, mac}, 40));
    ASSERT_EQ(s().vez, 2);
    ASSERT_TRUE(form->cj(1)->isEnabled());
    const int tipot = module1().tipot;
    // The design F8 will move to: 5 gives 6, and 8 wraps to 1.
    const QImage newBack = BackPicture(tipot % 8 + 1);

    // What happens after the draw, as it happens: each window, with the
    // player's card count and the back on the table then, and the new deal.
    std::vector<std::string> events;
    const Cards newJog{{9, 2}, {10, 2}, {11, 2}, {12, 2}};
    const Cards newMac{{9, 3}, {10, 3}, {11, 3}, {12, 3}};
    // Replaces the shuffle with a known hand, so that the deal can be placed in order against the
    // windows.
    form->setDealHook([&](TableState& t) {
        events.push_back("deal");
        Place(t, newJog, newMac, Rest({newJog, newMac}, 40));
    });

    // The hook runs while events are processed; fired keeps it to one burst, the first time a move
    // is running.
    bool fired = false;
    setEventHook([&] {
        if (fired || !form->moveRunning()) return;
        fired = true;
        form->cj(1)->click();  // the 2 of hearts answers the ace: a legal card, but not now
        form->cb(39)->click();
        form->ImGPegar()->click();
        form->lance1()->click();
        form->ImgOrdenar()->click();
        press(Qt::Key_F8);
        EXPECT_EQ(module1().tipot, tipot % 8 + 1) << "the key counts at once";
        form->ImgBTClick(4);  // card backs
        form->ImgBTClick(2);  // options
        form->ImgBTClick(1);  // new game
        EXPECT_TRUE(modals.empty()) << "no window opens in the middle of a move";
    });
    // Every window must open only after the move has ended. It records the player's card count at
    // that moment, 5 after the draw, and which back the stock shows.
    onDialog = [&](QDialog& d) {
        EXPECT_FALSE(form->moveRunning());
        events.push_back(std::string(d.metaObject()->className()) + " at " + std::to_string(s().qtdjog) + " cards, " +
                         (form->cb(1)->picture() == newBack ? "new back" : "old back"));
    };
    // Drawing stock card 40 by choice starts the move during which the hook fires.
    form->cb(40)->click();
    setEventHook({});
    // Without this, the held-off checks might never have run and the test would prove nothing.
    ASSERT_TRUE(fired);

    // The draw alone happened; then, in the order asked: the new back, the
    // two windows, the new game.
    EXPECT_EQ(events, (std::vector<std::string>{"zembo::frmtipos at 5 cards, new back",
                                                "zembo::FrmOpc at 5 cards, new back", "deal"}));
    EXPECT_EQ(hand(true), newJog) << "the new hand is on the table";
    EXPECT_TRUE(TableAtRest(*form));  // every face-down card shows the new back
}

// With no move running, a new game deals at once and each zone's window opens in turn, and the
// fixture records the windows in that order.
TEST_F(MenuTest, TheMenuActsAtOnceAtRest) {
    form->Activate();
    int deals = 0;
    form->setDealHook([&](TableState&) { ++deals; });
    form->ImgBTClick(1);
    EXPECT_EQ(deals, 1);
    form->ImgBTClick(2);
    form->ImgBTClick(4);
    EXPECT_EQ(modals, (std::vector<QString>{"zembo::FrmOpc", "zembo::frmtipos"}));
}

// Zone 7 only minimises the window: the deck order and the four-card hand stay as they were.
TEST_F(MenuTest, MinimiseZoneMinimisesTheTableAndKeepsTheGame) {
    form->Activate();
    const auto order = s().ordembaralho;
    form->ImgBTClick(7);
    EXPECT_TRUE(form->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(s().ordembaralho, order);
    EXPECT_EQ(s().qtdjog, 4);
}

// Closes a window that runs a modal loop of its own once the loop has
// started, and notes which one it was. Nothing is left pending once it goes.
class ModalLoopWatch : public QObject {
public:
    // A zero-delay singleShot fires on the next pass of whatever event loop is spinning. A
    // dialog's own exec loop spins, so the watch finds that dialog and rejects it, which ends the
    // loop. Because the timer's context is this, the timer does not outlive the watch.
    ModalLoopWatch() {
        QTimer::singleShot(0, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (d && d->isVisible()) {
                    shown = d->metaObject()->className();
                    // True only when this dialog is the application's active modal widget.
                    modal = QApplication::activeModalWidget() == d;
                    d->reject();
                }
            }
        });
    }
    QString shown;
    bool modal = false;
};

// With the fixture's modal hook in place, the about window goes through the helper and is listed
// in modals, and watch.shown stays empty because no dialog spins a loop of its own.
TEST_F(MenuTest, AboutZoneOpensTheAboutWindowThroughTheModalHelper) {
    form->Activate();
    ModalLoopWatch watch;  // a window run past the helper fails the test instead of hanging it
    form->ImgBTClick(8);
    EXPECT_EQ(modals, std::vector<QString>{"zembo::FrmSobre"});
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.toStdString() << " ran its own modal loop";
}

TEST_F(MenuTest, AboutZoneShowsTheAboutWindowModallyToThePlayer) {
    form->Activate();
    // With the hook cleared the form shows the window itself. The watch sees it, confirms it is
    // modal and rejects it, and the fixture records nothing.
    SetModalHook({});  // the game's own way of showing a window
    ModalLoopWatch watch;
    form->ImgBTClick(8);
    EXPECT_EQ(watch.shown, "zembo::FrmSobre");
    EXPECT_TRUE(watch.modal);
    EXPECT_TRUE(modals.empty());
}

using MenuDeathTest = MenuTest;

// EXPECT_EXIT runs the click in a child process that must exit with code 1. The parent then reads
// the configuration, so the options the child stored must be readable from this process.
TEST_F(MenuDeathTest, ExitZoneStoresTheOptionsAndEndsWithCodeOne) {
    form->Activate();
    module1().tipot = 3;
    module1().buscaauto = true;
    EXPECT_EXIT(form->ImgBTClick(6), ::testing::ExitedWithCode(1), "");
    module1() = Module1{};
    LerConfiguracao();
    EXPECT_EQ(module1().tipot, 3);
    EXPECT_TRUE(module1().buscaauto);
}

}  // namespace
}  // namespace zembo::testing
