/*
 * Drives the table form through clicks to check drawing from the stock and taking the led card.
 * Each test sets who won the last hand and lays out fixed hands and stock with dealWith. It then
 * clicks a stock card, the draw button or the led card and checks the state's counts, the prompt,
 * which hand cards are enabled and the message boxes shown. The last tests send raw mouse events
 * to check that the hand pointer shows only over the control that acts at that moment.
 */
#include "common/shown_boxes.h"
#include "game/card_pictures.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace zembo::testing {
namespace {

using DrawTest = TableTest;

// The computer leads the ace of hearts (its highest card, no king of hearts held).
const Cards kMacLeadsHeart{{13, 1}, {2, 3}, {3, 3}, {4, 4}};

// The computer has led a heart and the player holds the 2 of hearts, so drawing is his choice: one
// card comes, the turn stays his and he is asked to answer.
TEST_F(DrawTest, VoluntaryDrawTakesOneCardAndKeepsThePrompt) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 1}, {3, 2}, {4, 3}, {5, 4}};
    dealWith(jog, kMacLeadsHeart, Rest({jog, kMacLeadsHeart}, 40));
    const Carta top = s().bar(40);
    form->cb(7)->click();  // any stock card draws the top
    EXPECT_EQ(s().qtdjog, 5);
    EXPECT_EQ(s().jog(5), top);
    EXPECT_EQ(s().qtdbar, 39);
    // After the draw, naipefalta holds the led suit, 1.
    EXPECT_EQ(s().naipefalta, 1);
    EXPECT_EQ(s().vez, 2);
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
    EXPECT_EQ(form->Labeljog()->text(), "5");
    // The draw button follows the new top card, stock card 39, at a fixed offset.
    EXPECT_FLOAT_EQ(form->ImGPegar()->left(), form->cb(39)->left() + 1065 + 100);
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(form->cj(i)->isEnabled()) << i;
    // The fifth hand card now shows the face of the drawn card.
    EXPECT_EQ(form->cj(5)->picture(), FacePicture(top.valor, top.naipe));
}

// The player holds no heart, so he must draw. The stock's top end is {7,3}, then {6,2}, then
// {5,1}, so the heart arrives third and the hand grows from 4 to 7.
TEST_F(DrawTest, ForcedDrawingGoesOnUntilTheSuitArrives) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 2}, {3, 2}, {4, 3}, {5, 4}};
    // Rest supplies 37 cards outside the hands and those three, and the three go on top to make 40
    // with no card repeated.
    Cards stock = Rest({jog, kMacLeadsHeart, {{5, 1}, {6, 2}, {7, 3}}}, 37);
    stock.insert(stock.end(), {{5, 1}, {6, 2}, {7, 3}});
    dealWith(jog, kMacLeadsHeart, stock);
    ASSERT_EQ(prompt(), "Pegue cartas no baralho.");
    // One click keeps drawing until a heart comes, not one card per click.
    form->ImGPegar()->click();
    EXPECT_EQ(s().qtdjog, 7);
    EXPECT_EQ(s().jog(7), (Carta{5, 1}));
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
    EXPECT_TRUE(promptIsWhite());
    EXPECT_TRUE(s().buscamanual);
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(form->cj(i)->isEnabled()) << i;
}

// No winner is set, so the player leads (vez 1); the stock, the draw button and the led card must
// all do nothing.
TEST_F(DrawTest, NothingHappensWhileThePlayerIsToLead) {
    const Cards jog{{2, 2}, {3, 2}, {4, 3}, {5, 4}};
    dealWith(jog, kMacLeadsHeart, Rest({jog, kMacLeadsHeart}, 40));
    ASSERT_EQ(s().vez, 1);
    form->cb(40)->click();
    form->ImGPegar()->click();
    form->lance1()->click();
    EXPECT_EQ(s().qtdjog, 4);
    EXPECT_EQ(s().qtdbar, 40);
}

// The led card acts as a take only when the stock is empty; with 40 cards left the click changes
// nothing.
TEST_F(DrawTest, TheLedCardIsNoControlWhileTheStockHoldsCards) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 1}, {3, 2}, {4, 3}, {5, 4}};
    dealWith(jog, kMacLeadsHeart, Rest({jog, kMacLeadsHeart}, 40));
    form->lance1()->click();
    EXPECT_EQ(s().qtdjog, 4);
    EXPECT_EQ(s().qtdbar, 40);
}

