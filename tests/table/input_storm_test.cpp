// Input storms: whole games through the table's own handlers while random
// clicks on every box and control, card-back keys and every menu zone but
// closing, exit and minimise (the about window included) arrive from
// inside the event processing of every move (the deal, a new game, the
// computer's lead and answer, a card-back redraw, a draw, a take), as an
// impatient player's would. After every event the deck is checked; between
// the player's actions the whole table is. A failure names its seed; rerun
// it alone with --gtest_filter='*InputStorm*Seed<n>'.
#include "game/deal.h"
#include "game/dialogs/frm_opc.h"
#include "game/dialogs/frm_tipos.h"
#include "game/hot_zone.h"
#include "update/frm_sobre.h"
#include "platform/shell.h"
#include "platform/timing.h"
#include "table_fixture.h"
#include "table_invariants.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <array>
#include <random>
#include <set>
#include <string>

namespace zembo::testing {
namespace {

constexpr int kHandsPerSeed = 40;
constexpr int kActionsPerHand = 400;  // far more than any hand needs
constexpr long kCalmAfterPasses = 2000;  // a move that long without a card moving gets no more input

// The kinds of random input, as the storm counts them.
enum Input { HandCard, Stock, Control, CardBackKey, MenuZone, Quiet, kInputKinds };
constexpr const char* kInputNames[kInputKinds] = {
    "a click on a hand card", "a click on the stock", "a click on the draw button, the led card or the sort button",
    "a card-back key", "a menu zone", "nothing"};

// A click as the window system delivers it: press and release in the middle.
void Click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Everything of the game that input could change: the cards and where they
// are, whose turn it is, the counts.
std::vector<int> GameOf(const TableState& t) {
    std::vector<int> g{t.qtdjog, t.qtdmac, t.qtdbar, t.qtdjogadas, t.vez, t.valorlance, t.naipelance,
                       t.placarjog, t.placarmac, t.pontosjog, t.pontosmac};
    for (int i = 1; i <= kMaxHand; ++i) g.insert(g.end(), {t.valorjog[i], t.naipejog[i], t.valormac[i], t.naipemac[i]});
    for (int i = 1; i <= kStockAfterDeal; ++i) g.insert(g.end(), {t.valorbar[i], t.naipebar[i]});
    return g;
}

class InputStorm : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rng_.seed(static_cast<std::uint32_t>(GetParam()));
        inputAnswer = "Tester";
        plat::SetMsgBoxScript([this](const plat::MsgBoxRequest&) {
            return rng_() % 3 == 0 ? plat::MsgAnswer::Cancel : plat::MsgAnswer::Ok;
        });
        plat::SetShellOpenHook([](const QString&) { return true; });
        for (int k = 1; k <= 8; ++k) backs_.insert(BackPicture(k).cacheKey());
        // Deals follow the seed, not the clock, so a seed replays its games.
        form->setDealHook([this](TableState& t) {
            ++deals_;
            EmbaralharCom(t, [this] { return std::uniform_real_distribution<double>(0, 1)(rng_); });
        });
        setEventHook([this] { duringEvents(); });
        countClicksThatReachTheTable();
    }
    void TearDown() override {
        plat::SetShellOpenHook({});
        TableTest::TearDown();
    }

    void onModal(QDialog& d) override {
        if (auto* opc = dynamic_cast<FrmOpc*>(&d)) {
            if (rng_() % 2) opc->Check2->click();  // automatic drawing on or off
        } else if (auto* tipos = dynamic_cast<frmtipos*>(&d)) {
            if (rng_() % 2) tipos->TipoClick(1 + static_cast<int>(rng_() % 8));
        } else if (dynamic_cast<FrmSobre*>(&d)) {
            ++aboutOpened_;  // opened and closed at once: it changes nothing of the game
        }
    }

    // Runs inside every pass of event processing, mid-move or at rest.
    void duringEvents() {
        if (inHook_ || !failure_.empty()) return;
        inHook_ = true;
        // Before the first deal the table holds no cards.
        if (deals_ > 0)
            if (auto cards = CardsAccounted(s()); !cards) fail(std::string("mid-move: ") + cards.message());
        const PictureBox* led = form->lance1();
        if (!led->isHidden() && !led->picture().isNull() && backs_.count(led->picture().cacheKey()))
            fail("a card back shows as the led card");
        // Card-back requests made during a redraw queue another one; the
        // storm lets such a chain end rather than keep it going for ever.
        if (passesWithoutACardMoving() < kCalmAfterPasses && rng_() % 6 == 0) fireRandomInput();
        inHook_ = false;
    }

    // Input in the middle of a move changes nothing of the game: it is
    // ignored, or it waits for the move to end.
    void fireRandomInput() {
        ++fired_;
        const bool midMove = form->moveRunning();
        const std::vector<int> before = GameOf(s());
        const long reachedBefore = reached_;
        const int tipot = module1().tipot;
        const Input input = deliverRandomInput();
        if (midMove && GameOf(s()) != before)
            fail(std::string(kInputNames[input]) + " in the middle of a move changed the game");
        // A click reached the control the table listens to; a key changed the design at once.
        const bool reached = reached_ != reachedBefore || module1().tipot != tipot;
        if (midMove && reached) ++reachedMidMove_[input];
    }

