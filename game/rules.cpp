/*
 * Applies the rules to each side's 1-based parallel arrays of values and suits. Lookups scan slots
 * 1..count, and the operations that change a hand keep the count equal to its last filled slot and
 * zero each slot they vacate. Bust checks run before any card moves, and a player's draw or take
 * first records the led suit in naipefalta.
 */
#include "game/rules.h"

namespace zembo {

namespace {

// Slot 0 of the 37-entry arrays is never used by this code.
int& QuantidadeRef(TableState& t, Lado lado) { return lado == Lado::Jog ? t.qtdjog : t.qtdmac; }
std::array<int, 37>& Valores(TableState& t, Lado lado) { return lado == Lado::Jog ? t.valorjog : t.valormac; }
std::array<int, 37>& Naipes(TableState& t, Lado lado) { return lado == Lado::Jog ? t.naipejog : t.naipemac; }

// The side that wins the hand when this side busts.
const QString& LiderContra(Lado lado) { return lado == Lado::Jog ? kLiderMac : kLiderJog; }

// Writes at the new count; callers test CompraEstoura or PegaEstoura first, so the count stays
// inside the arrays.
void Acrescenta(TableState& t, Lado lado, Carta carta) {
    int& qtd = QuantidadeRef(t, lado);
    ++qtd;
    Valores(t, lado)[qtd] = carta.valor;
    Naipes(t, lado)[qtd] = carta.naipe;
}

}  // namespace

int Quantidade(const TableState& t, Lado lado) { return lado == Lado::Jog ? t.qtdjog : t.qtdmac; }

Carta CartaDe(const TableState& t, Lado lado, int slot) { return lado == Lado::Jog ? t.jog(slot) : t.mac(slot); }

int ContaNaipe(const TableState& t, Lado lado, int naipe) {
    int n = 0;
    for (int i = 1; i <= Quantidade(t, lado); ++i) {
        if (CartaDe(t, lado, i).naipe == naipe) ++n;
    }
    return n;
}

bool TemNaipe(const TableState& t, Lado lado, int naipe) {
    for (int i = 1; i <= Quantidade(t, lado); ++i) {
        if (CartaDe(t, lado, i).naipe == naipe) return true;
    }
    return false;
}

bool CartaAceita(const TableState& t, int slot) {
    if (slot < 1 || slot > t.qtdjog) return false;
    if (t.vez == 1) return true;
    return t.vez == 2 && t.naipejog[slot] == t.naipelance;  // before the first lead (vez 0) nothing counts
}

int AchaCarta(const TableState& t, Lado lado, Carta carta) {
    // The empty card, such as ProximaMenor of a 2, finds nothing instead of matching a cleared
    // slot.
    if (carta == Carta{}) return 0;
    for (int i = 1; i <= Quantidade(t, lado); ++i) {
        if (CartaDe(t, lado, i) == carta) return i;
    }
    return 0;
}

Carta ProximaMenor(Carta carta) {
    if (carta.valor <= 2) return {};
    return {carta.valor - 1, carta.naipe};
}

bool RespostaVence(int valorlance, int valorresposta) { return valorresposta > valorlance; }

QString GanhadorDaVaza(int valorlance, int valorresposta, Lado respondeu) {
    const bool respostaVence = RespostaVence(valorlance, valorresposta);
    // Example: led 7 and the computer answers 9, so the answer wins; respondeu is Mac,
    // jogadorVence is false and kComputador is returned.
    const bool jogadorVence = (respondeu == Lado::Jog) == respostaVence;
    return jogadorVence ? kJogador : kComputador;
}

PedidoDeCompra AvaliaCompraDoJogador(const TableState& t) {
    if (t.vez != 2) return PedidoDeCompra::Ignorado;
    if (!TemNaipe(t, Lado::Jog, t.naipelance)) return PedidoDeCompra::Forcado;
    // At 34 cards one more by choice would be the last box; at 35 there is none.
    if (t.qtdjog >= kLimiteVoluntario) return PedidoDeCompra::Recusado;
    return PedidoDeCompra::Voluntario;
}

bool LanceClicavel(const TableState& t) { return t.vez == 2 && t.qtdbar == 0; }

// A draw busts when the hand holds kMaxHand - 1 cards, a take only at kMaxHand, so a take may fill
// the last box.
bool CompraEstoura(const TableState& t, Lado lado) { return Quantidade(t, lado) + 1 >= kMaxHand; }

bool PegaEstoura(const TableState& t, Lado lado) { return Quantidade(t, lado) + 1 > kMaxHand; }

bool CompraDoBaralho(TableState& t, Lado lado) {
    // This is set before any check, so even an empty stock or a bust records the led suit.
    if (lado == Lado::Jog) t.naipefalta = t.naipelance;
    t.estouro = false;
    if (t.qtdbar < 1) return false;
    if (CompraEstoura(t, lado)) {
        // The count jumps to kMaxHand with no card added, and the card stays on the stock.
        QuantidadeRef(t, lado) = kMaxHand;
        t.lider = LiderContra(lado);
        t.estouro = true;
        return true;
    }
    Acrescenta(t, lado, t.bar(t.qtdbar));
    t.valorbar[t.qtdbar] = 0;
    t.naipebar[t.qtdbar] = 0;
    --t.qtdbar;
    return false;
}

bool PegaLance(TableState& t, Lado lado) {
    if (lado == Lado::Jog) t.naipefalta = t.naipelance;
    // Unlike a draw, a take's bust leaves the count as it was.
    if (PegaEstoura(t, lado)) {
        t.lider = LiderContra(lado);
        t.estouro = true;
        return true;
    }
    const Carta lance{t.valorlance, t.naipelance};
    Acrescenta(t, lado, lance);
    // The card leaves the played list only when it is the list's last entry; otherwise the list is
    // unchanged.
    if (t.qtdjogadas > 0 && t.jogadas[t.qtdjogadas] == lance) t.jogadas[t.qtdjogadas--] = {};
    return false;
}

Carta RetiraCarta(TableState& t, Lado lado, int slot) {
    int& qtd = QuantidadeRef(t, lado);
    if (slot < 1 || slot > qtd) return {};
    auto& valores = Valores(t, lado);
    auto& naipes = Naipes(t, lado);
    const Carta carta{valores[slot], naipes[slot]};
    // Example: qtd 5, slot 2: slots 3..5 move to 2..4, slot 5 is zeroed and qtd becomes 4.
    for (int k = slot; k < qtd; ++k) {
        valores[k] = valores[k + 1];
        naipes[k] = naipes[k + 1];
    }
    valores[qtd] = 0;
    naipes[qtd] = 0;
    --qtd;
    return carta;
}

Carta JogaCarta(TableState& t, Lado lado, int slot) {
    const Carta carta = RetiraCarta(t, lado, slot);
    if (carta != Carta{} && t.qtdjogadas < kDeckSize) t.jogadas[++t.qtdjogadas] = carta;
    return carta;
}

}  // namespace zembo
