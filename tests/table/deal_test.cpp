/*
 * Checks the deal and the card shape from the outside. Card numbers 1 to 48 must map to a value
 * and suit. A shuffle must give four cards to each side and forty to the stock, each number once,
 * in a fixed order, and it must repeat exactly for the same seed and clock. A scripted draw
 * sequence steers EmbaralharCom so its handling of repeats can be traced. GetRegiaoPic must turn a
 * picture into a region by cutting out the pixels of one colour.
 */
#include "game/deal.h"
#include "game/support/window_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zembo {
namespace {

// One row of the mapping: a card number k and the card CartaDoNumero must return for it.
struct NumberCase {
    int k;
    Carta carta;
};

// gtest uses this to print a failing parameter in words instead of raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "card " << c.k << " is value " << c.carta.valor << " of suit " << c.carta.naipe;
}

class CardNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CardNumbers, MapToSuitAndValue) {
    // Compares whole cards, so both value and suit must match.
    EXPECT_EQ(CartaDoNumero(GetParam().k), GetParam().carta);
}

// Each suit of twelve starts with its ace, then 2 to the king.
INSTANTIATE_TEST_SUITE_P(Deck, CardNumbers,
                         ::testing::Values(NumberCase{1, {13, 1}}, NumberCase{2, {2, 1}}, NumberCase{12, {12, 1}},
                                           NumberCase{13, {13, 2}}, NumberCase{24, {12, 2}}, NumberCase{25, {13, 3}},
                                           NumberCase{37, {13, 4}}, NumberCase{48, {12, 4}}),
                         [](const auto& info) { return "Card" + std::to_string(info.param.k); });

// A clock that never moves, so a deal depends only on the generator's seed and its own state.
double FrozenClock() { return 43200.0; }

TEST(Deal, GivesFourFourAndFortyWithEveryCardOnce) {
    // Several seeds, so counts that hold for one seed by chance must still hold for the others.
    for (std::uint64_t seed : {1ull, 2ull, 99ull, 123456789ull}) {
        TableState s;
        GeradorDoBaralho g(seed);
        Embaralhar(s, g, FrozenClock);
        ASSERT_EQ(s.qtdjog, 4);
        ASSERT_EQ(s.qtdmac, 4);
        ASSERT_EQ(s.qtdbar, 40);
        // ordembaralho is 1-based; slots 1 to 48 hold the shuffle, so 48 distinct numbers from 1
        // to 48 means a permutation.
        std::set<int> numbers(s.ordembaralho.begin() + 1, s.ordembaralho.begin() + 49);
        EXPECT_EQ(numbers.size(), 48u);
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), 48);
        // Every dealt card as a (value, suit) pair; 48 distinct pairs means no card appears twice
        // across the hands and the stock.
        std::set<std::pair<int, int>> cards;
        for (int i = 1; i <= 4; ++i) cards.insert({s.valorjog[i], s.naipejog[i]});
        for (int i = 1; i <= 4; ++i) cards.insert({s.valormac[i], s.naipemac[i]});
        for (int i = 1; i <= 40; ++i) cards.insert({s.valorbar[i], s.naipebar[i]});
        EXPECT_EQ(cards.size(), 48u);
        // Values run 2 to 13 because the ace is stored as 13, as the mapping cases show.
        for (auto [valor, naipe] : cards) {
            EXPECT_GE(valor, 2);
            EXPECT_LE(valor, 13);
            EXPECT_GE(naipe, 1);
            EXPECT_LE(naipe, 4);
        }
    }
}

// Numbers 1 to 4 go to the player, 5 to 8 to the computer and 9 to 48 to the stock; for example,
// stock slot 1 takes ordembaralho[9].
TEST(Deal, HandsAndStockFollowTheShuffleOrder) {
    TableState s;
    GeradorDoBaralho g(7);
    Embaralhar(s, g, FrozenClock);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.jog(i), CartaDoNumero(s.ordembaralho[i]));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.mac(i), CartaDoNumero(s.ordembaralho[i + 4]));
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(s.bar(i), CartaDoNumero(s.ordembaralho[i + 8]));
    // The top of the stock is the last card the shuffle placed.
    EXPECT_EQ(s.bar(40), CartaDoNumero(s.ordembaralho[48]));
}

// naipefalta starts at a known suit so the test can see the deal reset it.
TEST(Deal, ResetsWhatIsKnownOfThePlayersSuits) {
    TableState s;
    s.naipefalta = 3;
    GeradorDoBaralho g(5);
    Embaralhar(s, g, FrozenClock);
    EXPECT_EQ(s.naipefalta, kNaipeDesconhecido);
}

