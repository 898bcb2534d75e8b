/*
 * Plays single tricks on a dealt table and checks the outcome. Each test fixes both hands and the
 * stock with dealWith, Rest filling the stock with unused cards and the last element on top, then
 * clicks a player box. It reads TableState afterwards: ganhador for the trick's winner, lider for
 * who led it, vez for whose turn it is, and the hand counts. The previous trick shows in lancado1
 * (the led card) and lancado2 (the answer); sounds, modal windows and message boxes come from what
 * the fixture records.
 */
#include "common/shown_boxes.h"
#include "common/wait_total.h"
#include "game/card_pictures.h"
#include "game/opponent.h"
#include "platform/timing.h"
#include "table_fixture.h"

#include <QFileInfo>

namespace zembo::testing {
namespace {

class TrickTest : public TableTest {
protected:
    // Compares only the file name, so the folder in the recorded path does not matter.
    int SoundsNamed(const QString& file) const {
        int n = 0;
        for (const QString& p : sounds) n += QFileInfo(p).fileName() == file ? 1 : 0;
        return n;
    }
};

// Each hand holds one card of each suit; in hearts the player's 9 beats the computer's 5.
const Cards kJog{{9, 1}, {3, 2}, {4, 3}, {5, 4}};
const Cards kMac{{5, 1}, {7, 2}, {8, 3}, {9, 4}};

TEST_F(TrickTest, PlayerLeadsAndWinsTheTrick) {
    dealWith(kJog, kMac, Rest({kJog, kMac}, 40));
    // The computer holds a heart, so it follows without drawing and loses; the player, as winner,
    // leads again.
    form->cj(1)->click();
    EXPECT_EQ(s().ganhador, kJogador);
    EXPECT_EQ(s().lider, "jog");
    EXPECT_EQ(s().vez, 1);
    EXPECT_EQ(prompt(), "Lance uma Carta.");
    EXPECT_FALSE(promptIsWhite());
    EXPECT_EQ(s().qtdjog, 3);
    EXPECT_EQ(s().qtdmac, 3);
    EXPECT_EQ(hand(true), (Cards{{3, 2}, {4, 3}, {5, 4}}));
    EXPECT_EQ(hand(false), (Cards{{7, 2}, {8, 3}, {9, 4}}));
    EXPECT_EQ(form->lancado1()->picture(), FacePicture(9, 1));
    EXPECT_EQ(form->lancado2()->picture(), FacePicture(5, 1));
    EXPECT_FALSE(form->Label1()->isHidden());
    EXPECT_TRUE(form->lance1()->picture().isNull());
    EXPECT_TRUE(form->ImGPegar()->isHidden());
    EXPECT_TRUE(form->cj(4)->isHidden());
    EXPECT_TRUE(form->cm(4)->isHidden());
    EXPECT_FLOAT_EQ(form->cm(1)->left(), 1410);  // the played box is back at its place
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(form->cj(i)->isEnabled());
    EXPECT_EQ(SoundsNamed("Cart1.wav"), 1);
    EXPECT_EQ(SoundsNamed("Cart3.wav"), 1);
    EXPECT_EQ(SoundsNamed("Cart4.wav"), 1);
}

TEST_F(TrickTest, ATrickKeepsItsPacing) {
    dealWith(kJog, kMac, Rest({kJog, kMac}, 40));
    WaitTotal total;
    form->cj(1)->click();
    // Each animation step lasts one timer tick of 15.625 ms.
    const double tick = 0.015625;
    // The ticks sum to 110, 1.71875 s, plus 0.6 s gives 2.31875 s; the counts match each wait
    // rounded up to whole ticks, e.g. 300 ms is 19.2 ticks, taken as 20, and 50 ms is 3.2, taken
    // as 4.
    const double expected = 25 * tick        // the lead card to the table
                            + 20 * tick      // 300 ms with the card down
                            + 26 * tick      // 400 ms showing the computer's card
                            + 25 * tick      // the computer's card to the table
                            + 0.6            // looking at the trick
                            + 10 * tick      // the trick to the previous-trick place
                            + 4 * tick;      // 50 ms as it lands
    EXPECT_NEAR(total.seconds(), expected, 1e-9);
}

TEST_F(TrickTest, PlayerLeadsAndLosesThenTheComputerLeadsAtOnce) {
    const Cards jog{{3, 1}, {3, 2}, {4, 3}, {5, 4}};
    dealWith(jog, kMac, Rest({jog, kMac}, 40));
    // The computer's 5 beats the 3 of hearts; having won, it leads its next card before the player
    // acts.
    form->cj(1)->click();
    EXPECT_EQ(s().ganhador, kComputador);
    EXPECT_EQ(s().lider, "jog");
    // The computer's highest card is the 9 of spades; it holds no 8 of spades.
    EXPECT_EQ(s().valorlance, 9);
    EXPECT_EQ(s().naipelance, 4);
    EXPECT_EQ(form->lance1()->picture(), FacePicture(9, 4));
    EXPECT_TRUE(form->lance2()->isHidden());
    EXPECT_EQ(s().vez, 2);
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
    EXPECT_TRUE(promptIsWhite());
    // The computer followed suit, so nothing was drawn and the button stands by the full stock.
    EXPECT_FALSE(form->ImGPegar()->isHidden());
    EXPECT_FLOAT_EQ(form->ImGPegar()->left(), 10365);
}

TEST_F(TrickTest, ACardOfAnotherSuitIsIgnoredWhileAnswering) {
    s().vencedormao = kComputador;
    const Cards jog{{9, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{6, 1}, {2, 2}, {3, 3}, {4, 4}};
    dealWith(jog, mac, Rest({jog, mac}, 40));
    ASSERT_EQ(s().naipelance, 1);
    sounds.clear();
    // Box 2 holds a card of suit 2 while the player holds the led heart in box 1, so the click
    // must change nothing; sounds were cleared just before so any sound would show.
    form->cj(2)->click();
    EXPECT_EQ(s().qtdjog, 4);
    EXPECT_EQ(s().vez, 2);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(form->cj(2)->isEnabled());
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
}

TEST_F(TrickTest, PlayerAnswersHigherAndLeadsNext) {
    s().vencedormao = kComputador;
    const Cards jog{{9, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{6, 1}, {2, 2}, {3, 3}, {4, 4}};
    dealWith(jog, mac, Rest({jog, mac}, 40));
    form->cj(1)->click();
    EXPECT_EQ(s().ganhador, kJogador);
    // lider names who led the finished trick, here the computer, while the winner leads next.
    EXPECT_EQ(s().lider, "mac");
    EXPECT_EQ(s().vez, 1);
    EXPECT_EQ(prompt(), "Lance uma Carta.");
    EXPECT_EQ(form->lancado1()->picture(), FacePicture(6, 1));
    EXPECT_EQ(form->lancado2()->picture(), FacePicture(9, 1));
}

TEST_F(TrickTest, ComputerTakesTheLeadFromAnEmptyStock) {
    const Cards jog{{3, 1}, {3, 2}, {4, 3}};
    const Cards mac{{7, 2}, {8, 3}, {9, 4}};
    dealWith(jog, mac, {});
    form->cj(1)->click();
    EXPECT_FALSE(s().macpegou);
    EXPECT_EQ(s().lider, "jog");
    EXPECT_EQ(s().vez, 1);
    // With an empty stock and no heart, the computer takes the led 3 of hearts into its hand, 3 +
    // 1 = 4 cards, and the player keeps the lead.
    EXPECT_EQ(s().qtdmac, 4);
    EXPECT_EQ(s().mac(4), (Carta{3, 1}));
    EXPECT_EQ(form->cm(4)->picture(), BackPicture(module1().tipot));  // taken face-down
    EXPECT_TRUE(form->lancado1()->picture().isNull());  // no trick was completed
    EXPECT_EQ(prompt(), "Lance uma Carta.");
    for (int i = 1; i <= 2; ++i) EXPECT_TRUE(form->cj(i)->isEnabled());
}

TEST_F(TrickTest, TheLastCardTakenByTheComputerWinsThePlayerTheHand) {
    const Cards jog{{3, 1}};
    const Cards mac{{7, 2}, {8, 3}, {9, 4}};
    dealWith(jog, mac, {});
    form->cj(1)->click();
    EXPECT_EQ(s().placarjog, 1);
    // The points equal the computer's cards after the take, 3 + 1 = 4; at the bust below they are
    // 34 + 1 = 35.
    EXPECT_EQ(s().pontosjog, 4);
    EXPECT_EQ(s().vencedormao, kJogador);
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], "zembo::FrmPlacar");
    EXPECT_EQ(s().qtdjog, 4);  // the next hand is dealt
    EXPECT_EQ(s().vez, 1);
}

TEST_F(TrickTest, ComputerDrawsAFollowerAndPlaysItFaceUp) {
    const Cards jog{{4, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{7, 2}, {8, 3}, {9, 4}, {10, 4}};
    // The top is 2/2, under it 9/1: the heartless computer draws both and plays the heart face-up,
    // leaving 40 - 2 = 38.
    Cards stock = Rest({jog, mac, {{9, 1}, {2, 2}}}, 38);
    stock.push_back({9, 1});
    stock.push_back({2, 2});  // the top
    dealWith(jog, mac, stock);
    form->cj(1)->click();
    EXPECT_EQ(s().ganhador, kComputador);
    EXPECT_EQ(form->lancado2()->picture(), FacePicture(9, 1));
    EXPECT_EQ(s().qtdbar, 38);
    EXPECT_EQ(s().qtdmac, 4);  // four, two drawn, one played, then one led
}

TEST_F(TrickTest, ComputerBustingWhileAnsweringEndsTheHand) {
    Cards mac;
    for (int naipe = 2; naipe <= 4; ++naipe)
        for (int v = 2; v <= 13; ++v)
            if (mac.size() < 34) mac.push_back({v, naipe});
    const Cards jog{{3, 1}, {4, 1}};
    // Suits 2 and 3 in full plus spades 2 to 11 make the computer's 34; Rest adds the ten hearts
    // the player lacks, then spades 12 and 13, so 13/4 lies on top.
    Cards stock = Rest({jog, mac}, 12);  // hearts, then the last spades on top
    dealWith(jog, mac, stock);
    // With a spade on top the computer must draw to find a heart, and that draw brings it to 35
    // cards, a bust.
    ASSERT_NE(s().bar(s().qtdbar).naipe, 1);
    form->cj(1)->click();
    ASSERT_FALSE(zembo::testing::ShownBoxes().empty());
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.text, "Perdi o jogo por exesso de cartas.");
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.title, "Concluido");
    EXPECT_EQ(s().placarjog, 1);
    EXPECT_EQ(s().pontosjog, 35);
    EXPECT_EQ(s().vencedormao, kJogador);
    EXPECT_TRUE(modals.empty());  // no result window after a bust
    EXPECT_EQ(s().qtdjog, 4);
}

// The prompt after the computer wins a trick and leads the next one.
struct PromptCase {
    // The first three fields set the case up; text and drawButtonShown are the expected prompt and
    // button.
    bool stockEmpty;
    bool automatic;
    bool holdsSuit;
    const char* text;
    bool drawButtonShown;
};

void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << (c.stockEmpty ? "stock empty" : "stock left") << (c.automatic ? ", automatic" : ", manual")
        << (c.holdsSuit ? ", holds the suit" : ", lacks the suit") << ": \"" << c.text << "\"";
}