// A hand of 34 cards: hearts missing unless asked for.
Cards BigHand(bool withHeart) {
    // Adds suits 2 to 4 in order, skipping {13,4}, until 34 cards; with the heart first, 33 come
    // from those suits, and without it all 34 do.
    Cards out;
    if (withHeart) out.push_back({2, 1});
    for (int naipe = 2; naipe <= 4; ++naipe)
        for (int v = 2; v <= 13; ++v)
            if (out.size() < 34 && !(naipe == 4 && v == 13)) out.push_back({v, naipe});
    return out;
}

// At 34 cards a voluntary draw is refused with an Ok box and nothing changes; the player holds a
// heart, so no draw is forced either.
TEST_F(DrawTest, AVoluntaryDrawAt34CardsIsRefused) {
    s().vencedormao = kComputador;
    const Cards jog = BigHand(true);
    const Cards mac{{13, 1}, {13, 4}};
    // 48 - 34 - 2 leaves 12 cards, so the stock is every remaining card.
    dealWith(jog, mac, Rest({jog, mac}, 12));
    const int before = s().qtdbar;
    form->ImGPegar()->click();
    ASSERT_FALSE(zembo::testing::ShownBoxes().empty());
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.text, "Você já comprou o limite de maximo de cartas");
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.buttons, plat::MsgButtons::Ok);
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.icon, plat::MsgIcon::None);
    EXPECT_EQ(s().qtdjog, 34);
    EXPECT_EQ(s().qtdbar, before);
    EXPECT_TRUE(form->cj(34)->isEnabled());
}

// With no heart and 34 cards, the forced draw brings a 35th card, which loses the hand; the
// computer is credited 35 points, the player's card count.
TEST_F(DrawTest, TheThirtyFifthCardBustsThePlayer) {
    s().vencedormao = kComputador;
    const Cards jog = BigHand(false);
    const Cards mac{{13, 1}, {13, 4}};
    Cards stock = Rest({jog, mac}, 12);
    // Moves the stock's hearts to the front, which is the bottom of the stock, so the cards near
    // the top are not hearts.
    std::stable_partition(stock.begin(), stock.end(), [](const Carta& c) { return c.naipe == 1; });
    dealWith(jog, mac, stock);  // no heart near the top: the next card is the 35th
    ASSERT_EQ(prompt(), "Pegue cartas no baralho.");
    form->ImGPegar()->click();
    ASSERT_FALSE(zembo::testing::ShownBoxes().empty());
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.text, "Você perdeu o jogo por exesso de cartas.");
    EXPECT_EQ(s().placarmac, 1);
    EXPECT_EQ(s().pontosmac, 35);
    EXPECT_EQ(s().vencedormao, kComputador);
    EXPECT_FALSE(s().estouro);
}

TEST_F(DrawTest, TheStockRunningOutEndsInATakeAndANewLead) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 2}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{13, 1}, {2, 3}, {3, 3}, {9, 4}};
    // A stock of two cards, neither a heart, so the forced draw empties it.
    dealWith(jog, mac, {{6, 2}, {7, 3}});
    form->ImGPegar()->click();
    // Two drawn, then the ace of hearts taken; the computer leads its 9 of spades.
    EXPECT_EQ(s().qtdjog, 7);
    EXPECT_EQ(s().jog(7), (Carta{13, 1}));
    EXPECT_EQ(s().qtdbar, 0);
    EXPECT_EQ(s().lider, "mac");
    EXPECT_FALSE(s().jogpegou);
    EXPECT_EQ(s().vez, 2);
    EXPECT_EQ(s().naipelance, 4);
    EXPECT_EQ(s().valorlance, 9);
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
    // With the stock empty the draw button is hidden.
    EXPECT_TRUE(form->ImGPegar()->isHidden());
}

// With no stock the player takes the led ace; the computer's new lead, {9,4}, is a suit he also
// lacks, so he is asked to take again.
TEST_F(DrawTest, TakingWhenTheNewLeadIsMissingAsksForAnotherTake) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 2}, {3, 2}, {4, 3}};
    const Cards mac{{13, 1}, {9, 4}, {2, 3}};
    dealWith(jog, mac, {});  // a hand never starts with an empty stock, but the take works the same
    form->lance1()->click();
    EXPECT_EQ(s().jog(4), (Carta{13, 1}));
    EXPECT_EQ(s().naipelance, 4);
    EXPECT_EQ(prompt(), "Pegue a carta que foi lancada.");
    form->lance1()->click();
    EXPECT_EQ(s().jog(5), (Carta{9, 4}));
    EXPECT_EQ(s().naipelance, 3);
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
}

