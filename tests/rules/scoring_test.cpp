// The end of a hand and of a game: crediting, the score and the hall of fame.
#include "game/rules.h"
#include "game/scoring.h"
#include "mesa.h"

#include <gtest/gtest.h>

namespace zembo {
namespace {

TEST(Pontuacao, FormulaDoFimDoJogo) {
    struct Caso { int pontosjog, pontosmac, placarjog, placarmac, esperado; };
    // In these rows a computer score of 0 gives 1.5 times the player's points; otherwise
    // floor(pontosmac / 3) is subtracted. The added part goes 50, 40, 30, 10 as placarmac goes 0,
    // 1, 2, 4.
    const Caso casos[] = {
        {40, 0, 5, 0, 110},   // floor(1.5 x 40) + 50
        {40, 20, 5, 2, 64},   // 40 - floor(20 / 3) + 30
        {41, 0, 5, 0, 111},   // floor(61.5) + 50
        {10, 3, 5, 4, 19},    // 10 - 1 + 10
        {0, 0, 5, 0, 50},     // five hands won with both hands emptied: no points
        {2, 60, 5, 4, -8},    // 2 - 20 + 10: the score can fall below zero
        {1, 2, 5, 1, 41},     // floor(2 / 3) = 0
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PontuacaoFinal(c.pontosjog, c.pontosmac, c.placarjog, c.placarmac), c.esperado)
            << c.pontosjog << " against " << c.pontosmac << ", " << c.placarjog << " to " << c.placarmac;
    }
    // This overload reads the four values from the table state and gives the same 64 as the second
    // row.
    TableState t;
    t.pontosjog = 40;
    t.pontosmac = 20;
    t.placarjog = 5;
    t.placarmac = 2;
    EXPECT_EQ(PontuacaoFinal(t), 64);
}

// Names are N1, N2, ... from rank 1 in the given order, and "." for each rank after them up to
// kHallSize; only the given ranks get points.
Module1 HallCom(std::initializer_list<int> pontos) {
    Module1 m;
    int g = 0;
    for (int p : pontos) {
        ++g;
        m.recnomes[g] = QStringLiteral("N%1").arg(g);
        m.recpontos[g] = p;
    }
    for (++g; g <= kHallSize; ++g) m.recnomes[g] = QStringLiteral(".");
    return m;
}

// A score must beat a rank's points strictly. 201 takes rank 1, 200 ties rank 1 and goes to 2, 41
// beats the tenth's 40, and 40 or less gets 0, meaning no rank.
TEST(HallDaFama, PosicaoDaPontuacao) {
    const Module1 m = HallCom({200, 150, 120, 100, 90, 80, 70, 60, 50, 40});
    EXPECT_EQ(PosicaoNoRecorde(m, 201), 1);
    EXPECT_EQ(PosicaoNoRecorde(m, 200), 2);  // a tie goes below
    EXPECT_EQ(PosicaoNoRecorde(m, 120), 4);
    EXPECT_EQ(PosicaoNoRecorde(m, 41), 10);
    EXPECT_EQ(PosicaoNoRecorde(m, 40), 0);
    EXPECT_EQ(PosicaoNoRecorde(m, 3), 0);
}

// In an empty hall, 1 takes rank 1, while a score of 0 or below gets no rank.
TEST(HallDaFama, NadaGuardadoEPontuacaoAteZeroNaoFazRecorde) {
    const Module1 vazio = HallCom({});
    EXPECT_EQ(PosicaoNoRecorde(vazio, 0), 0);
    EXPECT_EQ(PosicaoNoRecorde(vazio, -6), 0);
    EXPECT_EQ(PosicaoNoRecorde(vazio, 1), 1);
}

// 120 ties rank 3, so it enters at rank 4. The old ranks 4 to 9 each move down one, the old tenth
// is dropped, and recposicao keeps the new rank.
TEST(HallDaFama, InsercaoDesceOsDeBaixoEDescartaODecimo) {
    Module1 m = HallCom({200, 150, 120, 100, 90, 80, 70, 60, 50, 40});
    const int g = PosicaoNoRecorde(m, 120);
    ASSERT_EQ(g, 4);
    InsereRecorde(m, g, QStringLiteral("Ana"), 120);
    EXPECT_EQ(m.recposicao, 4);
    const int esperado[] = {0, 200, 150, 120, 120, 100, 90, 80, 70, 60, 50};
    for (int k = 1; k <= kHallSize; ++k) EXPECT_EQ(m.recpontos[k], esperado[k]) << "rank " << k;
    EXPECT_EQ(m.recnomes[3], QStringLiteral("N3"));
    EXPECT_EQ(m.recnomes[4], QStringLiteral("Ana"));
    EXPECT_EQ(m.recnomes[5], QStringLiteral("N4"));
    EXPECT_EQ(m.recnomes[10], QStringLiteral("N9"));  // N10 is gone
}

// With two entries, 50 goes to rank 1 and pushes both down. Inserting at rank 10 writes there even
// below empty ranks, whose points read 0. Rank 0 changes nothing.
TEST(HallDaFama, InsercaoNoTopoENoFim) {
    Module1 m = HallCom({30, 20});
    InsereRecorde(m, PosicaoNoRecorde(m, 50), QStringLiteral("Bia"), 50);
    EXPECT_EQ(m.recnomes[1], QStringLiteral("Bia"));
    EXPECT_EQ(m.recpontos[2], 30);
    EXPECT_EQ(m.recpontos[3], 20);
    EXPECT_EQ(m.recnomes[4], QStringLiteral("."));

    InsereRecorde(m, 10, QStringLiteral("Caio"), 1);
    EXPECT_EQ(m.recnomes[10], QStringLiteral("Caio"));
    EXPECT_EQ(m.recpontos[9], 0);
    EXPECT_EQ(m.recposicao, 10);

    const Module1 antes = m;
    InsereRecorde(m, 0, QStringLiteral("Nada"), 999);  // no rank: nothing changes
    EXPECT_EQ(m.recnomes, antes.recnomes);
    EXPECT_EQ(m.recpontos, antes.recpontos);
    EXPECT_EQ(m.recposicao, 10);
}

// Each row starts from hands won 2 and 3 and points 10 and 11. The winner gets one hand plus the
// other side's card count as points. If both hands are empty no points move and the leader wins:
// kLiderJog means the player, any other value the computer.
TEST(CreditoDaMao, QuemEsvaziaAMaoGanhaAsCartasDoOutro) {
    struct Caso { int qtdjog, qtdmac; QString lider; QString vencedor; int pontos; bool ambas; };
    const Caso casos[] = {
        {0, 7, kLiderMac, kJogador, 7, false},
        {1, 0, kLiderJog, kComputador, 1, false},
        {0, 0, kLiderJog, kJogador, 0, true},     // both emptied: the trick's leader
        {0, 0, kLiderMac, kComputador, 0, true},
        {0, 0, QString(), kComputador, 0, true},  // any leader but "jog" is the computer
    };
    for (const auto& c : casos) {
        TableState t;
        t.qtdjog = c.qtdjog;
        t.qtdmac = c.qtdmac;
        t.lider = c.lider;
        t.placarjog = 2;
        t.placarmac = 3;
        t.pontosjog = 10;
        t.pontosmac = 11;
        ASSERT_TRUE(MaoTerminou(t));
        const CreditoDaMao cr = ApuraMaoVazia(t);
        EXPECT_EQ(cr.vencedor, c.vencedor);
        EXPECT_EQ(cr.pontos, c.pontos);
        EXPECT_EQ(cr.ambasVazias, c.ambas);
        AplicaCredito(t, cr);
        EXPECT_EQ(t.vencedormao, c.vencedor);
        const bool jog = c.vencedor == kJogador;
        EXPECT_EQ(t.placarjog, jog ? 3 : 2);
        EXPECT_EQ(t.placarmac, jog ? 3 : 4);
        EXPECT_EQ(t.pontosjog, jog ? 10 + c.pontos : 10);
        EXPECT_EQ(t.pontosmac, jog ? 11 : 11 + c.pontos);
    }
}

// With neither hand empty, the credit names no winner. Applying it changes no score and keeps the
// previous hand winner.
TEST(CreditoDaMao, SemMaoVaziaNaoCreditaNada) {
    TableState t;
    t.qtdjog = 2;
    t.qtdmac = 3;
    t.vencedormao = kComputador;
    EXPECT_FALSE(MaoTerminou(t));
    const CreditoDaMao cr = ApuraMaoVazia(t);
    EXPECT_TRUE(cr.vencedor.isEmpty());
    AplicaCredito(t, cr);
    EXPECT_EQ(t.placarjog + t.placarmac + t.pontosjog + t.pontosmac, 0);
    EXPECT_EQ(t.vencedormao, kComputador);
}

// A bust shows as a count of 35. The player's 35 gives the computer one hand and 35 points, and
// the computer's 35 does the same for the player.
TEST(CreditoDaMao, EstouroCreditaOOutroLadoUmaVez) {
    TableState t;
    t.qtdjog = 35;  // the player's draw busted
    t.qtdmac = 6;
    t.lider = kLiderMac;
    CreditoDaMao cr = ApuraEstouro(t);
    EXPECT_EQ(cr.vencedor, kComputador);
    EXPECT_EQ(cr.pontos, 35);
    AplicaCredito(t, cr);
    EXPECT_EQ(t.placarmac, 1);
    EXPECT_EQ(t.pontosmac, 35);

    TableState u;
    u.qtdjog = 4;
    u.qtdmac = 35;  // the computer's draw busted
    u.lider = kLiderJog;
    cr = ApuraEstouro(u);
    EXPECT_EQ(cr.vencedor, kJogador);
    EXPECT_EQ(cr.pontos, 35);
    AplicaCredito(u, cr);
    EXPECT_EQ(u.placarjog, 1);
    EXPECT_EQ(u.pontosjog, 35);
    EXPECT_EQ(u.vencedormao, kJogador);
}

// Five hands won by either side ends the game, while four each continues. ZeraJogo clears hands
// and points on both sides.
TEST(FimDeJogo, CincoMaosEncerramOJogo) {
    TableState t;
    EXPECT_EQ(TestaFimDeJogo(t), FimDeJogo::Continua);
    t.placarmac = 4;
    t.placarjog = 4;
    EXPECT_EQ(TestaFimDeJogo(t), FimDeJogo::Continua);
    t.placarjog = 5;
    EXPECT_EQ(TestaFimDeJogo(t), FimDeJogo::JogadorVenceu);
    t.placarjog = 3;
    t.placarmac = 5;
    EXPECT_EQ(TestaFimDeJogo(t), FimDeJogo::ComputadorVenceu);
    t.pontosjog = 9;
    t.pontosmac = 12;
    t.vencedormao = kComputador;
    ZeraJogo(t);
    EXPECT_EQ(t.placarjog + t.placarmac + t.pontosjog + t.pontosmac, 0);
    EXPECT_EQ(t.vencedormao, kComputador);  // the last hand's winner still leads
}

}  // namespace
}  // namespace zembo
