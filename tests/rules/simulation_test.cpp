// Whole games between a random player and the computer, on the data alone:
// guards the opponent against getting stuck or looping, and the rules against
// losing or doubling a card.
#include "game/opponent.h"
#include "game/rules.h"
#include "game/scoring.h"
#include "game/sorting.h"
#include "cena_de_dados.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace zembo {
namespace {

// Bounds the step loop in JogaMao, so an opponent that loops fails the test at this count instead
// of hanging the run.
constexpr int kPassosPorMao = 5000;  // far beyond any real hand: 48 cards, 24 tricks

// Counters for one simulated game, summed over all seeds by the test; each Jog/Mac pair splits a
// kind of event by the side it happened to.
struct Estatisticas {
    int maos = 0, jogos = 0;
    int estourosJog = 0, estourosMac = 0;
    int pegasJog = 0, pegasMac = 0;
    // comprasMac counts the computer's Comprar actions recorded by the scene; comprasExtras counts
    // every other action it records.
    int comprasMac = 0, comprasExtras = 0;
    int ambasVazias = 0, recordes = 0;
    int maiorMao = 0;
};

// How the simulated player plays. Besides plain random play, two players
// push the hands toward their limits: one draws by choice whenever he may,
// the other looks at the computer's hand and leads the suits it lacks.
enum class Estilo { Aleatorio, Comprador, Malicioso };

// Plays a whole game on TableState alone. Each hand runs steps until Termina sets fim_, and
// Confere checks card conservation before each step. jogadas_ and naMesa_ are the test's own
// record of the cards that left the hands.
class Simulacao {
public:
    Simulacao(unsigned semente, Estilo estilo) : rng_(semente), estilo_(estilo) {}

