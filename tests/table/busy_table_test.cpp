// Input that arrives while the table is busy, fired from inside the event
// processing of the move itself, as an impatient player's clicks would be.
#include "common/shown_boxes.h"
#include "game/hot_zone.h"
#include "platform/timing.h"
#include "table_fixture.h"
#include "table_invariants.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <functional>

namespace zembo::testing {
namespace {

// Counts deals through the deal hook and injects clicks or keys from inside event processing,
// while a move is still running.
class BusyTableTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        form->setDealHook([this](TableState&) { ++deals; });
    }

    // From now on, every pass of event processing for which when() holds
    // runs input(), up to `times` passes.
    void fireDuringEvents(std::function<bool()> when, std::function<void()> input, int times = 1000) {
        // input() processes events itself, which would run the hook again; firing_ blocks that
        // re-entry. fired counts injections up to times.
        setEventHook([this, when, input, times]() mutable {
            if (firing_ || fired >= times || !when()) return;
            firing_ = true;
            ++fired;
            input();
            firing_ = false;
        });
    }
    // An empty hook stops further injections.
    void stopFiring() { setEventHook({}); }

    void press(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &e);
    }
    void clickEveryControl() {
        // Every player box 1 to 35, the stock's top and bottom boxes, the draw button, the lead
        // place and the sort button.
        for (int i = 1; i <= 35; ++i) form->cj(i)->click();
        form->cb(40)->click();
        form->cb(1)->click();
        form->ImGPegar()->click();
        form->lance1()->click();
        form->ImgOrdenar()->click();
    }
    // While the stock is being laid, its first box already shows but box 40 doesn't yet.
    bool stockBeingLaid() const { return !form->cb(1)->isHidden() && form->cb(40)->isHidden(); }

    int deals = 0;
    int fired = 0;

private:
    bool firing_ = false;
};

TEST_F(BusyTableTest, ClicksWhileTheFirstHandIsDealtDoNothing) {
    fireDuringEvents([this] { return stockBeingLaid(); }, [this] { clickEveryControl(); });
    form->Activate();
    // More than ten injections must have landed during the deal, yet still one deal, no boxes or
    // modals, no score and nothing played.
    ASSERT_GT(fired, 10);
    EXPECT_EQ(deals, 1);
    EXPECT_TRUE(zembo::testing::ShownBoxes().empty());
    EXPECT_TRUE(modals.empty()) << "a hand ended at once";
    EXPECT_EQ(s().placarjog + s().placarmac, 0);
    EXPECT_EQ(s().vez, 1);
    EXPECT_EQ(s().qtdjogadas, 0) << "a card was played before the first lead";
    EXPECT_TRUE(form->Label1()->isHidden());
    EXPECT_TRUE(TableAtRest(*form));
}

TEST_F(BusyTableTest, CardBackKeysDuringTheDealShowTheirDesignOnceTheCardsAreStill) {
    const int start = module1().tipot;
    fireDuringEvents([this] { return stockBeingLaid(); }, [this] { press(Qt::Key_F8); }, 3);
    form->Activate();
    ASSERT_EQ(fired, 3);
    // tipot cycles through 1..8. For example, start 7 plus three presses gives (6 + 3) % 8 + 1 =
    // 2.
    EXPECT_EQ(module1().tipot, (start - 1 + 3) % 8 + 1);
    EXPECT_TRUE(TableAtRest(*form));  // every back on the table is the new one
}

TEST_F(BusyTableTest, AStockClickDuringACardBackRedrawDrawsNothing) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{13, 1}, {2, 3}, {3, 3}, {4, 4}};
    // vencedormao set to the computer means the computer leads, so after the deal it is the
    // player's turn to answer.
    dealWith(jog, mac, Rest({jog, mac}, 40));
    ASSERT_EQ(s().vez, 2);
    int passes = 0;
    // Fires once, on the fifth event pass of the card-back redraw. The stock and draw clicks must
    // draw nothing.
    fireDuringEvents([&] { return ++passes == 5; }, [this] {
        form->cb(40)->click();
        form->ImGPegar()->click();
    });
    press(Qt::Key_F8);
    ASSERT_EQ(fired, 1);
    EXPECT_EQ(s().qtdjog, 4);
    EXPECT_EQ(s().qtdbar, 40);
    EXPECT_TRUE(TableAtRest(*form));
}

TEST_F(BusyTableTest, ClicksDuringANewGameLedByTheComputerChangeNothing) {
    form->Activate();
    s().vencedormao = kComputador;
    fireDuringEvents([] { return true; }, [this] { clickEveryControl(); });
    form->ImgBTClick(1);
    stopFiring();
    ASSERT_GT(fired, 100);
    // One deal from Activate and one from the new game, despite the clicks.
    EXPECT_EQ(deals, 2);
    EXPECT_EQ(s().vez, 2);
    EXPECT_EQ(s().qtdjogadas, 1) << "only the computer's lead is on the table";
    EXPECT_TRUE(TableAtRest(*form));
}

TEST_F(BusyTableTest, ManyNewGameClicksDuringADealStartOneNewGame) {
    // deals stays 0 until the first deal's hook runs, so every new-game click lands before that
    // deal ends.
    fireDuringEvents([this] { return deals == 0; }, [this] { form->ImgBTClick(1); });  // while the cards vanish
    form->Activate();
    stopFiring();
    EXPECT_GT(fired, 100);
    EXPECT_EQ(deals, 2) << "the first deal, then one new game once it was dealt";
    EXPECT_TRUE(TableAtRest(*form));
}