// One generator makes two deals; they must differ although both re-seeds see the same clock value,
// so the generator's own state has to move on between deals.
TEST(Deal, AnUnchangedClockStillGivesFreshDeals) {
    // The clock moves in steps, so most re-seeds of a deal see one value.
    TableState a, b;
    GeradorDoBaralho g(11);
    Embaralhar(a, g, FrozenClock);
    Embaralhar(b, g, FrozenClock);
    EXPECT_NE(a.ordembaralho, b.ordembaralho);
}

// Two generators with one seed and one clock must agree slot by slot, which lets a seed replay a
// game.
TEST(Deal, SameSeedAndClockGiveTheSameDeal) {
    TableState a, b;
    GeradorDoBaralho g1(42), g2(42);
    Embaralhar(a, g1, FrozenClock);
    Embaralhar(b, g2, FrozenClock);
    EXPECT_EQ(a.ordembaralho, b.ordembaralho);
}

TEST(Deal, HittingTheTopLowersItEvenForAPlacedNumber) {
    // 47 first; then 48 (the top, which drops to 47); then 47 again: the top
    // drops to 46 although 47 is a repeat, which is drawn afresh as the new top.
    std::vector<double> draws = {46.5 / 48};
    // Every later draw is just below 1 and lands on the current top, so the numbers fall one by
    // one.
    for (int i = 0; i < 200; ++i) draws.push_back(0.9999);
    std::size_t next = 0;
    int calls = 0;
    TableState s;
    // EmbaralharCom takes its draws from this lambda instead of a generator; calls counts how many
    // it asks for.
    EmbaralharCom(s, [&] {
        ++calls;
        return draws[next++];
    });
    EXPECT_EQ(s.ordembaralho[1], 47);
    EXPECT_EQ(s.ordembaralho[2], 48);
    EXPECT_EQ(s.ordembaralho[3], 46);
    // With every draw after the repeat at the top, the numbers go 46, 45 and so on down, so the
    // last slot gets 1.
    EXPECT_EQ(s.ordembaralho[48], 1);
    EXPECT_EQ(calls, 49);  // one repeat in all
    // Even with the repeat, the result is still a full permutation of 1 to 48.
    std::set<int> numbers(s.ordembaralho.begin() + 1, s.ordembaralho.begin() + 49);
    EXPECT_EQ(numbers.size(), 48u);
}

// Reseeding with one fixed value before each draw still gives draws that spread across [0, 1), as
// the lo and hi checks require over 100000 tries.
TEST(Generator, DrawsAreInTheUnitInterval) {
    GeradorDoBaralho g(77);
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        g.Reseed(1.0);
        const double r = g.Next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

// A 71 x 96 card: white with the twelve corner pixels in the table green.
QImage CardWithCorners() {
    QImage img(71, 96, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb g = kVerdeMesa;
    // Three pixels per corner: two on the edge row and one on the row next to it, 4 x 3 = 12 in
    // all.
    for (int x : {0, 1, 69, 70}) {
        img.setPixel(x, 0, g);
        img.setPixel(x, 95, g);
    }
    for (int x : {0, 70}) {
        img.setPixel(x, 1, g);
        img.setPixel(x, 94, g);
    }
    return img;
}

// Each pixel must be in the region unless it has the table colour; the count and the bounding box
// confirm that the corners are the only cut.
TEST(CardShape, LosesExactlyItsTwelveCornerPixels) {
    const QImage card = CardWithCorners();
    const QRegion r = GetRegiaoPic(card, kVerdeMesa);
    int inside = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 71; ++x) {
            const bool corner = card.pixel(x, y) == kVerdeMesa;
            EXPECT_EQ(r.contains(QPoint(x, y)), !corner) << x << "," << y;
            inside += r.contains(QPoint(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(inside, 71 * 96 - 12);
    // The bounding box stays the full card because every edge row and column keeps some pixels.
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, 71, 96));
}

// No pixel matches the colour, so the region is the whole picture rectangle.
TEST(CardShape, APictureWithoutTheColourKeepsItsRectangle) {
    QImage img(71, 96, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_EQ(GetRegiaoPic(img, kVerdeMesa), QRegion(0, 0, 71, 96));
}

// A run of four matching pixels in row 1 is cut as one 4 x 1 rectangle, and the rest of the
// picture is kept.
TEST(CardShape, RunsInsideARowAreCutWhole) {
    QImage img(10, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 3; x < 7; ++x) img.setPixel(x, 1, kVerdeMesa);
    const QRegion r = GetRegiaoPic(img, kVerdeMesa);
    EXPECT_EQ(r, QRegion(0, 0, 10, 2) - QRegion(3, 1, 4, 1));
}

// A null image gives an empty region rather than a rectangle.
TEST(CardShape, NoPictureGivesNoRegion) { EXPECT_TRUE(GetRegiaoPic(QImage(), kVerdeMesa).isEmpty()); }

}  // namespace
}  // namespace zembo