    // Plays hands until TestaFimDeJogo stops returning Continua. If the player won, it records the
    // score in hall_ and checks the table's order. The game is then reset.
    void JogaJogo() {
        // The first hand of a pushing player's game is dealt so that a side
        // must draw toward a bust.
        Arranjo arranjo = estilo_ == Estilo::Malicioso ? Arranjo::MacSemONaipe
                          : estilo_ == Estilo::Comprador ? Arranjo::JogSemONaipe
                                                         : Arranjo::Nenhum;
        while (TestaFimDeJogo(t_) == FimDeJogo::Continua) {
            JogaMao(arranjo);
            // Only the first hand of a game is rigged.
            arranjo = Arranjo::Nenhum;
            // An ASSERT inside a helper only returns from that helper, so the caller has to check
            // for a fatal failure itself to stop the game.
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (TestaFimDeJogo(t_) == FimDeJogo::JogadorVenceu) {
            const int pontuacao = PontuacaoFinal(t_);
            // A zero from PosicaoNoRecorde means the score earns no place, so nothing is inserted.
            if (const int g = PosicaoNoRecorde(hall_, pontuacao)) {
                InsereRecorde(hall_, g, QStringLiteral("Sim"), pontuacao);
                ++est_.recordes;
            }
            // After any insertion the record scores must not increase from place 1 down to place
            // kHallSize.
            for (int g = 2; g <= kHallSize; ++g) ASSERT_GE(hall_.recpontos[g - 1], hall_.recpontos[g]);
        }
        ZeraJogo(t_);
        ++est_.jogos;
    }

    const Estatisticas& estatisticas() const { return est_; }

private:
    // Uniform over 1..n inclusive, so n must be at least 1. For example, Sorteia(5) == 1 holds
    // about one time in five.
    int Sorteia(int n) { return std::uniform_int_distribution<int>(1, n)(rng_); }

    // A rigged deal: the side to answer holds no suit 1, the leader only
    // suit 1, and the other eight cards of suit 1 lie at the bottom of the
    // stock, so the answering side draws 31 times and busts.
    enum class Arranjo { Nenhum, MacSemONaipe, JogSemONaipe };

    // Builds the 48 cards (suits 1 to 4, values 2 to 13) and shuffles them with the seeded
    // generator. Cards 0 to 3 go to the player, 4 to 7 to the computer, and 8 to 47 to stock slots
    // 1 to 40.
    void Distribui(Arranjo arranjo) {
        std::vector<Carta> baralho;
        for (int naipe = 1; naipe <= 4; ++naipe)
            for (int valor = 2; valor <= 13; ++valor) baralho.push_back({valor, naipe});
        std::shuffle(baralho.begin(), baralho.end(), rng_);
        if (arranjo != Arranjo::Nenhum) {
            // um receives all 12 suit-1 cards and outros the other 36, each group still in
            // shuffled order.
            std::vector<Carta> um, outros;
            for (const Carta& c : baralho) (c.naipe == 1 ? um : outros).push_back(c);
            std::vector<Carta> lider(um.begin(), um.begin() + 4);
            std::vector<Carta> responde(outros.begin(), outros.begin() + 4);
            // With MacSemONaipe the player gets four suit-1 cards and the computer four others;
            // JogSemONaipe swaps the two hands.
            baralho = arranjo == Arranjo::MacSemONaipe ? lider : responde;
            const auto& mac = arranjo == Arranjo::MacSemONaipe ? responde : lider;
            baralho.insert(baralho.end(), mac.begin(), mac.end());
            // The remaining 8 suit-1 cards land in stock slots 1 to 8 and the 32 others in slots 9
            // to 40.
            baralho.insert(baralho.end(), um.begin() + 4, um.end());   // stock bottom
            baralho.insert(baralho.end(), outros.begin() + 4, outros.end());
        }
        for (int i = 0; i < 4; ++i) {
            t_.valorjog[i + 1] = baralho[i].valor;
            t_.naipejog[i + 1] = baralho[i].naipe;
            t_.valormac[i + 1] = baralho[i + 4].valor;
            t_.naipemac[i + 1] = baralho[i + 4].naipe;
        }
        for (int i = 0; i < 40; ++i) {
            t_.valorbar[i + 1] = baralho[i + 8].valor;
            t_.naipebar[i + 1] = baralho[i + 8].naipe;
        }
        // Besides the counts, the hand flags and the test's own record of played and led cards
        // start empty for each hand.
        t_.qtdjog = t_.qtdmac = 4;
        t_.qtdbar = 40;
        t_.naipefalta = kNaipeDesconhecido;
        t_.jogpegou = t_.macpegou = false;
        t_.estouro = false;
        jogadas_.clear();
        naMesa_.reset();
    }

    // Every card exactly once: in a hand, in the stock, played, or led and unanswered.
    void Confere() {
        // Each count must lie within its limits, and the three together can't exceed the deck.
        ASSERT_GE(t_.qtdjog, 0);
        ASSERT_GE(t_.qtdmac, 0);
        ASSERT_LE(t_.qtdjog, kMaxHand);
        ASSERT_LE(t_.qtdmac, kMaxHand);
        ASSERT_GE(t_.qtdbar, 0);
        ASSERT_LE(t_.qtdbar, kStockAfterDeal);
        ASSERT_LE(t_.qtdjog + t_.qtdmac + t_.qtdbar, kDeckSize);
        est_.maiorMao = std::max({est_.maiorMao, t_.qtdjog, t_.qtdmac});

        // The cards that left the hands are either played in completed tricks or the one led card
        // still waiting for an answer.
        std::vector<Carta> todas = jogadas_;
        if (naMesa_) todas.push_back(*naMesa_);
        int vazias = 0;
        // Collects slots 1..qtd through an accessor, so the same check serves the player's hand,
        // the computer's hand and the stock.
        auto junta = [&](auto&& carta, int qtd) {
            for (int i = 1; i <= qtd; ++i) {
                const Carta c = carta(i);
                // A bust leaves the count one above the cards held.
                if (t_.estouro && i == qtd && c == Carta{}) { ++vazias; continue; }
                todas.push_back(c);
            }
        };
        junta([&](int i) { return t_.jog(i); }, t_.qtdjog);
        junta([&](int i) { return t_.mac(i); }, t_.qtdmac);
        junta([&](int i) { return t_.bar(i); }, t_.qtdbar);
        // Only one slot across the three areas may be the empty card a bust leaves.
        ASSERT_LE(vazias, 1);
        ASSERT_EQ(todas.size(), static_cast<std::size_t>(kDeckSize));
        // Keyed by (naipe, valor): a failed insert means one card sits in two places. Together
        // with the size check just above, this catches lost cards as well as doubled ones.
        std::set<std::pair<int, int>> vistas;
        for (const Carta& c : todas) {
            ASSERT_GE(c.valor, 2);
            ASSERT_LE(c.valor, 13);
            ASSERT_GE(c.naipe, 1);
            ASSERT_LE(c.naipe, 4);
            ASSERT_TRUE(vistas.insert({c.naipe, c.valor}).second) << "card (" << c.naipe << ", " << c.valor << ") twice";
        }
    }

    // Ends the hand. It checks that the bust flag matches how the hand ended, scores the hand by
    // bust or by empty hand, applies the credit, and sets fim_ so the loop in JogaMao stops.
    void Termina(bool porEstouro) {
        ASSERT_NO_FATAL_FAILURE(Confere());
        ASSERT_EQ(t_.estouro, porEstouro);
        CreditoDaMao credito;
        if (porEstouro) {
            (t_.lider == kLiderMac ? est_.estourosJog : est_.estourosMac)++;
            credito = ApuraEstouro(t_);
            t_.estouro = false;
        } else {
            credito = ApuraMaoVazia(t_);
            if (credito.ambasVazias) ++est_.ambasVazias;
        }
        // Every hand that ends must name a winner.
        ASSERT_FALSE(credito.vencedor.isEmpty());
        AplicaCredito(t_, credito);
        ++est_.maos;
        fim_ = true;
    }

    // The scene records the card the computer led, which becomes naMesa_. vez 2 makes the next
    // step the player's answer.
    void MacJoga() {
        teste::CenaDeDados cena(t_);
        ASSERT_TRUE(Macjoga(t_, cena)) << "the computer led from an empty hand";
        naMesa_ = cena.jogada;
        t_.vez = 2;
    }

    // The computer answers the player's led card.
    void MacResponde() {
        // The test scene throws RespostaSemFim when the answer runs on without ending. FAIL() then
        // returns from this method, and the caller's fatal-failure check stops the game.
        teste::CenaDeDados cena(t_);
        FimDaResposta fim{};
        try {
            fim = Macresponde(t_, cena);
        } catch (const teste::RespostaSemFim& e) {
            FAIL() << "the computer's answer does not end: " << e.what();
        }
        struct {
            FimDaResposta fim;
            Carta carta;
        } r{fim, cena.jogada};
        // Tallies each draw action the scene recorded during this answer.
        for (RespostaMac::Acao a : cena.compras()) (a == RespostaMac::Acao::Comprar ? est_.comprasMac : est_.comprasExtras)++;
        switch (r.fim) {
        case FimDaResposta::Estouro:
            Termina(true);
            return;
        // The computer took the led card, so nothing goes to jogadas_ and the player leads again
        // unless that emptied a hand.
        case FimDaResposta::Pegou:
            ++est_.pegasMac;
            naMesa_.reset();
            t_.macpegou = false;
            t_.lider = kLiderJog;
            if (MaoTerminou(t_)) Termina(false);
            return;  // the player leads again
        case FimDaResposta::Jogou:
            // The answer must follow the led suit, and the winner the rules stored must agree with
            // GanhadorDaVaza for the same two values.
            ASSERT_EQ(r.carta.naipe, t_.naipelance) << "the computer did not follow suit";
            ASSERT_EQ(t_.ganhador, GanhadorDaVaza(t_.valorlance, r.carta.valor, Lado::Mac));
            jogadas_.push_back(*naMesa_);
            jogadas_.push_back(r.carta);
            naMesa_.reset();
            t_.lider = kLiderJog;
            FimDaVaza();
            return;
        }
    }

    // After a completed trick, either the hand is over or the trick's winner leads. The computer
    // leads at once, within the same step.
    void FimDaVaza() {
        if (MaoTerminou(t_)) { Termina(false); return; }
        if (t_.ganhador == kJogador) t_.vez = 1;
        else MacJoga();
    }

    void JogadorLanca() {
        // One lead in five sorts the hand first, so sorting is exercised in the middle of a hand.
        if (Sorteia(5) == 1) ordenar(t_);
        int slot = Sorteia(t_.qtdjog);
        // The Malicioso player looks at the computer's hand and leads the first card of a suit it
        // lacks; if there is none, the random slot stands.
        if (estilo_ == Estilo::Malicioso) {
            for (int i = 1; i <= t_.qtdjog; ++i) {
                if (!TemNaipe(t_, Lado::Mac, t_.naipejog[i])) { slot = i; break; }
            }
        }
        ASSERT_TRUE(CartaAceita(t_, slot));
        t_.valorlance = t_.valorjog[slot];
        t_.naipelance = t_.naipejog[slot];
        // The led card leaves the hand into naMesa_, and the computer answers within the same
        // step.
        naMesa_ = RetiraCarta(t_, Lado::Jog, slot);
        MacResponde();
    }

    // One draw of the player: from the stock, or the take of the led card.
    // Returns true when the hand or his answer is over.
    bool JogadorCompra() {
        // While the stock has cards, a draw comes from it. A true result from CompraDoBaralho
        // means the draw busted.
        if (t_.qtdbar > 0) {
            if (CompraDoBaralho(t_, Lado::Jog)) { Termina(true); return true; }
            return false;
        }
        // With an empty stock the player takes the led card, and a true result is a bust.
        // Otherwise the take ends his answer and the computer leads.
        if (PegaLance(t_, Lado::Jog)) { naMesa_.reset(); Termina(true); return true; }
        ++est_.pegasJog;
        naMesa_.reset();
        t_.lider = kLiderMac;
        if (MaoTerminou(t_)) { Termina(false); return true; }
        MacJoga();  // the computer leads again
        return true;
    }

    void JogadorResponde() {
        // Forcado means the player must draw until he holds the led suit. Voluntario lets him
        // choose to draw.
        const PedidoDeCompra pedido = AvaliaCompraDoJogador(t_);
        if (pedido == PedidoDeCompra::Forcado) {
            // Each draw is checked by Confere. If the loop ends without a draw ending the answer,
            // vez stays 2 and the next step answers with the suit now held.
            while (!TemNaipe(t_, Lado::Jog, t_.naipelance)) {
                if (JogadorCompra()) return;
                ASSERT_NO_FATAL_FAILURE(Confere());
            }
            return;
        }
        // The Comprador draws 9 times in 10 whenever he may; the other players draw 1 time in 6.
        const bool querComprar = estilo_ == Estilo::Comprador ? Sorteia(10) != 1 : Sorteia(6) == 1;
        if (pedido == PedidoDeCompra::Voluntario && querComprar) {
            JogadorCompra();
            return;
        }
        std::vector<int> validas;
        for (int i = 1; i <= t_.qtdjog; ++i)
            if (CartaAceita(t_, i)) validas.push_back(i);
        ASSERT_FALSE(validas.empty());
        // Sorteia returns 1..size, so 1 is subtracted to get the index of one of the accepted
        // slots.
        const int slot = validas[Sorteia(static_cast<int>(validas.size())) - 1];
        // The winner is computed from the slot before RetiraCarta takes the card out of the hand.
        t_.ganhador = GanhadorDaVaza(t_.valorlance, t_.valorjog[slot], Lado::Jog);
        jogadas_.push_back(*naMesa_);
        jogadas_.push_back(RetiraCarta(t_, Lado::Jog, slot));
        naMesa_.reset();
        t_.lider = kLiderMac;
        FimDaVaza();
    }

    void JogaMao(Arranjo arranjo) {
        Distribui(arranjo);
        fim_ = false;
        // An unrigged hand is led by the side in vencedormao. A rigged hand is led by the side
        // dealt suit 1: the computer under JogSemONaipe.
        const bool macLidera = arranjo == Arranjo::Nenhum ? t_.vencedormao == kComputador
                                                          : arranjo == Arranjo::JogSemONaipe;
        if (macLidera) MacJoga();
        else t_.vez = 1;
        // Each step is either a player lead (vez 1) or a player answer. The computer's moves run
        // inside these steps.
        for (int passo = 0; !fim_; ++passo) {
            ASSERT_LT(passo, kPassosPorMao) << "the hand never ends";
            ASSERT_NO_FATAL_FAILURE(Confere());
            if (t_.vez == 1) JogadorLanca();
            else JogadorResponde();
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    // Seeded per game, so a failing seed replays the same game.
    std::mt19937 rng_;
    Estilo estilo_;
    TableState t_;
    Module1 hall_;
    // Cards played in completed tricks, in the order they were played.
    std::vector<Carta> jogadas_;
    // The led card while it waits for an answer.
    std::optional<Carta> naMesa_;
    bool fim_ = false;
    Estatisticas est_;
};

TEST(Simulacao, JogosInteirosNaoPerdemCartasNemTravam) {
    Estatisticas total;
    for (unsigned semente = 1; semente <= 400; ++semente) {
        // semente % 3 cycles the styles: 1 is Comprador, 2 is Malicioso and 0 is Aleatorio.
        Simulacao sim(semente, static_cast<Estilo>(semente % 3));
        sim.JogaJogo();
        // The seed in the message lets the failing game be replayed alone.
        ASSERT_FALSE(HasFatalFailure()) << "seed " << semente;
        const Estatisticas& e = sim.estatisticas();
        total.maos += e.maos;
        total.jogos += e.jogos;
        total.estourosJog += e.estourosJog;
        total.estourosMac += e.estourosMac;
        total.pegasJog += e.pegasJog;
        total.pegasMac += e.pegasMac;
        total.comprasMac += e.comprasMac;
        total.comprasExtras += e.comprasExtras;
        total.ambasVazias += e.ambasVazias;
        total.recordes += e.recordes;
        total.maiorMao = std::max(total.maiorMao, e.maiorMao);
    }
    RecordProperty("hands", total.maos);
    std::printf("hands %d, games %d, busts %d/%d, takes %d/%d, computer draws %d + %d extra, both empty %d, "
                "records %d, largest hand %d\n",
                total.maos, total.jogos, total.estourosJog, total.estourosMac, total.pegasJog, total.pegasMac,
                total.comprasMac, total.comprasExtras, total.ambasVazias, total.recordes, total.maiorMao);
    // Every one of the 400 games must reach an end.
    EXPECT_EQ(total.jogos, 400);
    // The random games must reach the paths the invariants guard.
    EXPECT_GT(total.pegasJog, 0);
    EXPECT_GT(total.pegasMac, 0);
    EXPECT_GT(total.comprasExtras, 0);
    EXPECT_GT(total.ambasVazias, 0);
    EXPECT_GT(total.estourosJog, 0);
    EXPECT_GT(total.estourosMac, 0);
}

}  // namespace
}  // namespace zembo
