// Many whole hands with seeded deals and a simple player, checking after
// every action that the table is consistent.
#include "game/deal.h"
#include "table_fixture.h"

#include <random>
#include <set>

namespace zembo::testing {
namespace {

// Plays up to 60 hands per seed with a random player and checks after each action that the table
// state and its widgets agree. On its turn to lead the player plays any card. When answering it
// usually plays a card of the led suit, and otherwise draws or takes the led card. inPlay collects
// every card held, in the stock or led, and rejects any card out of range or held twice, while
// checkRest checks counts, box visibility, labels, prompt and scores between moves. Within a hand
// the set of cards in play may only shrink.
class RandomPlay : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    // The led card counts only while the player must answer (vez 2). Values 2 to 13 in suits 1 to
    // 4 allow 48 distinct cards, the figure used to spot a new deal.
    std::set<std::pair<int, int>> inPlay() {
        std::set<std::pair<int, int>> cards;
        auto add = [&](Carta c) {
            ASSERT_GE(c.valor, 2);
            ASSERT_LE(c.valor, 13);
            ASSERT_GE(c.naipe, 1);
            ASSERT_LE(c.naipe, 4);
            // insert reports false for a card already collected, which is how a doubled card is
            // found.
            ASSERT_TRUE(cards.insert({c.valor, c.naipe}).second) << "doubled card " << c.valor << "/" << c.naipe;
        };
        for (int i = 1; i <= s().qtdjog; ++i) add(s().jog(i));
        for (int i = 1; i <= s().qtdmac; ++i) add(s().mac(i));
        for (int i = 1; i <= s().qtdbar; ++i) add(s().bar(i));
        if (s().vez == 2) add({s().valorlance, s().naipelance});
        return cards;
    }

    // Called between actions, when no move should be running. The first qtdjog and qtdmac boxes
    // out of 35 must be visible and the rest hidden, and the first qtdbar stock boxes must be
    // visible.
    void checkRest() {
        const TableState& t = s();
        ASSERT_GE(t.qtdjog, 1);
        ASSERT_LE(t.qtdjog, 35);
        // The computer may have led its last card; the trick then ends the hand.
        ASSERT_GE(t.qtdmac, t.vez == 2 ? 0 : 1);
        ASSERT_LE(t.qtdmac, 35);
        ASSERT_GE(t.qtdbar, 0);
        ASSERT_FALSE(t.estouro);
        ASSERT_FALSE(t.revelar);
        ASSERT_TRUE(t.vez == 1 || t.vez == 2);
        for (int i = 1; i <= 35; ++i) {
            ASSERT_EQ(!form->cj(i)->isHidden(), i <= t.qtdjog) << "player box " << i;
            ASSERT_EQ(!form->cm(i)->isHidden(), i <= t.qtdmac) << "computer box " << i;
        }
        for (int i = 1; i <= t.qtdbar; ++i) ASSERT_FALSE(form->cb(i)->isHidden()) << "stock box " << i;
        ASSERT_EQ(form->Labeljog()->text(), QString::number(t.qtdjog));
        ASSERT_EQ(form->labelmac()->text(), QString::number(t.qtdmac));
        static const QStringList prompts{"Lance uma Carta.", "Escolha uma Carta resposta.", "Pegue cartas no baralho.",
                                         "Pegue a carta que foi lancada."};
        ASSERT_TRUE(prompts.contains(prompt())) << prompt().toStdString();
        // The draw button must be hidden while the player leads.
        if (t.vez == 1) {
            ASSERT_TRUE(form->ImGPegar()->isHidden());
        }
        ASSERT_LE(t.placarjog, 4);
        ASSERT_LE(t.placarmac, 4);
        ASSERT_FALSE(form->moveRunning());
    }
};

TEST_P(RandomPlay, WholeHandsKeepTheTableConsistent) {
    // rng chooses the player's moves and dealRng drives the shuffles, so each seed replays the
    // same games.
    std::mt19937 rng(GetParam());
    // Even seeds play with automatic drawing and odd seeds without it.
    module1().buscaauto = GetParam() % 2 == 0;
    inputAnswer = "Tester";
    // Deals follow the seed, not the clock, so a seed replays its games.
    std::mt19937 dealRng(static_cast<std::uint32_t>(GetParam()) * 7919u);
    form->setDealHook([&](TableState& t) {
        EmbaralharCom(t, [&] { return std::uniform_real_distribution<double>(0, 1)(dealRng); });
    });
    form->Activate();

    int hands = 0;
    int lastHandsWon = 0;
    std::set<std::pair<int, int>> before = inPlay();
    // The cap of 10000 actions makes a game that never ends fail the final check instead of
    // looping forever.
    for (int action = 0; action < 10000 && hands < 60; ++action) {
        checkRest();
        if (HasFatalFailure()) return;
        const TableState& t = s();
        // Whether the player holds the led suit; it matters only when vez is 2.
        const bool holds = [&] {
            for (int i = 1; i <= t.qtdjog; ++i)
                if (t.naipejog[i] == t.naipelance) return true;
            return false;
        }();
        if (t.vez == 1) {
            form->cj(1 + static_cast<int>(rng() % t.qtdjog))->click();
        } else if (holds && rng() % 8 != 0) {
            std::vector<int> candidates;
            for (int i = 1; i <= t.qtdjog; ++i)
                if (t.naipejog[i] == t.naipelance) candidates.push_back(i);
            form->cj(candidates[rng() % candidates.size()])->click();
        } else if (t.qtdbar > 0) {
            if (rng() % 2) form->ImGPegar()->click();
            else {
                const int slot = 1 + static_cast<int>(rng() % t.qtdbar);
                form->cb(slot)->click();
            }
        } else {
            form->lance1()->click();
        }
        const std::set<std::pair<int, int>> after = inPlay();
        if (HasFatalFailure()) return;
        const int handsWon = s().placarjog + s().placarmac;
        // A new deal shows all 48 cards, a finished hand changes the sum of the scores, and the
        // score window shows up as a modal; any one of these counts a hand.
        const bool newHand = after.size() == 48 || handsWon != lastHandsWon || modals.size() > 0;
        if (!newHand) {
            // Within a hand, cards only leave play, so every card now in play must have been in
            // play before.
            for (const auto& c : after) ASSERT_TRUE(before.count(c)) << "a card came back: " << c.first << "/" << c.second;
        } else {
            ++hands;
        }
        lastHandsWon = handsWon;
        // Cleared so that the next action's check sees only the windows that action opened.
        modals.clear();
        before = after;
    }
    EXPECT_GE(hands, 60) << "hands did not come to an end";
}

// Seeds 1 to 8; the end of the range is excluded.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Range(1, 9),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace zembo::testing
