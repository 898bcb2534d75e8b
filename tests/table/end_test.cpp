// The end of a hand and of a game, through the real table.
#include "common/shown_boxes.h"
#include "game/dialogs/frm_placar.h"
#include "game/dialogs/mostrarecords.h"
#include "game/support/config.h"
#include "table_fixture.h"

#include <QFileInfo>

namespace zembo::testing {
namespace {

// A carriage return, used to build the expected record prompt.
const QChar CR(13);

// Table fixture that copies what the score dialog and the hall of fame show while they are open
// modally, so the tests can check it after the dialogs close.
class EndTest : public TableTest {
protected:
    // Runs for each modal dialog; revelar is read here to show that the cards are revealed while
    // the score dialog is up.
    void onModal(QDialog& d) override {
        if (auto* placar = dynamic_cast<FrmPlacar*>(&d)) {
            placarLabel1 = placar->Label1->text();
            placarLabel7 = placar->Label7->text();
            placarLabel5 = placar->Label5->text();
            placarLabel6 = placar->Label6->text();
            revealedWhileShown = s().revelar;
        }
        if (auto* recordes = dynamic_cast<Mostrarecords*>(&d)) {
            // Labels 1 to 20 are read; the tests treat 1 to 10 as names and 11 to 20 as scores, so
            // hallTexts[11] is the first score.
            for (int k = 1; k <= 20; ++k) {
                hallTexts[k] = recordes->Label(k)->text();
                hallColours[k] = recordes->Label(k)->palette().color(QPalette::WindowText);
            }
        }
    }

    // A hand about to end: the counts and who led the last trick.
    void endHandWith(const Cards& jog, const Cards& mac, const QString& lider) {
        form->Activate();
        Place(s(), jog, mac, Rest({jog, mac}, 10));
        s().lider = lider;
        // testafim must report the hand over, or the case checks nothing.
        ASSERT_TRUE(form->testafim());
    }

    // The player empties his hand for his fifth hand, the computer left with one card.
    void winTheGame(int pontosjog, int placarmac = 0, int pontosmac = 0) {
        form->Activate();
        s().placarjog = 4;
        s().placarmac = placarmac;
        s().pontosjog = pontosjog;
        s().pontosmac = pontosmac;
        // An empty hand for the player and one card for the computer, so the last hand adds 1
        // point.
        Place(s(), {}, {{2, 2}}, {});
        s().lider = "jog";
        ASSERT_TRUE(form->testafim());
    }

    // The texts of every box shown, in order.
    std::vector<QString> shownTexts() const {
        std::vector<QString> out;
        for (const auto& b : zembo::testing::ShownBoxes()) out.push_back(b.request.text);
        return out;
    }

    QString placarLabel1, placarLabel7, placarLabel5, placarLabel6;
    bool revealedWhileShown = false;
    // Sized 21 so slots 1 to 20 match the label numbers; slot 0 is never filled.
    std::array<QString, 21> hallTexts{};
    std::array<QColor, 21> hallColours{};
};

// The hands and leader going in, the expected dialog texts, and the scores and points after.
struct HandEndCase {
    Cards jog, mac;
    const char* lider;
    const char* label1;
    const char* label7;
    int placarjog, placarmac, pontosjog, pontosmac;
};

void PrintTo(const HandEndCase& c, std::ostream* os) {
    *os << "player holds " << c.jog.size() << ", computer holds " << c.mac.size() << ", \"" << c.lider << "\" led";
}

class HandEnds : public EndTest, public ::testing::WithParamInterface<HandEndCase> {};

TEST_P(HandEnds, CreditTheWinnerAndShowTheResult) {
    const HandEndCase& c = GetParam();
    endHandWith(c.jog, c.mac, c.lider);
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(placarLabel1, QString(c.label1));
    EXPECT_EQ(placarLabel7, QString(c.label7));
    EXPECT_EQ(placarLabel5, QString::number(c.placarjog));
    EXPECT_EQ(placarLabel6, QString::number(c.placarmac));
    // revelar is on while the dialog shows and off once it closes.
    EXPECT_TRUE(revealedWhileShown);
    EXPECT_FALSE(s().revelar);
    EXPECT_EQ(s().placarjog, c.placarjog);
    EXPECT_EQ(s().placarmac, c.placarmac);
    EXPECT_EQ(s().pontosjog, c.pontosjog);
    EXPECT_EQ(s().pontosmac, c.pontosmac);
    EXPECT_EQ(form->LbPlacarJ()->text(), QString::number(c.placarjog));
    EXPECT_EQ(form->lbPlacarM()->text(), QString::number(c.placarmac));
    EXPECT_EQ(s().qtdjog, 4);  // the next hand is dealt
    // The winner leads the next hand: vez is 1 when the player won, otherwise 2.
    EXPECT_EQ(s().vez, c.placarjog == 1 ? 1 : 2);
}

const Cards kSeven{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}};

INSTANTIATE_TEST_SUITE_P(
    Cases, HandEnds,
    ::testing::Values(
        HandEndCase{{}, kSeven, "jog", "Vencedor desta mão: Jogador", "Computador perdeu com  7 cartas.", 1, 0, 7, 0},
        HandEndCase{{{9, 1}}, {}, "mac", "Vencedor desta mão: Computador", "Você perdeu com  1 carta.", 0, 1, 0, 1},
        HandEndCase{{}, {}, "jog", "Vencedor desta mão: Jogador", "", 1, 0, 0, 0},
        HandEndCase{{}, {}, "mac", "Vencedor desta mão: Computador", "", 0, 1, 0, 0}),
    [](const auto& info) {
        const HandEndCase& c = info.param;
        const std::string winner = c.placarjog == 1 ? "PlayerWins" : "ComputerWins";
        // Cases with both hands empty are named by the leader who wins; otherwise by the loser's
        // card count, e.g. PlayerWins_LoserHolds7.
        if (c.jog.empty() && c.mac.empty()) return "BothEmpty_" + winner + "AsLeader";
        return winner + "_LoserHolds" + std::to_string(c.jog.size() + c.mac.size());
    });

// qtdjog at 35 and a direct call to cheio: the computer gets 35 points and an information box, and
// no score dialog opens.
TEST_F(EndTest, BustOfThePlayerCreditsTheComputer) {
    form->Activate();
    s().qtdjog = 35;  // counted, the 35th card never came
    s().lider = "mac";
    s().estouro = false;
    form->cheio();
    EXPECT_EQ(shownTexts().back(), "Você perdeu o jogo por exesso de cartas.");
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.title, "Concluido");
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.icon, plat::MsgIcon::Information);
    EXPECT_EQ(s().placarmac, 1);
    EXPECT_EQ(s().pontosmac, 35);
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(s().vez, 2);  // the computer leads the next hand
}