// Taking the computer's only card empties its hand and ends the hand; the computer scores 3, the
// two cards the player held plus the one taken.
TEST_F(DrawTest, TakingTheComputersLastCardEndsTheHand) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 2}, {3, 2}};
    const Cards mac{{13, 1}};
    dealWith(jog, mac, {});
    form->lance1()->click();
    EXPECT_EQ(s().placarmac, 1);
    EXPECT_EQ(s().pontosmac, 3);
    ASSERT_EQ(modals.size(), 1u);
}

// 35 cards, no heart and an empty stock: the take makes a 36th card, and the hand is lost with the
// same message and 35 points as a bust by drawing.
TEST_F(DrawTest, TakingA36thCardLosesTheHandLikeADrawTo35) {
    s().vencedormao = kComputador;
    Cards jog = BigHand(false);
    jog.push_back({13, 4});  // 35 cards, no heart
    const Cards mac{{13, 1}, {2, 1}};
    dealWith(jog, mac, {});
    ASSERT_EQ(s().qtdjog, 35);
    form->lance1()->click();
    EXPECT_EQ(s().placarmac, 1);
    EXPECT_EQ(s().pontosmac, 35);
    ASSERT_FALSE(zembo::testing::ShownBoxes().empty());
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.text, "Você perdeu o jogo por exesso de cartas.");
}

}  // namespace
}  // namespace zembo::testing

namespace zembo::testing {
namespace {

// Sends one mouse event at the widget's centre; a move carries no held buttons, while a press or
// release carries the given button.
void MouseEventOn(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A widget that set its own cursor has WA_SetCursor, which these tests read as the hand pointer
// showing.
bool ShowsTheHand(const QWidget* w) { return w->testAttribute(Qt::WA_SetCursor); }

// While the player leads, the stock keeps the plain pointer; after his lead the computer answers
// and leads, and the stock top then shows the open hand.
TEST_F(DrawTest, OverTheStockTheHandPointerShowsWhileThePlayerAnswers) {
    const Cards jog{{2, 2}, {3, 2}, {4, 3}, {5, 4}};
    dealWith(jog, kMacLeadsHeart, Rest({jog, kMacLeadsHeart}, 40));
    ASSERT_EQ(s().vez, 1);
    MouseEventOn(form->cb(40), QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(ShowsTheHand(form->cb(40))) << "the default pointer while he leads";

    form->cj(1)->click();  // the computer draws a club that wins, then leads its ace of hearts
    ASSERT_EQ(s().vez, 2);
    // The top card is the one at the current stock count, which the computer's draw has lowered.
    PictureBox* top = form->cb(s().qtdbar);
    MouseEventOn(top, QEvent::MouseMove, Qt::NoButton);
    ASSERT_TRUE(ShowsTheHand(top));
    // Pixmap cache keys tell the open and closed hand apart without comparing images.
    const qint64 open = top->cursor().pixmap().cacheKey();
    EXPECT_EQ(top->cursor().hotSpot(), QPoint(7, 20));
    MouseEventOn(top, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_NE(top->cursor().pixmap().cacheKey(), open) << "the closed hand while the button is down";
    MouseEventOn(top, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(top->cursor().pixmap().cacheKey(), open) << "open again at the next move";

    MouseEventOn(form->lance1(), QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(ShowsTheHand(form->lance1())) << "the led card is no control while the stock holds cards";
}

// With the stock empty the led card is the control: it shows the hand pointer, which closes on a
// press.
TEST_F(DrawTest, OverTheLedCardTheHandPointerShowsOnlyWithTheStockEmpty) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 2}, {3, 2}, {4, 3}, {5, 4}};
    dealWith(jog, kMacLeadsHeart, {});
    ASSERT_EQ(s().vez, 2);
    MouseEventOn(form->lance1(), QEvent::MouseMove, Qt::NoButton);
    ASSERT_TRUE(ShowsTheHand(form->lance1()));
    const qint64 open = form->lance1()->cursor().pixmap().cacheKey();
    MouseEventOn(form->lance1(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_NE(form->lance1()->cursor().pixmap().cacheKey(), open);
}

}  // namespace
}  // namespace zembo::testing
