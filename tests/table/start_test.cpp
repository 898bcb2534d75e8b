/*
 * Checks what the first deal and the opening window leave on the table. Form1::Activate deals the
 * first hand; dealWith installs a deal hook so Activate places chosen cards instead, and setting
 * vencedormao to kComputador beforehand makes the computer lead at once. Each test reads
 * TableState through s() and the widgets through Form1's accessors. The last tests cover the
 * splash window: its version text, and that activating it opens one Form1 among the top-level
 * widgets, even when activated twice.
 */
#include "common/wait_total.h"
#include "game/card_pictures.h"
#include "game/dialogs/frm_splash.h"
#include "platform/timing.h"
#include "table_fixture.h"

#include <QApplication>

#include <vector>

namespace zembo::testing {
namespace {

using StartTest = TableTest;

// No deal hook here, so the cards are random; only counts, visibility and whether pictures are set
// are checked, never which cards were dealt.
TEST_F(StartTest, FirstHandIsLedByThePlayer) {
    form->Activate();
    EXPECT_EQ(s().vez, 1);
    EXPECT_EQ(prompt(), "Lance uma Carta.");
    // The lead prompt is not white; the prompts that ask the player to answer or to draw are white
    // in the tests below.
    EXPECT_FALSE(promptIsWhite());
    EXPECT_EQ(form->LbPlacarJ()->text(), "0");
    EXPECT_EQ(form->lbPlacarM()->text(), "0");
    EXPECT_EQ(form->Labeljog()->text(), "4");
    EXPECT_EQ(form->labelmac()->text(), "4");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(form->cj(i)->isHidden()) << i;
        EXPECT_TRUE(form->cj(i)->isEnabled()) << i;
        EXPECT_FALSE(form->cj(i)->picture().isNull()) << i;
        EXPECT_FALSE(form->cm(i)->isHidden()) << i;
    }
    EXPECT_TRUE(form->cj(5)->isHidden());
    EXPECT_TRUE(form->cm(5)->isHidden());
    EXPECT_TRUE(form->ImGPegar()->isHidden());
    EXPECT_FALSE(form->ImgOrdenar()->isHidden());
    EXPECT_TRUE(form->lance2()->isHidden());
}

TEST_F(StartTest, PlayerCardsShowTheirFacesAndTheComputersTheBack) {
    form->Activate();
    const QImage back = BackPicture(module1().tipot);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NE(form->cj(i)->picture(), back) << i;
        EXPECT_EQ(form->cm(i)->picture(), back) << i;
    }
    // The 48 cards less the eight dealt leave 40 in the stock, so every stock box holds a card and
    // shows the back.
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(form->cb(i)->picture(), back) << i;
}

TEST_F(StartTest, SecondActivationDealsNothing) {
    form->Activate();
    const auto order = s().ordembaralho;
    const Cards before = hand(true);
    form->Activate();
    EXPECT_EQ(s().ordembaralho, order);
    EXPECT_EQ(hand(true), before);
}

TEST_F(StartTest, StockIsLaidAsAPileFromLeft6275To9200) {
    form->Activate();
    EXPECT_FLOAT_EQ(form->cb(1)->left(), 6275);
    EXPECT_FLOAT_EQ(form->cb(40)->left(), 9200);
    EXPECT_EQ(form->cb(40)->x(), 613);  // 9200 / 15 = 613.3
}

// Place puts the same 24 cards in both hands, which is harmless because only visibility is read;
// box 20 shown proves the big hand was drawn, so the boxes hidden afterwards were hidden by
// IniciarJogo.
TEST_F(StartTest, DealAfterABigHandHidesTheBoxesPastFour) {
    form->Activate();
    Cards many;
    for (int v = 2; v <= 13; ++v) many.push_back({v, 1});
    for (int v = 2; v <= 13; ++v) many.push_back({v, 2});
    Place(s(), many, many, {});
    form->apresentacartasdojog();
    form->ApresentaCartasdaMac(0);
    ASSERT_FALSE(form->cj(20)->isHidden());
    form->IniciarJogo();
    for (int i = 5; i <= 35; ++i) {
        EXPECT_TRUE(form->cj(i)->isHidden()) << i;
        EXPECT_TRUE(form->cm(i)->isHidden()) << i;
    }
}

// Rest fills the stock with the 40 cards not dealt, so no card appears twice.
TEST_F(StartTest, ComputerLeadsTheHandAfterWinningOne) {
    s().vencedormao = kComputador;
    // The computer leads its ace of hearts; the player holds no heart.
    dealWith({{2, 2}, {3, 2}, {4, 3}, {5, 4}}, {{13, 1}, {2, 3}, {3, 3}, {4, 4}},
             Rest({{{2, 2}, {3, 2}, {4, 3}, {5, 4}, {13, 1}, {2, 3}, {3, 3}, {4, 4}}}, 40));
    EXPECT_EQ(s().vez, 2);
    EXPECT_EQ(s().valorlance, 13);
    EXPECT_EQ(s().naipelance, 1);
    EXPECT_FALSE(form->lance1()->picture().isNull());
    EXPECT_EQ(s().qtdmac, 3);
    EXPECT_EQ(prompt(), "Pegue cartas no baralho.");
    EXPECT_TRUE(promptIsWhite());
    EXPECT_FALSE(form->ImGPegar()->isHidden());
    // 10365 is the top stock box cb(40)'s left, 9200, plus 1065 plus 100: the draw button sits
    // just right of the stock.
    EXPECT_FLOAT_EQ(form->ImGPegar()->left(), 10365);
    // The hand stays enabled even without the led suit; an off-suit click is then ignored, as
    // ACardOfAnotherSuitIsIgnoredWhileAnswering shows.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(form->cj(i)->isEnabled());
}

