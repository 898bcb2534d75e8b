/*
 * Turns the end of a hand into a credit and folds it into TableState: ApuraMaoVazia or
 * ApuraEstouro picks the winner and points, AplicaCredito adds them, and TestaFimDeJogo checks the
 * hands won. PontuacaoFinal derives the player's score from those totals, and ZeraJogo clears
 * them.
 */
#include "game/scoring.h"

#include "game/rules.h"

namespace zembo {

namespace {

// Division rounded toward minus infinity, as the score formula wants for
// negative points too.
int DivisaoPorBaixo(int a, int b) {
    int q = a / b;
    // Integer division truncates toward zero, so with a remainder and opposite signs the quotient
    // is one too high: -7/3 gives -2, which is lowered here to -3.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

bool MaoTerminou(const TableState& t) { return t.qtdjog == 0 || t.qtdmac == 0; }

CreditoDaMao ApuraMaoVazia(const TableState& t) {
    CreditoDaMao c;
    if (t.qtdjog == 0 && t.qtdmac > 0) {
        c.vencedor = kJogador;
        c.pontos = c.cartasDoPerdedor = t.qtdmac;
    } else if (t.qtdmac == 0 && t.qtdjog > 0) {
        c.vencedor = kComputador;
        c.pontos = c.cartasDoPerdedor = t.qtdjog;
    } else if (t.qtdjog == 0 && t.qtdmac == 0) {
        // When both hands empty in one trick, pontos and cartasDoPerdedor stay 0.
        c.vencedor = t.lider == kLiderJog ? kJogador : kComputador;
        c.ambasVazias = true;
    }
    return c;
}

CreditoDaMao ApuraEstouro(const TableState& t) {
    CreditoDaMao c;
    if (t.lider == kLiderMac) {
        c.vencedor = kComputador;
        c.pontos = c.cartasDoPerdedor = t.qtdjog;
    } else {
        c.vencedor = kJogador;
        c.pontos = c.cartasDoPerdedor = t.qtdmac;
    }
    return c;
}

void AplicaCredito(TableState& t, const CreditoDaMao& credito) {
    if (credito.vencedor == kJogador) {
        ++t.placarjog;
        t.pontosjog += credito.pontos;
    } else if (credito.vencedor == kComputador) {
        ++t.placarmac;
        t.pontosmac += credito.pontos;
    } else {
        // An empty vencedor changes nothing, vencedormao included.
        return;
    }
    t.vencedormao = credito.vencedor;
}

FimDeJogo TestaFimDeJogo(const TableState& t) {
    if (t.placarjog == kMaosParaVencer) return FimDeJogo::JogadorVenceu;
    if (t.placarmac == kMaosParaVencer) return FimDeJogo::ComputadorVenceu;
    return FimDeJogo::Continua;
}

int PontuacaoFinal(int pontosjog, int pontosmac, int placarjog, int placarmac) {
    int pontos = pontosjog - DivisaoPorBaixo(pontosmac, 3);
    // Example: 20 and 7 points, hands 5 to 0: 20 - 2 = 18, half as much again gives 27, and 5 * 10
    // more gives 77.
    if (placarmac == 0) pontos = DivisaoPorBaixo(3 * pontos, 2);
    return pontos + (placarjog - placarmac) * 10;
}

int PontuacaoFinal(const TableState& t) {
    return PontuacaoFinal(t.pontosjog, t.pontosmac, t.placarjog, t.placarmac);
}

void ZeraJogo(TableState& t) {
    t.placarjog = t.placarmac = 0;
    t.pontosjog = t.pontosmac = 0;
}

}  // namespace zembo
