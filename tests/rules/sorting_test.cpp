// Sorting the player's hand: by suit, then by value, alternating.
#include "game/sorting.h"
#include "mesa.h"

#include <gtest/gtest.h>

namespace zembo {
namespace {

using teste::Cartas;

// Pairs are given as {naipe, valor}. The first click sorts by suit and then by value, giving suit
// 1 as 2, 9, 13 and then 10 of suit 2. The second click sorts by value, the third by suit again.
TEST(Ordenar, AlternaNaipeValorNaipe) {
    TableState t;
    teste::PoeJog(t, {{3, 13}, {1, 9}, {4, 2}, {1, 2}, {3, 9}, {2, 10}, {1, 13}});

    ordenar(t);
    EXPECT_EQ(t.modoordem, 1);
    const auto porNaipe = Cartas({{1, 2}, {1, 9}, {1, 13}, {2, 10}, {3, 9}, {3, 13}, {4, 2}});
    EXPECT_EQ(teste::MaoJog(t), porNaipe);

    ordenar(t);
    EXPECT_EQ(t.modoordem, 2);
    // Equal values keep the suit order the last sort left.
    EXPECT_EQ(teste::MaoJog(t), Cartas({{1, 2}, {4, 2}, {1, 9}, {3, 9}, {2, 10}, {1, 13}, {3, 13}}));

    ordenar(t);
    EXPECT_EQ(t.modoordem, 1);
    EXPECT_EQ(teste::MaoJog(t), porNaipe);
    EXPECT_EQ(t.qtdjog, 7);
}

// Both 5s and both 7s keep their incoming order, {4,7} before {1,7}, not suit order.
TEST(Ordenar, PorValorMantemAOrdemDasCartasDeMesmoValor) {
    TableState t;
    teste::PoeJog(t, {{2, 5}, {4, 7}, {1, 7}, {3, 5}});
    t.modoordem = 1;  // the next click sorts by value
    ordenar(t);
    // The cards came in this order since the last sort: it stays within each value.
    EXPECT_EQ(teste::MaoJog(t), Cartas({{2, 5}, {3, 5}, {4, 7}, {1, 7}}));
}

// A fresh state has mode 0, and the first click still sorts by suit.
TEST(Ordenar, PrimeiroCliquePorNaipeMesmoDepoisDeUmModoVazio) {
    TableState t;
    teste::PoeJog(t, {{4, 3}, {2, 3}});
    ASSERT_EQ(t.modoordem, 0);
    ordenar(t);
    EXPECT_EQ(teste::MaoJog(t), Cartas({{2, 3}, {4, 3}}));
}

// Two clicks on an empty hand move the mode from 0 to 2 and touch no cards.
TEST(Ordenar, UmaCartaOuNenhumaSoAvancaOModo) {
    TableState t;
    teste::PoeJog(t, {{3, 8}});
    ordenar(t);
    EXPECT_EQ(teste::MaoJog(t), Cartas({{3, 8}}));
    EXPECT_EQ(t.modoordem, 1);

    TableState vazia;
    ordenar(vazia);
    ordenar(vazia);
    EXPECT_EQ(vazia.qtdjog, 0);
    EXPECT_EQ(vazia.modoordem, 2);
}

// The computer's hand and the stock must come out unchanged, and the slot past the 3-card hand
// must stay empty.
TEST(Ordenar, SoMexeNaMaoDoJogador) {
    TableState t;
    teste::PoeJog(t, {{4, 3}, {2, 3}, {1, 13}});
    teste::PoeMac(t, {{4, 9}, {1, 2}});
    teste::PoeBaralho(t, {{3, 3}, {2, 2}});
    t.valorjog[4] = 0;  // the slot past the hand stays empty
    const TableState antes = t;
    ordenar(t);
    EXPECT_EQ(t.valormac, antes.valormac);
    EXPECT_EQ(t.naipemac, antes.naipemac);
    EXPECT_EQ(t.valorbar, antes.valorbar);
    EXPECT_EQ(t.naipebar, antes.naipebar);
    EXPECT_EQ(t.jog(4), Carta{});
}

// Walking suits 4 down to 1 and values 13 down to 2 gives 12 cards each of suits 4 and 3 and 11 of
// suit 2. The sort must turn this fully reversed hand into strictly ascending (suit, value).
TEST(Ordenar, MaoCheiaDe35CartasFicaComTodasAsCartas) {
    TableState t;
    std::vector<teste::Par> mao;
    for (int naipe = 4; naipe >= 1 && mao.size() < 35; --naipe)
        for (int v = 13; v >= 2 && mao.size() < 35; --v) mao.push_back({naipe, v});
    teste::PoeJog(t, mao);
    ordenar(t);
    auto depois = teste::MaoJog(t);
    ASSERT_EQ(depois.size(), 35u);
    for (std::size_t i = 1; i < depois.size(); ++i) {
        const auto& a = depois[i - 1];
        const auto& b = depois[i];
        EXPECT_TRUE(a.naipe < b.naipe || (a.naipe == b.naipe && a.valor < b.valor)) << "slot " << i + 1;
    }
}

}  // namespace
}  // namespace zembo
