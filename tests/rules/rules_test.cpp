// The shared rules: follow suit, the next-lower card, the trick's winner and
// what a draw or a take does to the hands.
#include "game/rules.h"
#include "mesa.h"

#include <gtest/gtest.h>

namespace zembo {
namespace {

using teste::C;
using teste::Cartas;

// ProximaMenor keeps the suit; the rows show the value dropping by one, with 10 going to 9, and 2
// giving the empty Carta{}.
TEST(Regras, ProximaMenorEhOValorUmAbaixoNoMesmoNaipe) {
    EXPECT_EQ(ProximaMenor(C(3, 13)), C(3, 12));
    EXPECT_EQ(ProximaMenor(C(2, 10)), C(2, 9));  // the 9 under the jack: there are no tens
    EXPECT_EQ(ProximaMenor(C(4, 3)), C(4, 2));
    EXPECT_EQ(ProximaMenor(C(1, 2)), Carta{});    // a 2 has none
}

// AchaCarta searches one side's slots from 1 up to its count and returns the first matching slot,
// or 0. The player's side is empty here, so it finds nothing.
TEST(Regras, AchaCartaDevolveOPrimeiroSlotOuZero) {
    TableState t;
    teste::PoeMac(t, {{1, 5}, {2, 9}, {1, 12}});
    EXPECT_EQ(AchaCarta(t, Lado::Mac, C(2, 9)), 2);
    EXPECT_EQ(AchaCarta(t, Lado::Mac, C(1, 9)), 0);
    EXPECT_EQ(AchaCarta(t, Lado::Mac, Carta{}), 0);  // the empty card is never "held"
    EXPECT_EQ(AchaCarta(t, Lado::Jog, C(2, 9)), 0);
}

TEST(Regras, ContaNaipeSoOlhaOsSlotsDaMao) {
    TableState t;
    teste::PoeJog(t, {{1, 5}, {3, 9}, {1, 12}, {1, 7}});
    // Slot 4 still holds (1, 7) but lies past qtdjog, so suit 1 counts 2, not 3.
    t.qtdjog = 3;  // slot 4 is past the hand
    EXPECT_EQ(ContaNaipe(t, Lado::Jog, 1), 2);
    EXPECT_TRUE(TemNaipe(t, Lado::Jog, 3));
    EXPECT_FALSE(TemNaipe(t, Lado::Jog, 2));
    // A default state holds no computer cards.
    EXPECT_FALSE(TemNaipe(t, Lado::Mac, 1));
}

// vez 1 is leading, so any card in hand is accepted. At vez 2 the hand holds suit 3, so only (3,
// 9) in slot 2 follows the led suit.
TEST(Regras, CartaAceitaSegueONaipeSoAoResponder) {
    TableState t;
    teste::PoeJog(t, {{1, 5}, {3, 9}});
    t.naipelance = 3;
    t.vez = 1;
    EXPECT_TRUE(CartaAceita(t, 1));
    EXPECT_TRUE(CartaAceita(t, 2));
    t.vez = 2;
    EXPECT_FALSE(CartaAceita(t, 1));
    EXPECT_TRUE(CartaAceita(t, 2));
    EXPECT_FALSE(CartaAceita(t, 3));  // past the hand
}

// Each row is the led value, the answering value and who answered. The answerer wins only with a
// higher value, so 10 on 9 wins for the player and 12 on 13 loses for the computer.
TEST(Regras, GanhadorDaVazaQuemRespondeComValorMaiorVence) {
    struct Caso { int lance, resposta; Lado respondeu; QString ganhador; };
    const Caso casos[] = {
        {7, 8, Lado::Mac, kComputador},  {7, 2, Lado::Mac, kJogador},
        {7, 13, Lado::Jog, kJogador},    {7, 6, Lado::Jog, kComputador},
        {9, 10, Lado::Jog, kJogador},    {13, 12, Lado::Mac, kJogador},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(GanhadorDaVaza(c.lance, c.resposta, c.respondeu), c.ganhador)
            << c.lance << " answered by " << c.resposta;
    }
}

// At vez 1 any request is ignored. Holding the suit, a voluntary draw is allowed up to 33 cards
// and refused at 34 or 35. Lacking it, the draw is forced at any count.
TEST(Regras, PedidoDeCompraDoJogador) {
    struct Caso { int vez; int qtd; bool temNaipe; int qtdbar; PedidoDeCompra esperado; };
    const Caso casos[] = {
        {1, 5, false, 10, PedidoDeCompra::Ignorado},    // he is to lead
        {2, 5, true, 10, PedidoDeCompra::Voluntario},
        {2, 33, true, 10, PedidoDeCompra::Voluntario},
        {2, 34, true, 10, PedidoDeCompra::Recusado},    // one by choice would be one too many
        {2, 35, true, 0, PedidoDeCompra::Recusado},     // after a forced take at 34
        {2, 34, false, 10, PedidoDeCompra::Forcado},    // lacking the suit he must draw, and busts
        {2, 35, false, 0, PedidoDeCompra::Forcado},
    };
    for (const auto& c : casos) {
        TableState t;
        t.vez = c.vez;
        t.naipelance = 2;
        teste::PoeJogComQuantidade(t, c.qtd);
        // PoeJogComQuantidade gives every card suit 4, so writing suit 2 into the last slot is
        // what makes the hand hold the led suit.
        if (c.temNaipe) t.naipejog[c.qtd] = 2;
        t.qtdbar = c.qtdbar;
        EXPECT_EQ(AvaliaCompraDoJogador(t), c.esperado) << "vez " << c.vez << ", " << c.qtd << " cards";
    }
}

// The led card is clickable only while answering (vez 2) with an empty stock.
TEST(Regras, LanceSoEhClicavelAoResponderComBaralhoVazio) {
    TableState t;
    t.vez = 2;
    t.qtdbar = 0;
    EXPECT_TRUE(LanceClicavel(t));
    t.qtdbar = 1;
    EXPECT_FALSE(LanceClicavel(t));
    t.qtdbar = 0;
    t.vez = 1;
    EXPECT_FALSE(LanceClicavel(t));
}

// The draw takes (4, 13), the stock's last pair, appends it as slot 2 of the hand and empties the
// stock's vacated slot 2.
TEST(Regras, CompraLevaACartaDoTopoDoBaralho) {
    TableState t;
    teste::PoeMac(t, {{1, 5}});
    teste::PoeBaralho(t, {{2, 3}, {4, 13}});
    t.estouro = true;  // a draw starts by clearing it
    EXPECT_FALSE(CompraDoBaralho(t, Lado::Mac));
    EXPECT_EQ(teste::MaoMac(t), Cartas({{1, 5}, {4, 13}}));
    EXPECT_EQ(t.qtdbar, 1);
    EXPECT_EQ(t.bar(2), Carta{});
    EXPECT_FALSE(t.estouro);
    EXPECT_EQ(t.naipefalta, kNaipeDesconhecido);  // only the player's draws tell the computer anything
}

// A player's draw while suit 3 is led records suit 3 as missing.
TEST(Regras, CompraDoJogadorRegistraONaipeEmFalta) {
    TableState t;
    teste::PoeJog(t, {{1, 5}});
    teste::PoeBaralho(t, {{2, 3}});
    t.naipelance = 3;
    CompraDoBaralho(t, Lado::Jog);
    EXPECT_EQ(t.naipefalta, 3);
    EXPECT_EQ(teste::MaoJog(t), Cartas({{1, 5}, {2, 3}}));
}

TEST(Regras, TrigesimaQuintaCartaEstouraSemMoverNada) {
    for (Lado lado : {Lado::Jog, Lado::Mac}) {
        TableState t;
        teste::PoeJogComQuantidade(t, 34);
        teste::PoeMac(t, {});
        // Copying the values gives the computer 34 cards too, so the side that does not draw is
        // seen to stay at 34.
        for (int i = 1; i <= 34; ++i) {
            t.valormac[i] = t.valorjog[i];
            t.naipemac[i] = 1;
        }
        t.qtdmac = 34;
        teste::PoeBaralho(t, {{2, 3}, {3, 4}});
        EXPECT_TRUE(CompraEstoura(t, lado));
        EXPECT_TRUE(CompraDoBaralho(t, lado));
        EXPECT_TRUE(t.estouro);
        EXPECT_EQ(Quantidade(t, lado), 35);  // reads 35 while 34 are held
        EXPECT_EQ(CartaDe(t, lado, 35), Carta{});
        EXPECT_EQ(t.qtdbar, 2);
        EXPECT_EQ(t.bar(2), C(3, 4));
        // The bust passes the lead to the side that did not draw.
        EXPECT_EQ(t.lider, lado == Lado::Jog ? kLiderMac : kLiderJog);
        EXPECT_EQ(Quantidade(t, lado == Lado::Jog ? Lado::Mac : Lado::Jog), 34);
    }
}

// 33 cards plus one draw is 34: no bust, and the card lands in slot 34.
TEST(Regras, TrigesimaQuartaCartaAindaEntra) {
    TableState t;
    teste::PoeJogComQuantidade(t, 33);
    teste::PoeBaralho(t, {{2, 3}});
    EXPECT_FALSE(CompraEstoura(t, Lado::Jog));
    EXPECT_FALSE(CompraDoBaralho(t, Lado::Jog));
    EXPECT_EQ(t.qtdjog, 34);
    EXPECT_EQ(t.jog(34), C(2, 3));
}

// A take at 34 gives 35, puts the led card in slot 35 and records its suit as missing. A take at
// 35 busts instead: the hand stays at 35, the lead passes to the computer and slot 36 stays 0.
TEST(Regras, PegaLanceAcrescentaACartaLancadaAteA35a) {
    TableState t;
    teste::PoeJogComQuantidade(t, 34);
    t.valorlance = 9;
    t.naipelance = 1;
    EXPECT_FALSE(PegaEstoura(t, Lado::Jog));
    EXPECT_FALSE(PegaLance(t, Lado::Jog));
    EXPECT_EQ(t.qtdjog, 35);
    EXPECT_EQ(t.jog(35), C(1, 9));
    EXPECT_EQ(t.naipefalta, 1);
    EXPECT_EQ(t.valorlance, 9);  // the taken card stays recorded as the led card
    EXPECT_FALSE(t.estouro);

    // A 36th card has no box: the take busts the hand instead.
    EXPECT_TRUE(PegaEstoura(t, Lado::Jog));
    EXPECT_TRUE(PegaLance(t, Lado::Jog));
    EXPECT_TRUE(t.estouro);
    EXPECT_EQ(t.qtdjog, 35);
    EXPECT_EQ(t.lider, kLiderMac);
    EXPECT_EQ(t.valorjog[36], 0);
}

// Removing slot 1 shifts later cards down one slot and empties the old last slot. Removing past
// the hand returns Carta{} and leaves the count as it was.
TEST(Regras, RetiraCartaFechaOBuracoELimpaOSlotSeguinte) {
    TableState t;
    teste::PoeMac(t, {{1, 5}, {2, 9}, {3, 12}, {4, 2}});
    EXPECT_EQ(RetiraCarta(t, Lado::Mac, 1), C(1, 5));
    EXPECT_EQ(teste::MaoMac(t), Cartas({{2, 9}, {3, 12}, {4, 2}}));
    EXPECT_EQ(t.mac(4), Carta{});

    EXPECT_EQ(RetiraCarta(t, Lado::Mac, 3), C(4, 2));
    EXPECT_EQ(teste::MaoMac(t), Cartas({{2, 9}, {3, 12}}));
    EXPECT_EQ(t.mac(3), Carta{});

    EXPECT_EQ(RetiraCarta(t, Lado::Mac, 3), Carta{});  // past the hand: nothing removed
    EXPECT_EQ(t.qtdmac, 2);

    teste::PoeJog(t, {{1, 7}});
    EXPECT_EQ(RetiraCarta(t, Lado::Jog, 1), C(1, 7));
    EXPECT_EQ(t.qtdjog, 0);
    EXPECT_EQ(t.jog(1), Carta{});
}

}  // namespace
}  // namespace zembo