// Only the player's first card differs from the case above: the 2 of hearts follows the led suit,
// so the prompt asks for an answer, not a draw.
TEST_F(StartTest, ComputerLeadsAndThePlayerHoldsTheSuit) {
    s().vencedormao = kComputador;
    dealWith({{2, 1}, {3, 2}, {4, 3}, {5, 4}}, {{13, 1}, {2, 3}, {3, 3}, {4, 4}},
             Rest({{{2, 1}, {3, 2}, {4, 3}, {5, 4}, {13, 1}, {2, 3}, {3, 3}, {4, 4}}}, 40));
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
    EXPECT_TRUE(promptIsWhite());
}

TEST_F(StartTest, AutomaticDrawingStartsAtOnceWhenTheSuitIsMissing) {
    module1().buscaauto = true;
    s().vencedormao = kComputador;
    const Cards jog{{2, 2}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{13, 1}, {2, 3}, {3, 3}, {4, 4}};
    // From the top: two cards of other suits, then a heart.
    Cards stock = Rest({jog, mac, {{5, 1}, {6, 2}, {7, 3}}}, 37);
    stock.push_back({5, 1});
    stock.push_back({6, 2});
    stock.push_back({7, 3});
    dealWith(jog, mac, stock);
    // The stock's top is 7/3, then 6/2, then 5/1; automatic drawing takes cards from the top until
    // the led suit arrives, so three are drawn, 4 + 3 = 7, and the seventh slot holds the heart.
    EXPECT_EQ(s().qtdjog, 7);
    EXPECT_EQ(s().jog(7), (Carta{5, 1}));
    EXPECT_EQ(s().naipefalta, 1);
    EXPECT_EQ(prompt(), "Escolha uma Carta resposta.");
    EXPECT_TRUE(promptIsWhite());
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(form->cj(i)->isEnabled()) << i;
    // With 37 cards left the button follows the new top box, cb(37).
    EXPECT_FLOAT_EQ(form->ImGPegar()->left(), form->cb(37)->left() + 1065 + 100);
}

struct VersionCase {
    int major, minor, revision;
    const char* text;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.major << "." << c.minor << "." << c.revision << " shown as \"" << c.text << "\"";
}

class SplashVersion : public ::testing::TestWithParam<VersionCase> {};

// A zero revision is dropped, as 2.2.0 gives "2.2", while a zero minor stays, as in "10.0.12".
TEST_P(SplashVersion, ShowsTheRevisionOnlyAboveZero) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(VersionText(c.major, c.minor, c.revision), QString(c.text));
}

INSTANTIATE_TEST_SUITE_P(Versions, SplashVersion,
                         ::testing::Values(VersionCase{2, 2, 0, "2.2"}, VersionCase{2, 2, 1, "2.2.1"},
                                           VersionCase{10, 0, 12, "10.0.12"}),
                         [](const auto& info) {
                             const VersionCase& v = info.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined by underscores, e.g. Version2_2_1.
                             return "Version" + std::to_string(v.major) + "_" + std::to_string(v.minor) + "_" +
                                    std::to_string(v.revision);
                         });

// The card tables among the program's windows.
std::vector<Form1*> OpenTables() {
    std::vector<Form1*> tables;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* table = qobject_cast<Form1*>(w)) tables.push_back(table);
    return tables;
}

TEST(Splash, ShowsTheRunningVersionAndOpensTheTableOnce) {
    FrmSplash splash;
    EXPECT_EQ(splash.Label1()->text(), "2.2");
    EXPECT_EQ(splash.width(), 418);
    EXPECT_EQ(splash.height(), 81);
    // No table exists before activation, so the one found afterwards was opened by Activate.
    ASSERT_TRUE(OpenTables().empty());
    double waited = 0;
    {
        WaitTotal total;
        splash.Activate();
        waited = total.seconds();
    }
    const std::vector<Form1*> tables = OpenTables();
    ASSERT_EQ(tables.size(), 1u);
    Form1* table = tables[0];
    EXPECT_GE(waited, 1.0);  // the splash stays a second
    EXPECT_EQ(table->windowTitle(), "Zembo Velmor");
    EXPECT_EQ(table->size(), QSize(800, 600));
    splash.Activate();
    EXPECT_EQ(OpenTables(), tables) << "a second activation opens no other table";
    // The table was opened by the splash, not by a fixture, so the test deletes it; otherwise it
    // would stay among the application's top-level widgets.
    delete table;
}

}  // namespace
}  // namespace zembo::testing