// estouro goes in true and comes out false, so the player is credited once and the flag is
// cleared.
TEST_F(EndTest, BustOfTheComputerCreditsThePlayerOnce) {
    form->Activate();
    s().qtdmac = 35;
    s().lider = "jog";
    s().estouro = true;
    form->cheio();
    EXPECT_EQ(shownTexts().back(), "Perdi o jogo por exesso de cartas.");
    EXPECT_EQ(s().placarjog, 1);
    EXPECT_EQ(s().pontosjog, 35);
    EXPECT_FALSE(s().estouro);
    EXPECT_EQ(s().vez, 1);
}

// A bust that gives the computer its fifth hand ends the game: scores and points go back to zero
// and the computer leads.
TEST_F(EndTest, TheComputerWinsTheGameFiveToThree) {
    form->Activate();
    s().placarjog = 3;
    s().placarmac = 4;
    s().pontosjog = 12;
    s().pontosmac = 30;
    s().qtdjog = 35;
    s().lider = "mac";
    form->cheio();  // the fifth hand by a bust ends the game like any other
    EXPECT_EQ(shownTexts().back(), "Você perdeu esta rodada por 5 a 3   ");
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.title, "Final desta Rodada");
    EXPECT_EQ(s().placarjog, 0);
    EXPECT_EQ(s().placarmac, 0);
    EXPECT_EQ(s().pontosjog, 0);
    EXPECT_EQ(s().pontosmac, 0);
    EXPECT_EQ(form->LbPlacarJ()->text(), "0");
    EXPECT_EQ(s().vencedormao, kComputador);
    EXPECT_EQ(s().vez, 2);
}

struct ScoreCase {
    // Scores and points before the last hand, the points that hand adds, and the record score
    // expected.
    int placarmac, pontosjogBefore, pontosmac, lastHandPoints, score;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << "five to " << c.placarmac << ", " << c.pontosjogBefore << " + " << c.lastHandPoints << " points against "
        << c.pontosmac << ": score " << c.score;
}

class GameScores : public EndTest, public ::testing::WithParamInterface<ScoreCase> {};