    Input deliverRandomInput() {
        // Only what a player could see takes a click (the table itself is not shown here).
        auto clickIfVisible = [](QWidget* w) {
            if (w && !w->isHidden()) Click(w);
        };
        switch (rng_() % 10) {
            case 0:
            case 1: clickIfVisible(form->cj(1 + static_cast<int>(rng_() % 35))); return HandCard;
            case 2: clickIfVisible(form->cb(1 + static_cast<int>(rng_() % 40))); return Stock;
            case 3: {
                QWidget* controls[] = {form->ImGPegar(), form->lance1(), form->ImgOrdenar()};
                clickIfVisible(controls[rng_() % 3]);
                return Control;
            }
            case 4:
            case 5: {
                QKeyEvent key(QEvent::KeyPress, rng_() % 2 ? Qt::Key_F7 : Qt::Key_F8, Qt::NoModifier);
                QCoreApplication::sendEvent(form.get(), &key);
                return CardBackKey;
            }
            case 6: {
                // Options, hall of fame, card backs, help, about; a new game now and then.
                static constexpr int kZones[] = {2, 3, 4, 5, 8, 2, 4, 1};
                const int zone = kZones[rng_() % (rng_() % 20 == 0 ? 8 : 7)];
                Click(form->ImgBT(zone));
                return MenuZone;
            }
            default: return Quiet;  // a quiet pass
        }
    }

    // Counts every click that reaches a control of the table.
    void countClicksThatReachTheTable() {
        auto count = [this] { ++reached_; };
        for (int i = 1; i <= kMaxHand; ++i) QObject::connect(form->cj(i), &PictureBox::clicked, count);
        for (int i = 1; i <= kStockAfterDeal; ++i) QObject::connect(form->cb(i), &PictureBox::clicked, count);
        for (PictureBox* b : {form->ImGPegar(), form->lance1(), form->ImgOrdenar()})
            QObject::connect(b, &PictureBox::clicked, count);
        for (int z = 0; z < 9; ++z) QObject::connect(form->ImgBT(z), &HotZone::clicked, count);
    }

    void fail(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }

    // One of the player's own actions, at rest, as a player would choose it.
    void playerActs() {
        const TableState& t = s();
        auto holds = [&] {
            for (int i = 1; i <= t.qtdjog; ++i)
                if (t.naipejog[i] == t.naipelance) return true;
            return false;
        };
        const int r = static_cast<int>(rng_() % 16);
        if (r == 0) {
            plat::DoEvents();  // nothing but the events: the storm may strike at rest
        } else if (r == 1) {
            form->ImgOrdenar()->click();
        } else if (t.vez == 1) {
            form->cj(1 + static_cast<int>(rng_() % t.qtdjog))->click();
        } else if (holds() && rng_() % 6 != 0) {
            std::vector<int> suit;
            for (int i = 1; i <= t.qtdjog; ++i)
                if (t.naipejog[i] == t.naipelance) suit.push_back(i);
            form->cj(suit[rng_() % suit.size()])->click();
        } else if (t.qtdbar > 0) {
            if (rng_() % 2) form->ImGPegar()->click();
            else form->cb(1 + static_cast<int>(rng_() % t.qtdbar))->click();
        } else {
            form->lance1()->click();
        }
    }

    std::mt19937 rng_;
    std::set<qint64> backs_;
    std::string failure_;
    bool inHook_ = false;
    int deals_ = 0;
    long fired_ = 0;
    long reached_ = 0;
    std::array<long, kInputKinds> reachedMidMove_{};
    int aboutOpened_ = 0;
};

TEST_P(InputStorm, EveryHandKeepsItsFortyEightCardsAndEnds) {
    const int seed = GetParam();
    module1().buscaauto = seed % 2 == 0;
    form->Activate();
    int handsDone = 0;
    int lastDeals = deals_;
    int actionsThisHand = 0;
    while (handsDone < kHandsPerSeed && failure_.empty()) {
        ASSERT_TRUE(TableAtRest(*form)) << "seed " << seed << " after " << fired_ << " random events";
        playerActs();
        modals.clear();
        if (deals_ != lastDeals) {
            handsDone += deals_ - lastDeals;
            lastDeals = deals_;
            actionsThisHand = 0;
        } else {
            ASSERT_LT(++actionsThisHand, kActionsPerHand) << "seed " << seed << ": a hand does not come to its end";
        }
    }
    ASSERT_TRUE(failure_.empty()) << "seed " << seed << ": " << failure_;
    EXPECT_TRUE(TableAtRest(*form)) << "seed " << seed;
    EXPECT_GT(fired_, 1000) << "the storm hardly blew";
    // Every kind of input reached the table in the middle of moves, so the
    // check that it changed nothing had something to see.
    for (int k = 0; k < Quiet; ++k)
        EXPECT_GT(reachedMidMove_[k], 0) << "seed " << seed << ": " << kInputNames[k] << " never reached a move";
    EXPECT_GT(aboutOpened_, 0) << "seed " << seed << ": the about window never opened";
}

INSTANTIATE_TEST_SUITE_P(Seeds, InputStorm, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace zembo::testing
