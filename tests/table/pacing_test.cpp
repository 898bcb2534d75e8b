// The pacing of whole hands played through the table's own handlers: every
// wait and every animation, in order, as the timing module was asked for
// them. The numbers are the game's pacing itself, written out here so that a
// wait moved, dropped or given another length shows.
#include "platform/timing.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <iomanip>
#include <sstream>

namespace plat {
inline void PrintTo(const WaitRecord& w, std::ostream* os) {
    switch (w.kind) {
        case WaitRecord::Kind::Sleep: *os << "sleep " << w.amount << " ms"; break;
        case WaitRecord::Kind::Pause: *os << "pause " << w.amount << " s"; break;
        case WaitRecord::Kind::Animation: *os << w.steps << " steps of " << w.amount << " ms"; break;
    }
}
}  // namespace plat

namespace zembo::testing {
namespace {

using W = plat::WaitRecord;
using Trace = std::vector<W>;

W Sleep(int ms) { return {W::Kind::Sleep, double(ms), 0}; }
W Pause(double s) { return {W::Kind::Pause, s, 0}; }
W Steps(int n, int ms = 1) { return {W::Kind::Animation, double(ms), n}; }

Trace operator+(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The pieces every hand is made of.
Trace Deal(int stock = 40) { return {Steps(35), Steps(40), Steps(stock, 5)}; }
const Trace kPlayerLeads{Steps(25), Sleep(300)};
const Trace kPlayerAnswers{Steps(24)};
const Trace kComputerPlays{Sleep(400), Steps(25)};  // shown face-up, then to the table
const Trace kComputerLeadsNext = Trace{Pause(0.5)} + kComputerPlays;
const Trace kTrickAwayAfterPlayerLed{Pause(0.6), Steps(10), Sleep(50)};
const Trace kTrickAwayAfterComputerLed{Pause(0.6), Steps(14), Sleep(50)};
const Trace kComputerDrawsForTheSuit{Sleep(200), Steps(10), Sleep(25)};
const Trace kComputerDrawsToFish{Steps(10), Sleep(25)};
const Trace kComputerTakes{Sleep(400), Steps(14), Sleep(300)};
const Trace kPlayerDraws{Steps(10)};
const Trace kPlayerTakes{Steps(10), Pause(0.5)};
const Trace kPlayerTakesAutomatically{Pause(0.3), Steps(10), Pause(0.5)};
Trace HandEnds(int stock) {
    Trace t{Sleep(200)};
    if (stock > 0) t.push_back(Steps(stock, 5));  // the stock spread face-up
    t.push_back(Sleep(200));
    return t;
}

class PacingTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        plat::SetWaitRecorder([this](const W& w) { trace_.push_back(w); });
    }
    void TearDown() override {
        plat::SetWaitRecorder({});
        TableTest::TearDown();
    }
    // The waits since the last call.
    Trace waits() { return std::exchange(trace_, {}); }

private:
    Trace trace_;
};

TEST_F(PacingTest, AHandLedByThePlayerWithDrawsToItsEnd) {
    const Cards jog{{13, 1}, {3, 2}, {4, 3}, {8, 3}};
    const Cards mac{{2, 1}, {5, 3}, {6, 3}, {7, 4}};
    Cards stock = Rest({jog, mac, {{10, 4}, {9, 2}}}, 38);
    stock.insert(stock.end(), {{10, 4}, {9, 2}});  // the 9 of clubs on top
    dealWith(jog, mac, stock);
    EXPECT_EQ(waits(), Deal());

    form->cj(1)->click();  // the ace of hearts; the computer gives its 2
    EXPECT_EQ(waits(), kPlayerLeads + kComputerPlays + kTrickAwayAfterPlayerLed);

    form->cj(1)->click();  // the 3 of clubs: the computer draws the 9 and wins, then leads its 7 of spades
    EXPECT_EQ(waits(), kPlayerLeads + kComputerDrawsForTheSuit + kComputerPlays + kTrickAwayAfterPlayerLed +
                           kComputerLeadsNext);
    ASSERT_EQ(prompt(), "Pegue cartas no baralho.");

    form->ImGPegar()->click();  // draws the jack of spades
    EXPECT_EQ(waits(), kPlayerDraws);
    ASSERT_EQ(s().jog(3), (Carta{10, 4}));

    form->cj(3)->click();  // the jack beats the 7
    EXPECT_EQ(waits(), kPlayerAnswers + kTrickAwayAfterComputerLed);
    ASSERT_EQ(s().vez, 1);

    form->cj(2)->click();  // the 8 of diamonds; the computer gives its 5
    EXPECT_EQ(waits(), kPlayerLeads + kComputerPlays + kTrickAwayAfterPlayerLed);

    form->cj(1)->click();  // the last card of each side: the hand ends and the next is dealt
    EXPECT_EQ(waits(), kPlayerLeads + kComputerPlays + kTrickAwayAfterPlayerLed + HandEnds(38) + Deal());
    EXPECT_EQ(modals, std::vector<QString>{"zembo::FrmPlacar"});
    EXPECT_EQ(s().placarjog, 1);
}

TEST_F(PacingTest, AHandLedByTheComputerWithAutomaticDrawingAndTakes) {
    module1().buscaauto = true;
    s().vencedormao = kComputador;
    const Cards jog{{5, 1}, {6, 1}, {7, 3}, {8, 3}};
    const Cards mac{{12, 2}, {3, 3}, {9, 4}, {2, 4}};
    dealWith(jog, mac, {{4, 1}});
    // The queen of clubs at once; the player draws the stock's last card, then
    // takes the queen by himself, and the computer leads again at once.
    EXPECT_EQ(waits(), Deal(1) + kComputerPlays + kPlayerDraws + kPlayerTakesAutomatically + kComputerPlays);
    ASSERT_EQ(prompt(), "Pegue a carta que foi lancada.");

    form->lance1()->click();  // takes the 9 of spades; the computer leads its 2 of spades
    EXPECT_EQ(waits(), kPlayerTakes + kComputerPlays);
    ASSERT_EQ(prompt(), "Escolha uma Carta resposta.");

    form->cj(7)->click();  // the 9 of spades beats the 2
    EXPECT_EQ(waits(), kPlayerAnswers + kTrickAwayAfterComputerLed);

    form->cj(1)->click();  // the 5 of hearts: the computer lacks hearts and the stock is empty
    EXPECT_EQ(waits(), kPlayerLeads + kComputerTakes);
    ASSERT_EQ(s().vez, 1);

    form->cj(2)->click();  // the 7 of diamonds; the computer gives its 3
    EXPECT_EQ(waits(), kPlayerLeads + kComputerPlays + kTrickAwayAfterPlayerLed);
}

TEST_F(PacingTest, TheComputerFishesWithoutWaitingAgainstALowLeadOnThePlayersLastCard) {
    const Cards jog{{3, 1}, {13, 4}};
    const Cards mac{{2, 1}, {5, 2}, {7, 3}, {9, 4}};
    Cards stock;
    for (int valor = 2; valor <= 12 && stock.size() < 20; ++valor)
        for (int naipe = 2; naipe <= 3 && stock.size() < 20; ++naipe)
            if (!(valor == 5 && naipe == 2) && !(valor == 7 && naipe == 3)) stock.push_back({valor, naipe});
    dealWith(jog, mac, stock);
    waits();
    form->cj(1)->click();
    Trace fishing;
    for (int i = 0; i < 9; ++i) fishing = fishing + kComputerDrawsToFish;
    EXPECT_EQ(waits(), kPlayerLeads + fishing + kComputerPlays + kTrickAwayAfterPlayerLed);
}

TEST_F(PacingTest, AVoluntaryDrawAndAVoluntaryTake) {
    s().vencedormao = kComputador;
    const Cards jog{{2, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{13, 1}, {2, 3}, {3, 3}, {4, 4}};  // leads the ace of hearts
    dealWith(jog, mac, {{6, 2}});
    EXPECT_EQ(waits(), Deal(1) + kComputerPlays);
    form->cb(1)->click();  // holding a heart, he draws by choice
    EXPECT_EQ(waits(), kPlayerDraws);
    form->lance1()->click();  // and takes the ace by choice; the computer leads again
    EXPECT_EQ(waits(), kPlayerTakes + kComputerPlays);
}

TEST_F(PacingTest, ACardBackChangeRedrawsTheStockCardByCard) {
    form->Activate();
    waits();
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &f8);
    EXPECT_EQ(waits(), (Trace{Steps(40, 5)}));
}

}  // namespace
}  // namespace zembo::testing