// The player wins his fifth hand while the computer holds lastHandPoints cards; the record goes to
// place 1 after a name input box and Valeu.wav plays.
TEST_P(GameScores, ARecordIsEnteredStoredAndShown) {
    const ScoreCase& c = GetParam();
    inputAnswer = "Ana";
    module1().somligado = true;
    form->Activate();
    s().placarjog = 4;
    s().placarmac = c.placarmac;
    s().pontosjog = c.pontosjogBefore;
    s().pontosmac = c.pontosmac;
    Cards mac;
    // lastHandPoints cards of suit 2 with values 2, 3 and so on, so the computer's card count
    // equals the points added.
    for (int v = 2; v < 2 + c.lastHandPoints; ++v) mac.push_back({v, 2});
    Place(s(), {}, mac, {});
    s().lider = "jog";
    ASSERT_TRUE(form->testafim());

    ASSERT_FALSE(zembo::testing::ShownBoxes().empty());
    const plat::ShownBox& input = zembo::testing::ShownBoxes().back();
    EXPECT_TRUE(input.isInput);
    EXPECT_EQ(input.request.text, QString("Parabéns, você está entre os 10 melhores.") + CR + CR + "Informe o seu Nome:" + CR);
    EXPECT_EQ(input.request.title, "Os 10 mais.");
    bool cheered = false;
    // sounds holds paths; only the file name is compared.
    for (const QString& p : sounds) cheered = cheered || QFileInfo(p).fileName() == "Valeu.wav";
    EXPECT_TRUE(cheered);

    EXPECT_EQ(module1().recposicao, 1);
    EXPECT_EQ(module1().recnomes[1], "Ana");
    EXPECT_EQ(module1().recpontos[1], c.score);
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[1], "zembo::Mostrarecords");
    EXPECT_EQ(hallTexts[1], "Ana");
    EXPECT_EQ(hallTexts[11], QString::number(c.score));
    // The new record's name and score labels are yellow, and the other places are not.
    EXPECT_EQ(hallColours[1], QColor(255, 255, 0));
    EXPECT_EQ(hallColours[11], QColor(255, 255, 0));
    EXPECT_NE(hallColours[2], QColor(255, 255, 0));
    EXPECT_EQ(s().placarjog, 0);
    EXPECT_EQ(s().pontosjog, 0);
    EXPECT_EQ(s().vez, 1);  // the player won the last hand and leads

    // The hall of fame is in the registry: a fresh read finds it.
    module1() = Module1{};
    LerConfiguracao();
    EXPECT_EQ(module1().recnomes[1], "Ana");
    EXPECT_EQ(module1().recpontos[1], c.score);
    // Unused places read back as ".".
    EXPECT_EQ(module1().recnomes[2], ".");
}

INSTANTIATE_TEST_SUITE_P(Formula, GameScores,
                         ::testing::Values(ScoreCase{0, 33, 0, 7, 110},   // 5 to 0 with 40 points
                                           ScoreCase{2, 33, 20, 7, 64}),  // 5 to 2, 40 against 20
                         [](const auto& info) {
                             return "FiveTo" + std::to_string(info.param.placarmac) + "_Scores" +
                                    std::to_string(info.param.score);
                         });

// With 500 already at place 1, the new record goes to place 2, and the hall opened later by
// ImgBTClick(3) still marks it.
TEST_F(EndTest, TheRecordStaysHighlightedWhenOpenedFromTheMenu) {
    inputAnswer = "Bia";
    module1().recpontos[1] = 500;
    module1().recnomes[1] = "Zé";
    winTheGame(20);
    ASSERT_EQ(module1().recposicao, 2);
    // Cleared so the colours checked come only from this opening.
    hallColours = {};
    form->ImgBTClick(3);
    EXPECT_EQ(hallTexts[2], "Bia");
    EXPECT_EQ(hallColours[2], QColor(255, 255, 0));
    EXPECT_EQ(hallColours[12], QColor(255, 255, 0));
    EXPECT_NE(hallColours[1], QColor(255, 255, 0));
}

// An empty name stores nothing: recposicao stays 0, only the name prompt appears, no hall is shown
// and the next hand is still dealt.
TEST_F(EndTest, AnEmptyNameStoresNothingAndTheGameStillEnds) {
    inputAnswer = "";
    winTheGame(20);
    EXPECT_EQ(module1().recposicao, 0);
    EXPECT_EQ(module1().recpontos[1], 0);
    EXPECT_EQ(modals.size(), 1u);  // only the hand result
    ASSERT_EQ(zembo::testing::ShownBoxes().size(), 1u) << "no further message after the name was left empty";
    EXPECT_EQ(zembo::testing::ShownBoxes()[0].request.title, "Os 10 mais.");
    EXPECT_EQ(s().placarjog, 0);
    EXPECT_EQ(s().qtdjog, 4);
    module1() = Module1{};
    LerConfiguracao();
    EXPECT_EQ(module1().recnomes[1], ".");
}

TEST_F(EndTest, AWinWithoutARecordSaysSo) {
    winTheGame(0, 4, 99);  // 1 - 33 + 10 points: no score
    // The win message is the last box shown.
    EXPECT_EQ(shownTexts().back(), QString("Parabéns, Voce venceu. Mas não marcou record.") + CR + CR);
    EXPECT_EQ(zembo::testing::ShownBoxes().back().request.title, "Final da Rodada.");
    EXPECT_EQ(module1().recposicao, 0);
    EXPECT_EQ(s().placarjog, 0);
    EXPECT_EQ(s().placarmac, 0);
}

}  // namespace
}  // namespace zembo::testing
