// The computer's choices: which card it leads and each step of its answer,
// then whole answers with the draws driven from a scripted stock.
#include "game/opponent.h"
#include "game/rules.h"
#include "cena_de_dados.h"
#include "mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zembo {
namespace {

using teste::C;
using teste::Cartas;
using teste::Par;
using Acao = RespostaMac::Acao;

// Short alias used as the default missing suit, so a case that sets no naipefalta tests a computer
// that knows of no suit the player lacks.
constexpr int kDesconhecido = kNaipeDesconhecido;

struct CasoEscolha {
    std::string nome;
    bool lance;                 // true: what `macjoga` leads; false: one step of `macresponde`
    // The suit the player is known to lack. Each MissingSuit lead case sets it to a suit the hand
    // holds, except the last one, which falls back to the general lead.
    int naipefalta = kDesconhecido;
    Par lancado{0, 0};          // the player's led card, for an answer
    std::vector<Par> mao;       // the computer's hand in slot order
    // Only the stock's count is set, never its cards, so a case that expects a draw is checked by
    // its action alone; 0 is how cases reach the empty-stock branches.
    int qtdbar = 10;
    // Becomes a player's hand of this many filler cards. The LeadOfThree cases show the count
    // matters: 1 gives CompraExtra, 2 gives a play.
    int qtdjog = 4;
    // Passed straight to EscolheResposta; true says the answer began without the led suit, the
    // case in which a winning drawn last card is revealed.
    bool comecouSemNaipe = false;
    // Passed straight to EscolheResposta. The cases show a 12-card hand still draws on pass 9,
    // while a 10-card hand plays on pass 10.
    int passe = 1;
    // Expected.
    std::optional<Par> carta{}; // the card led or played; none for no lead or a draw step
    // Only Jogar cases go on to compare the slot, the winner and the reveal; for other actions the
    // test stops after the action.
    Acao acao = Acao::Jogar;
    // Left empty in cases that expect no play, since it is not compared then.
    QString ganhador{};
    bool revelarUltima = false;
};

// Example: MaoDe(10, {{1, 2}}) adds (2, 2) up to (2, 10); MaoDe(34, {}) takes all twelve of suits
// 2 and 3, then (4, 2) to (4, 11). Suit 1 is never added, so padding never follows a suit-1 lead.
// If n is not above the given size, the hand comes back unchanged.
std::vector<Par> MaoDe(int n, std::vector<Par> inicio) {
    // Pads a hand with cards of suits 2..4 not already in it.
    for (int naipe = 2; naipe <= 4 && static_cast<int>(inicio.size()) < n; ++naipe) {
        for (int v = 2; v <= 13 && static_cast<int>(inicio.size()) < n; ++v) {
            if (std::find(inicio.begin(), inicio.end(), Par{naipe, v}) == inicio.end()) inicio.push_back({naipe, v});
        }
    }
    return inicio;
}

// Designated initializers must name fields in the order CasoEscolha declares them, so a new case
// has to keep that order or it will not compile. Each nome becomes a test name and must be unique.
// In the lead cases, among equal values the lowest slot wins ((3, 2) before (1, 2)). With a
// missing suit, the stock count picks between cards: a pair leads its lower card with 4 in stock
// and its higher card with 5.
const CasoEscolha kCasos[] = {
    // Leads.
    {.nome = "GeneralTheAceWithoutItsKing", .lance = true, .mao = {{1, 5}, {4, 12}, {2, 13}}, .carta = Par{2, 13}},
    {.nome = "GeneralAnotherAceWithItsKing", .lance = true, .mao = {{3, 13}, {1, 13}, {1, 12}}, .carta = Par{1, 12}},
    {.nome = "GeneralFirstAceWins", .lance = true, .mao = {{1, 13}, {2, 13}, {2, 12}, {1, 12}}, .carta = Par{1, 12}},
    {.nome = "GeneralNineUnderJack", .lance = true, .mao = {{2, 10}, {1, 4}, {2, 9}}, .carta = Par{2, 9}},
    {.nome = "GeneralLowestSlotOfTheHighest", .lance = true, .mao = {{3, 2}, {1, 2}}, .carta = Par{3, 2}},
    {.nome = "MissingSuitSingleCard", .lance = true, .naipefalta = 2, .mao = {{1, 13}, {2, 3}}, .carta = Par{2, 3}},
    {.nome = "MissingSuitPairLowStock", .lance = true, .naipefalta = 2, .mao = {{2, 13}, {2, 9}, {1, 4}},
     .qtdbar = 4, .carta = Par{2, 9}},
    {.nome = "MissingSuitPairFullerStock", .lance = true, .naipefalta = 2, .mao = {{2, 13}, {2, 9}, {1, 4}},
     .qtdbar = 5, .carta = Par{2, 13}},
    {.nome = "MissingSuitFourLowStockSecondHighest", .lance = true, .naipefalta = 3,
     .mao = {{3, 2}, {3, 13}, {1, 4}, {3, 7}, {3, 12}}, .qtdbar = 0, .carta = Par{3, 12}},
    {.nome = "MissingSuitOddWithKing", .lance = true, .naipefalta = 2, .mao = {{2, 13}, {2, 12}, {2, 5}},
     .qtdbar = 0, .carta = Par{2, 12}},
    {.nome = "MissingSuitNotHeldFallsBackToGeneral", .lance = true, .naipefalta = 2,
     .mao = {{1, 13}, {3, 9}, {1, 12}}, .carta = Par{1, 12}},
    {.nome = "EmptyHandLeadsNothing", .lance = true, .mao = {}, .carta = std::nullopt},

    // Steps of the answer.
    {.nome = "SmallestCardThatBeats", .lance = false, .lancado = {1, 7}, .mao = {{1, 2}, {1, 9}, {1, 8}},
     .carta = Par{1, 8}, .acao = Acao::Jogar, .ganhador = kComputador},
    {.nome = "NothingBeatsAnAce", .lance = false, .lancado = {1, 13}, .mao = {{2, 4}, {1, 9}, {1, 5}},
     .qtdjog = 1, .carta = Par{1, 5}, .acao = Acao::Jogar, .ganhador = kJogador},
    {.nome = "LeadOfSixNoExtraDraw", .lance = false, .lancado = {1, 6}, .mao = {{1, 2}, {3, 3}}, .qtdjog = 1,
     .carta = Par{1, 2}, .acao = Acao::Jogar, .ganhador = kJogador},
    {.nome = "LeadOfThreeLastPlayerCardDrawsMore", .lance = false, .lancado = {1, 3},
     .mao = {{1, 2}, {2, 5}, {3, 7}, {4, 9}}, .qtdjog = 1, .acao = Acao::CompraExtra},
    {.nome = "LeadOfThreePlayerHoldsTwo", .lance = false, .lancado = {1, 3},
     .mao = {{1, 2}, {2, 5}, {3, 7}, {4, 9}}, .qtdjog = 2, .carta = Par{1, 2}, .acao = Acao::Jogar,
     .ganhador = kJogador},
    {.nome = "LeadOfThreeTenthPassWithTenCards", .lance = false, .lancado = {1, 3}, .mao = MaoDe(10, {{1, 2}}),
     .qtdjog = 1, .passe = 10, .carta = Par{1, 2}, .acao = Acao::Jogar, .ganhador = kJogador},
    {.nome = "LeadOfThreeNinthPass", .lance = false, .lancado = {1, 3}, .mao = MaoDe(12, {{1, 2}}), .qtdjog = 1,
     .passe = 9, .acao = Acao::CompraExtra},
    {.nome = "LeadOfFiveNineCards", .lance = false, .lancado = {1, 5}, .mao = MaoDe(9, {{1, 2}}), .qtdjog = 1,
     .passe = 3, .acao = Acao::CompraExtra},
    {.nome = "LeadOfFiveTenCards", .lance = false, .lancado = {1, 5}, .mao = MaoDe(10, {{1, 2}}), .qtdjog = 1,
     .passe = 4, .carta = Par{1, 2}, .acao = Acao::Jogar, .ganhador = kJogador},
    {.nome = "LowLeadEmptyStockNoExtraDraw", .lance = false, .lancado = {1, 3}, .mao = {{1, 2}, {2, 5}},
     .qtdbar = 0, .qtdjog = 1, .carta = Par{1, 2}, .acao = Acao::Jogar, .ganhador = kJogador},
    {.nome = "LacksSuitDraws", .lance = false, .lancado = {1, 4}, .mao = {{2, 5}, {3, 6}}, .qtdbar = 2,
     .acao = Acao::Comprar},
    {.nome = "LacksSuitEmptyStockTakes", .lance = false, .lancado = {1, 4}, .mao = {{2, 5}, {3, 6}}, .qtdbar = 0,
     .acao = Acao::PegarLance},
    {.nome = "DrawnWinnerShownFirst", .lance = false, .lancado = {1, 4}, .mao = {{2, 5}, {3, 6}, {1, 9}},
     .comecouSemNaipe = true, .carta = Par{1, 9}, .acao = Acao::Jogar, .ganhador = kComputador,
     .revelarUltima = true},
    {.nome = "DrawnLoserNotShownFirst", .lance = false, .lancado = {1, 4}, .mao = {{2, 5}, {1, 2}},
     .qtdjog = 3, .comecouSemNaipe = true, .carta = Par{1, 2}, .acao = Acao::Jogar, .ganhador = kJogador},
};

// gtest finds this overload through argument lookup and prints only the case name when it shows a
// parameter.
void PrintTo(const CasoEscolha& c, std::ostream* os) { *os << c.nome; }

class EscolhaDoComputador : public ::testing::TestWithParam<CasoEscolha> {};

// Each case starts from a default TableState. Only the computer's hand, the player's count, the
// stock count, the known missing suit and the led card are filled in.
TEST_P(EscolhaDoComputador, EscolheComoAsRegras) {
    const CasoEscolha& c = GetParam();
    TableState t;
    teste::PoeMac(t, c.mao);
    teste::PoeJogComQuantidade(t, c.qtdjog);
    t.qtdbar = c.qtdbar;
    t.naipefalta = c.naipefalta;
    // In lead cases lancado stays (0, 0), so no led card is set.
    t.naipelance = c.lancado.first;
    t.valorlance = c.lancado.second;

    if (c.lance) {
        const auto slot = EscolheLance(t);
        // ASSERT stops here on a mismatch so an absent slot is never dereferenced; the empty hand
        // expects none.
        ASSERT_EQ(slot.has_value(), c.carta.has_value());
        if (slot) {
            // The card in the chosen slot is compared, not the slot number, so cases only need to
            // name a card.
            EXPECT_EQ(t.mac(*slot), C(c.carta->first, c.carta->second));
        }
        return;
    }
    const RespostaMac r = EscolheResposta(t, c.comecouSemNaipe, c.passe);
    EXPECT_EQ(r.acao, c.acao);
    // Draws and takes carry no card, so their cases end after the action.
    if (c.acao != Acao::Jogar) return;
    // The slot is checked to lie within 1..qtdmac before t.mac reads it.
    ASSERT_GE(r.slot, 1);
    ASSERT_LE(r.slot, t.qtdmac);
    EXPECT_EQ(t.mac(r.slot), C(c.carta->first, c.carta->second));
    EXPECT_EQ(r.ganhador, c.ganhador);
    EXPECT_EQ(r.revelarUltima, c.revelarUltima);
}

// The lambda names each instance after the case's nome; gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Casos, EscolhaDoComputador, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return info.param.nome; });

// Whole answers: the stock is scripted (last pair on top) and every draw is
// recorded with the step that asked for it.
struct Resultado {
    // Defaults to Jogou, so a run whose answer threw still leaves a value the test can compare.
    FimDaResposta fim = FimDaResposta::Jogou;
    Carta carta;  // Jogou: the card played
};

// One scripted answer. The constructor sets up the table, and Executa runs Macresponde once
// through a CenaDeDados and copies out what the scene recorded.
struct Resposta {
    TableState t;
    // One entry per draw, tagged with the action that asked for it (Comprar or CompraExtra).
    std::vector<Acao> compras;
    std::vector<std::string> passos;
    Resultado resultado;

