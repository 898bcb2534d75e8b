#include "game/opponent.h"

#include "game/durations.h"
#include "game/rules.h"
#include "platform/timing.h"

namespace zembo {

namespace {

constexpr int kAs = 13;
constexpr int kMenorValor = 2;

// Beyond one card in the player's hand, the computer fishes in the stock for
// a winner only against a low lead: a 2 or 3 for at most nine passes, a 4 or
// 5 until it holds ten cards.
constexpr int kLanceMuitoBaixo = 4;
constexpr int kLanceBaixo = 6;
constexpr int kPassesExtras = 10;
constexpr int kMaoCheiaParaPescar = 10;

int Acha(const TableState& t, int naipe, int valor) { return AchaCarta(t, Lado::Mac, {valor, naipe}); }

// The lowest slot of the highest card of the suit, 0 when it has none.
int MaisAltaDoNaipe(const TableState& t, int naipe) {
    for (int m = kAs; m >= kMenorValor; --m) {
        if (int j = Acha(t, naipe, m)) return j;
    }
    return 0;
}

// The suit the player is taken to lack, when the computer holds some of it.
std::optional<int> LanceNoNaipeEmFalta(const TableState& t) {
    const int naipe = t.naipefalta;
    if (naipe < 1 || naipe > 4) return std::nullopt;
    const int k = ContaNaipe(t, Lado::Mac, naipe);
    if (k == 0) return std::nullopt;
    const int alta = MaisAltaDoNaipe(t, naipe);
    if (k == 1) return alta;
    if (k % 2 == 0 && t.qtdbar < 5) {
        // Keep the highest: lead the second-highest of the suit.
        const int m = t.valormac[alta];
        for (int d = 1; d <= 12; ++d) {
            if (int j = Acha(t, naipe, m - d)) return j;
        }
    }
    if (int j = AchaCarta(t, Lado::Mac, ProximaMenor(t.mac(alta)))) return j;
    return alta;
}

// The general rule: the highest value, or better the card just below it.
std::optional<int> LanceGeral(const TableState& t) {
    for (int m = kAs; m >= kMenorValor; --m) {
        int j = 0;
        for (int i = 1; i <= t.qtdmac; ++i) {
            if (t.valormac[i] == m) { j = i; break; }
        }
        if (j == 0) continue;
        if (int abaixo = AchaCarta(t, Lado::Mac, ProximaMenor(t.mac(j)))) return abaixo;
        for (int i = j + 1; i <= t.qtdmac; ++i) {
            if (t.valormac[i] != m || t.naipemac[i] == t.naipemac[j]) continue;
            if (int abaixo = AchaCarta(t, Lado::Mac, ProximaMenor(t.mac(i)))) return abaixo;
        }
        return j;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> EscolheLance(const TableState& t) {
    if (auto j = LanceNoNaipeEmFalta(t)) return j;
    return LanceGeral(t);
}

RespostaMac EscolheResposta(const TableState& t, bool comecouSemNaipe, int passe) {
    const int naipe = t.naipelance;
    const int valor = t.valorlance;
    RespostaMac r;

    if (!TemNaipe(t, Lado::Mac, naipe)) {
        r.acao = t.qtdbar > 0 ? RespostaMac::Acao::Comprar : RespostaMac::Acao::PegarLance;
        return r;
    }

    // The smallest card of the suit that beats the led card.
    for (int d = 1; d <= 12; ++d) {
        if (int j = Acha(t, naipe, valor + d)) {
            r.acao = RespostaMac::Acao::Jogar;
            r.slot = j;
            r.revelarUltima = comecouSemNaipe;
            r.ganhador = GanhadorDaVaza(valor, t.valormac[j], Lado::Mac);
            return r;
        }
    }

    const bool ultimaCartaDoJogador = t.qtdjog == 1 && t.qtdbar > 0;
    if (ultimaCartaDoJogador && ((valor < kLanceMuitoBaixo && passe < kPassesExtras) ||
                                 (valor < kLanceBaixo && t.qtdmac < kMaoCheiaParaPescar))) {
        r.acao = RespostaMac::Acao::CompraExtra;
        return r;
    }

    // Nothing beats it: give the lowest card of the suit.
    for (int m = kMenorValor; m <= kAs; ++m) {
        if (int j = Acha(t, naipe, m)) {
            r.acao = RespostaMac::Acao::Jogar;
            r.slot = j;
            r.ganhador = GanhadorDaVaza(valor, m, Lado::Mac);
            return r;
        }
    }
    // Unreachable with cards of 2..13: the suit is held.
    r.acao = RespostaMac::Acao::Jogar;
    return r;
}

namespace {

// `macbusca`: one card from the stock into the hand (the caller sees to a
// stock that is not empty). The 35th card is never drawn: the count reads
// 35, `estouro` is set and nothing moves or sounds. True on that bust.
bool Macbusca(TableState& t, CenaDoComputador& cena) {
    if (CompraEstoura(t, Lado::Mac)) return CompraDoBaralho(t, Lado::Mac);
    cena.compraSai();
    CompraDoBaralho(t, Lado::Mac);
    cena.compraChegou();
    return false;
}

// `Premover`: the card of the slot goes to the table and leaves the hand.
void Premover(TableState& t, CenaDoComputador& cena, int slot, bool lead) {
    cena.cartaVaiAMesa(slot, lead);
    JogaCarta(t, Lado::Mac, slot);
    cena.cartaSaiuDaMao();
}

}  // namespace

bool Macjoga(TableState& t, CenaDoComputador& cena) {
    const std::optional<int> slot = EscolheLance(t);
    if (!slot) return false;
    t.valorlance = t.valormac[*slot];
    t.naipelance = t.naipemac[*slot];
    Premover(t, cena, *slot, true);
    return true;
}

FimDaResposta Macresponde(TableState& t, CenaDoComputador& cena) {
    bool semNaipe = false;
    int passe = 1;
    for (;;) {
        const RespostaMac r = EscolheResposta(t, semNaipe, passe);
        switch (r.acao) {
        case RespostaMac::Acao::Comprar:
            semNaipe = true;
            plat::Sleep(durations::kComputerDrawWaitMs);  // blocks: no events meanwhile
            if (Macbusca(t, cena)) return FimDaResposta::Estouro;
            continue;
        case RespostaMac::Acao::CompraExtra:
            ++passe;
            if (Macbusca(t, cena)) return FimDaResposta::Estouro;
            continue;
        case RespostaMac::Acao::PegarLance:
            if (PegaEstoura(t, Lado::Mac)) {
                // No 36th box: the computer loses the hand as by a draw to 35.
                PegaLance(t, Lado::Mac);
                return FimDaResposta::Estouro;
            }
            plat::Sleep(durations::kComputerTakeWaitMs);
            cena.levaLanceParaMao();
            PegaLance(t, Lado::Mac);
            cena.mostraLancePego();
            t.macpegou = true;
            return FimDaResposta::Pegou;
        case RespostaMac::Acao::Jogar:
            if (r.revelarUltima) cena.mostraUltimaCarta();
            Premover(t, cena, r.slot, false);
            t.ganhador = r.ganhador;
            return FimDaResposta::Jogou;
        }
    }
}

}  // namespace zembo