TEST_F(BusyTableTest, ClicksDuringASortDoNothing) {
    const Cards jog{{9, 3}, {2, 1}, {9, 1}, {13, 2}};
    dealWith(jog, {{2, 4}, {3, 4}, {4, 4}, {5, 4}}, {});
    fireDuringEvents([] { return true; }, [this] { clickEveryControl(); });
    form->ImgOrdenar()->click();
    stopFiring();
    ASSERT_GT(fired, 0);
    // Pairs here are {valor, naipe}: the click sorts by suit, and the clicks injected during it
    // change nothing.
    EXPECT_EQ(hand(true), (Cards{{2, 1}, {9, 1}, {13, 2}, {9, 3}}));
    EXPECT_EQ(s().qtdjogadas, 0);
}

// From the first moment of the first deal until the table says who leads,
// the hand cards are shown before any lead is due.
TEST_F(BusyTableTest, BeforeTheFirstLeadIsDueNoClickPlaysOrDraws) {
    const Cards jog{{9, 3}, {2, 1}, {13, 2}, {5, 4}};  // out of order: a sort would show
    const Cards mac{{2, 4}, {3, 4}, {4, 4}, {6, 4}};
    const Cards stock = Rest({jog, mac}, 40);
    form->setDealHook([&](TableState& t) {
        ++deals;
        Place(t, jog, mac, stock);
    });
    int cardsShown = 0;
    // vez is 0 until the table says who leads. Each injection counts whether the dealt hand was
    // already on screen.
    fireDuringEvents([this] { return s().vez == 0; },
                     [&] {
                         cardsShown += s().qtdjog > 0 && !form->cj(1)->isHidden();
                         clickEveryControl();
                     });
    form->Activate();
    stopFiring();
    ASSERT_GT(cardsShown, 10) << "the clicks came while the dealt cards were shown";
    EXPECT_EQ(deals, 1);
    EXPECT_EQ(s().vez, 1);
    EXPECT_EQ(hand(true), jog);
    EXPECT_EQ(s().qtdbar, 40);
    EXPECT_EQ(s().qtdjogadas, 0);
    EXPECT_TRUE(TableAtRest(*form));
}

TEST_F(BusyTableTest, ANewHandLedByThePlayerHidesTheDrawButton) {
    s().vencedormao = kComputador;
    form->Activate();
    // The draw button shows when the computer led. A new hand led by the player must hide it
    // again.
    ASSERT_FALSE(form->ImGPegar()->isHidden());
    s().vencedormao = kJogador;
    form->ImgBTClick(1);
    ASSERT_EQ(s().vez, 1);
    EXPECT_TRUE(form->ImGPegar()->isHidden());
}

// From the top: the two carriers, the stock, the computer's hand, the
// player's hand, the previous trick, the current trick; every text below.
std::vector<const QWidget*> StackFromTop(const Form1& f) {
    // Listed top-first. The last six entries are the texts.
    std::vector<const QWidget*> order{f.PicTmp2(), f.PicTmp()};
    for (int i = 40; i >= 1; --i) order.push_back(f.cb(i));
    for (int i = 35; i >= 1; --i) order.push_back(f.cm(i));
    for (int i = 35; i >= 1; --i) order.push_back(f.cj(i));
    for (const QWidget* w : {f.lancado2(), f.lancado1(), f.lance2(), f.lance1()}) order.push_back(w);
    for (const QWidget* w : {f.Labeljog(), f.labelmac(), f.Label1(), f.mensagem(), f.LbPlacarJ(), f.lbPlacarM()})
        order.push_back(w);
    return order;
}

::testing::AssertionResult StackedInOrder(const Form1& f) {
    // Sibling widgets stack in child order, later children drawn above earlier ones, so each entry
    // must have a higher index than the one after it.
    const QObjectList& children = f.children();
    const std::vector<const QWidget*> order = StackFromTop(f);
    const int firstText = static_cast<int>(order.size()) - 6;
    for (int k = 1; k < static_cast<int>(order.size()); ++k) {
        const qsizetype above = children.indexOf(const_cast<QWidget*>(order[k - 1]));
        const qsizetype below = children.indexOf(const_cast<QWidget*>(order[k]));
        // Only the pairs among the texts are skipped. The pair at firstText still checks that the
        // lowest box lies above the first text.
        if (k > firstText) continue;  // the texts among themselves in any order
        if (above <= below) return ::testing::AssertionFailure() << "place " << k - 1 << " lies under place " << k;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(BusyTableTest, TheCarriersPassOverEveryBoxAndTheTextsLieUnderThem) {
    EXPECT_TRUE(StackedInOrder(*form));
    const Cards jog{{9, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{5, 1}, {7, 2}, {8, 3}, {9, 4}};
    dealWith(jog, mac, {});
    // Moves raise and lower widgets, so the order is checked again after a completed trick and a
    // take.
    form->cj(1)->click();  // a trick to the previous-trick place
    form->cj(1)->click();  // the computer lacks clubs and takes the card
    EXPECT_TRUE(StackedInOrder(*form));
}

}  // namespace
}  // namespace zembo::testing