class PromptAfterTrick : public TableTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptAfterTrick, FollowsThePromptTable) {
    const PromptCase& c = GetParam();
    module1().buscaauto = c.automatic;
    // The player leads the 3 of hearts, the computer wins with its 5 and leads its 9 of spades.
    const Cards jog = c.holdsSuit ? Cards{{3, 1}, {3, 2}, {4, 3}, {5, 4}} : Cards{{3, 1}, {3, 2}, {4, 3}, {6, 3}};
    const Cards mac{{5, 1}, {7, 2}, {8, 3}, {9, 4}};
    Cards stock;
    if (!c.stockEmpty) {
        // Ten unused cards lie under the 2 of spades, so an automatic draw finds the led suit on
        // its first card.
        stock = Rest({jog, mac, {{2, 4}}}, 10);
        stock.push_back({2, 4});  // a spade on top for automatic drawing
    }
    dealWith(jog, mac, stock);
    form->cj(1)->click();
    ASSERT_EQ(s().naipelance, 4);
    EXPECT_EQ(s().vez, 2);
    EXPECT_EQ(prompt(), QString(c.text));
    EXPECT_TRUE(promptIsWhite());
    EXPECT_EQ(!form->ImGPegar()->isHidden(), c.drawButtonShown);
    if (c.drawButtonShown) {
        // Measured from the current top box, which after an automatic draw is cb(10).
        EXPECT_FLOAT_EQ(form->ImGPegar()->left(), form->cb(s().qtdbar)->left() + 1065 + 100);
    }
    for (int i = 1; i <= s().qtdjog; ++i) EXPECT_TRUE(form->cj(i)->isEnabled()) << i;
}

// With an empty stock and no spade the player must take the led card, automatic or not; with cards
// left, manual drawing asks for a draw while automatic drawing has already drawn the spade.
INSTANTIATE_TEST_SUITE_P(
    Rows, PromptAfterTrick,
    ::testing::Values(PromptCase{false, true, false, "Escolha uma Carta resposta.", true},
                      PromptCase{false, true, true, "Escolha uma Carta resposta.", true},
                      PromptCase{false, false, false, "Pegue cartas no baralho.", true},
                      PromptCase{false, false, true, "Escolha uma Carta resposta.", true},
                      PromptCase{true, false, false, "Pegue a carta que foi lancada.", false},
                      PromptCase{true, true, false, "Pegue a carta que foi lancada.", false},
                      PromptCase{true, false, true, "Escolha uma Carta resposta.", false}),
    [](const auto& info) {
        const PromptCase& c = info.param;
        return std::string(c.stockEmpty ? "StockEmpty" : "StockLeft") + (c.automatic ? "_Automatic" : "_Manual") +
               (c.holdsSuit ? "_HoldsSuit" : "_LacksSuit");
    });

}  // namespace
}  // namespace zembo::testing