    // The stock goes in through PoeBaralho, so its last pair is the first card drawn.
    Resposta(Par lancado, std::vector<Par> mao, std::vector<Par> baralho, int qtdjog) {
        teste::PoeMac(t, mao);
        teste::PoeBaralho(t, baralho);
        teste::PoeJogComQuantidade(t, qtdjog);
        t.naipelance = lancado.first;
        t.valorlance = lancado.second;
        // A sentinel winner. Tests that expect no card played check it is still "antes", which
        // shows the answer wrote no winner.
        t.ganhador = QStringLiteral("antes");
    }
    void Executa() {
        teste::CenaDeDados cena(t);
        try {
            // RespostaSemFim is caught so the failure is reported, and the draws and steps
            // recorded so far are still copied below.
            resultado.fim = Macresponde(t, cena);
        } catch (const teste::RespostaSemFim& e) {
            ADD_FAILURE() << "the answer does not end: " << e.what();
        }
        resultado.carta = cena.jogada;
        compras = cena.compras();
        passos = cena.passos;
    }
};

// n cards of suits 2..4 that are not among `fora`.
std::vector<Par> OutrosNaipes(int n, const std::vector<Par>& fora) {
    // Values are in the outer loop and suits inside, so suits interleave: with nothing excluded
    // the first cards are (2, 2), (3, 2), (4, 2), (2, 3). No suit-1 card is made, so drawing them
    // never answers a suit-1 lead. Fewer than n come back only when suits 2..4 run out.
    std::vector<Par> v;
    for (int valor = 2; valor <= 13 && static_cast<int>(v.size()) < n; ++valor) {
        for (int naipe = 2; naipe <= 4 && static_cast<int>(v.size()) < n; ++naipe) {
            if (std::find(fora.begin(), fora.end(), Par{naipe, valor}) == fora.end()) v.push_back({naipe, valor});
        }
    }
    return v;
}

// The 20-card stock holds no suit 1. The lead of 3 therefore takes nine extra draws, none of which
// beats it, and then the lowest card of the suit, (1, 2), is played.
TEST(RespostaDoComputador, LanceDeTresNoveComprasExtrasSemEspera) {
    const std::vector<Par> mao = {{1, 2}, {2, 5}, {3, 7}, {4, 9}};
    Resposta r({1, 3}, mao, OutrosNaipes(20, mao), 1);
    r.Executa();
    EXPECT_EQ(r.compras, std::vector<Acao>(9, Acao::CompraExtra));
    EXPECT_EQ(r.resultado.fim, FimDaResposta::Jogou);
    EXPECT_EQ(r.resultado.carta, C(1, 2));
    EXPECT_EQ(r.t.ganhador, kJogador);
    // 4 in hand + 9 drawn - 1 played = 12; the stock goes 20 - 9 = 11.
    EXPECT_EQ(r.t.qtdmac, 4 + 9 - 1);
    EXPECT_EQ(r.t.qtdbar, 11);
}

// The hand is (1, 2) plus (2, 2) to (2, 7): 7 cards. The top draw (1, 4) follows the suit but does
// not beat 5, so drawing goes on until the hand holds 10 cards, after three draws, as in
// LeadOfFiveTenCards.
TEST(RespostaDoComputador, LanceDeCincoCompraAteDezCartas) {
    std::vector<Par> mao = {{1, 2}};
    mao = MaoDe(7, mao);
    auto baralho = OutrosNaipes(12, mao);
    baralho.push_back({1, 4});  // a low card of the suit does not stop the fishing
    Resposta r({1, 5}, mao, baralho, 1);
    r.Executa();
    EXPECT_EQ(r.compras, std::vector<Acao>(3, Acao::CompraExtra));
    EXPECT_EQ(r.resultado.carta, C(1, 2));
    EXPECT_EQ(r.t.ganhador, kJogador);
    // 7 + 3 drawn - 1 played = 9.
    EXPECT_EQ(r.t.qtdmac, 9);
}

// The first draw, (3, 13), does not follow the suit. The second, (1, 11), beats the 3, so drawing
// stops at two draws and that card wins.
TEST(RespostaDoComputador, CompraExtraParaAssimQueUmaCartaVence) {
    const std::vector<Par> mao = {{1, 2}, {2, 5}};
    auto baralho = OutrosNaipes(5, mao);
    baralho.push_back({1, 11});
    baralho.push_back({3, 13});  // top: drawn first, beats nothing
    Resposta r({1, 3}, mao, baralho, 1);
    r.Executa();
    EXPECT_EQ(r.compras, std::vector<Acao>(2, Acao::CompraExtra));
    EXPECT_EQ(r.resultado.carta, C(1, 11));
    EXPECT_EQ(r.t.ganhador, kComputador);
}

// Same hand as the draw tests, but a lead of 6 asks for no extra draw, so the lowest card of the
// suit is played at once.
TEST(RespostaDoComputador, LanceDeSeisNaoCompra) {
    const std::vector<Par> mao = {{1, 2}, {2, 5}};
    Resposta r({1, 6}, mao, OutrosNaipes(10, mao), 1);
    r.Executa();
    EXPECT_TRUE(r.compras.empty());
    EXPECT_EQ(r.resultado.carta, C(1, 2));
}

// (2, 9) is on top, so it is drawn first, then (4, 7). With the stock empty, the led (1, 4) is
// taken, giving the hand order checked below.
TEST(RespostaDoComputador, SemONaipeCompraDuasEPegaOLance) {
    const std::vector<Par> mao = {{2, 5}, {3, 6}};
    Resposta r({1, 4}, mao, {{4, 7}, {2, 9}}, 3);
    r.Executa();
    EXPECT_EQ(r.compras, std::vector<Acao>(2, Acao::Comprar));  // each after the 200 ms wait
    EXPECT_EQ(r.passos, (std::vector<std::string>{"espera 200", "compra sai", "compra chegou", "espera 200",
                                                  "compra sai", "compra chegou", "espera 400", "leva o lance",
                                                  "mostra o lance pego"}));
    EXPECT_EQ(r.resultado.fim, FimDaResposta::Pegou);
    EXPECT_TRUE(r.t.macpegou);
    EXPECT_EQ(teste::MaoMac(r.t), Cartas({{2, 5}, {3, 6}, {2, 9}, {4, 7}, {1, 4}}));
    // A take plays no card, so the winner set by the constructor stays.
    EXPECT_EQ(r.t.ganhador, QStringLiteral("antes"));
    EXPECT_EQ(r.t.qtdbar, 0);
}

// With an empty stock the take follows the 400 wait directly, and the hand grows from 2 to 3.
TEST(RespostaDoComputador, SemONaipeEBaralhoVazioPegaSemComprar) {
    Resposta r({1, 4}, {{2, 5}, {3, 6}}, {}, 3);
    r.Executa();
    EXPECT_TRUE(r.compras.empty());
    EXPECT_EQ(r.passos, (std::vector<std::string>{"espera 400", "leva o lance", "mostra o lance pego"}));
    EXPECT_EQ(r.resultado.fim, FimDaResposta::Pegou);
    EXPECT_EQ(r.t.qtdmac, 3);
    EXPECT_EQ(r.t.mac(3), C(1, 4));  // the new last card
}

// The stock's top card is (1, 9). Drawing it makes the hand able to beat the lead of 4.
TEST(RespostaDoComputador, CartaCompradaQueVenceEhMostradaEJogada) {
    // Driven step by step as the table does, to see the reveal.
    Resposta r({1, 4}, {{2, 5}, {3, 6}}, {{2, 2}, {1, 9}}, 3);
    bool semNaipe = false;
    int passe = 1;
    RespostaMac passo = EscolheResposta(r.t, semNaipe, passe);
    ASSERT_EQ(passo.acao, Acao::Comprar);
    // Set the way the table records it after a Comprar: the answer began without the led suit.
    semNaipe = true;
    // CompraDoBaralho returns true only on a bust (see the rules tests); false here means (1, 9)
    // went into slot 3.
    ASSERT_FALSE(CompraDoBaralho(r.t, Lado::Mac));
    passo = EscolheResposta(r.t, semNaipe, passe);
    ASSERT_EQ(passo.acao, Acao::Jogar);
    // The drawn card sits in the last slot, which is the one revealed before it is played.
    EXPECT_EQ(passo.slot, r.t.qtdmac);
    EXPECT_TRUE(passo.revelarUltima);
    EXPECT_EQ(r.t.mac(passo.slot), C(1, 9));
    EXPECT_EQ(passo.ganhador, kComputador);
}

// The 34 cards fill suits 2..4 except (4, 12) and (4, 13). The lead (1, 4) is not followed, so the
// computer must draw, and a 35th card busts before anything moves.
TEST(RespostaDoComputador, Trigesima5aCartaEncerraAResposta) {
    std::vector<Par> mao = MaoDe(34, {});  // suits 2..4 only: 36 cards there, 34 in hand
    Resposta r({1, 4}, mao, {{1, 9}, {1, 5}}, 3);
    r.Executa();
    EXPECT_EQ(r.passos, std::vector<std::string>{"espera 200"}) << "the bust waits as a draw and shows nothing";
    EXPECT_EQ(r.resultado.fim, FimDaResposta::Estouro);
    EXPECT_TRUE(r.t.estouro);
    EXPECT_FALSE(r.t.macpegou);
    // The bust passes the lead to the player.
    EXPECT_EQ(r.t.lider, kLiderJog);
    // The count reads 35 while 34 cards are held, and the stock keeps both cards, as in the rules
    // test for the 35th card.
    EXPECT_EQ(r.t.qtdmac, 35);
    EXPECT_EQ(r.t.qtdbar, 2);
    EXPECT_EQ(r.t.ganhador, QStringLiteral("antes"));
}

// 35 cards and an empty stock: the answer must take the lead, which would be a 36th card, so it
// busts and the hand stays at 35.
TEST(RespostaDoComputador, PegarComMaoCheiaEstoura) {
    std::vector<Par> mao = MaoDe(35, {});
    Resposta r({1, 4}, mao, {}, 3);
    r.Executa();
    EXPECT_EQ(r.resultado.fim, FimDaResposta::Estouro);
    EXPECT_TRUE(r.t.estouro);
    EXPECT_FALSE(r.t.macpegou);
    EXPECT_EQ(r.t.qtdmac, 35);
    EXPECT_EQ(r.t.lider, kLiderJog);
}

// The table animates each step from the boxes the state names: a card
// travels while the state still holds it where it was, and the hand is
// shown again once the state has changed.
struct Momento {
    std::string passo;
    // qtdjogadas is the number of cards on the played list at that step.
    int qtdmac, qtdbar, qtdjogadas;
    Carta ultimaDaMao;
    // The defaulted equality compares every field, which is what lets EXPECT_EQ compare whole
    // vectors of moments.
    friend bool operator==(const Momento&, const Momento&) = default;
};

void PrintTo(const Momento& m, std::ostream* os) {
    *os << m.passo << ": " << m.qtdmac << " in hand, last (" << m.ultimaDaMao.naipe << ", " << m.ultimaDaMao.valor
        << "), " << m.qtdbar << " in stock, " << m.qtdjogadas << " played";
}

// Runs one computer move with an observer that snapshots the state at each named step; lidera
// picks Macjoga, otherwise Macresponde.
std::vector<Momento> Momentos(TableState& t, bool lidera) {
    std::vector<Momento> vistos;
    teste::CenaDeDados cena(t);
    cena.observador = [&](const std::string& passo, const TableState& s) {
        // ultimaDaMao reads slot qtdmac, the last card as the state holds it at that step.
        vistos.push_back({passo, s.qtdmac, s.qtdbar, s.qtdjogadas, s.mac(s.qtdmac)});
    };
    try {
        if (lidera) Macjoga(t, cena);
        else Macresponde(t, cena);
    } catch (const teste::RespostaSemFim& e) {
        ADD_FAILURE() << "the answer does not end: " << e.what();
    }
    return vistos;
}

// "compra sai" still sees 2 in hand and 2 in stock, and "compra chegou" sees 3 and 1. The reveal
// and "responde" see the drawn (1, 9) last, and only "carta saiu" sees it gone from the hand and
// added as the second played card.
TEST(PassosDoComputador, CompraEJogadaMostradasAntesEDepoisDoEstado) {
    TableState t;
    teste::PoeMac(t, {{2, 5}, {3, 6}});
    teste::PoeBaralho(t, {{4, 2}, {1, 9}});
    teste::PoeJogComQuantidade(t, 3);
    t.naipelance = 1;
    t.valorlance = 4;
    // The assignment inside the subscript sets the played count to 1 and writes the lead into slot
    // 1.
    t.jogadas[t.qtdjogadas = 1] = C(1, 4);
    EXPECT_EQ(Momentos(t, false), (std::vector<Momento>{
                                      {"compra sai", 2, 2, 1, C(3, 6)},
                                      {"compra chegou", 3, 1, 1, C(1, 9)},
                                      {"mostra a ultima", 3, 1, 1, C(1, 9)},
                                      {"responde", 3, 1, 1, C(1, 9)},
                                      {"carta saiu", 2, 1, 2, C(3, 6)},
                                  }));
    EXPECT_EQ(t.jogadas[2], C(1, 9));
}

TEST(PassosDoComputador, PegaEMostraOLanceDepoisDoEstado) {
    TableState t;
    teste::PoeMac(t, {{2, 5}, {3, 6}});
    teste::PoeJogComQuantidade(t, 3);
    t.naipelance = 1;
    t.valorlance = 4;
    t.jogadas[t.qtdjogadas = 1] = C(1, 4);
    // "leva o lance" sees the hand and the played list untouched. "mostra o lance pego" sees (1,
    // 4) as the third card and the played count back at 0.
    EXPECT_EQ(Momentos(t, false), (std::vector<Momento>{
                                      {"leva o lance", 2, 0, 1, C(3, 6)},
                                      {"mostra o lance pego", 3, 0, 0, C(1, 4)},
                                  }));
}

// The lead (3, 6), the higher value, is shown while still in hand, then removed, leaving (2, 5)
// and one played card.
TEST(PassosDoComputador, OLanceSaiDaMaoDepoisDeMostrado) {
    TableState t;
    teste::PoeMac(t, {{2, 5}, {3, 6}});
    EXPECT_EQ(Momentos(t, true), (std::vector<Momento>{
                                     {"lidera", 2, 0, 0, C(3, 6)},
                                     {"carta saiu", 1, 0, 1, C(2, 5)},
                                 }));
}

// The hand holds (1, 13) together with (1, 12), and the lead chosen is (1, 12) from slot 3.
TEST(LanceDoComputador, MacjogaRegistraOLanceETiraDaMao) {
    TableState t;
    teste::PoeMac(t, {{3, 13}, {1, 13}, {1, 12}, {4, 6}});
    t.naipefalta = kDesconhecido;
    {
        // The scene lives in its own block, so it is gone before the table state is checked.
        teste::CenaDeDados cena(t);
        ASSERT_TRUE(Macjoga(t, cena));
        EXPECT_EQ(cena.jogada, C(1, 12));
        EXPECT_EQ(cena.passos, (std::vector<std::string>{"lidera", "carta saiu"}));
    }
    EXPECT_EQ(t.naipelance, 1);
    EXPECT_EQ(t.valorlance, 12);
    // The removal closes the gap, so (4, 6) moves from slot 4 to slot 3.
    EXPECT_EQ(teste::MaoMac(t), Cartas({{3, 13}, {1, 13}, {4, 6}}));
    EXPECT_EQ(t.qtdjogadas, 1);
    EXPECT_EQ(t.jogadas[1], C(1, 12));

    // An empty hand leads nothing: Macjoga returns false, records no step and leaves the led value
    // at 0.
    TableState vazio;
    teste::CenaDeDados cena(vazio);
    EXPECT_FALSE(Macjoga(vazio, cena));
    EXPECT_TRUE(cena.passos.empty());
    EXPECT_EQ(vazio.valorlance, 0);
}

}  // namespace
}  // namespace zembo
