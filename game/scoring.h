#pragma once
// The end of a hand and of a game as plain arithmetic: who is credited with a
// hand, the player's score when he wins a game, and where that score enters
// the hall of fame. The table window shows the results, asks for the name and
// writes the registry.

#include "game/support/module1.h"
#include "game/table_state.h"

#include <QString>

namespace zembo {

inline constexpr int kMaosParaVencer = 5;  // hands that win a game

// `testafim`'s test: a side has no card left.
bool MaoTerminou(const TableState& t);

// What ending a hand credits. The winner's points grow by the cards left in
// the loser's hand.
struct CreditoDaMao {
    QString vencedor;           // "Jogador" or "Computador": the next `vencedormao`
    int pontos = 0;             // added to the winner's points
    int cartasDoPerdedor = 0;   // the loser's count, for the lost-with line
    bool ambasVazias = false;   // both hands emptied in one trick: no lost-with line
};

// `finalizado`: the side that emptied its hand wins the loser's count; both
// hands emptied in the same trick give the hand to the trick's leader
// (`lider` "jog" the player, anything else the computer) with no points.
// Empty `vencedor` when neither hand is empty.
CreditoDaMao ApuraMaoVazia(const TableState& t);

// `cheio`: the side that did not reach 35 cards wins the busting side's
// count (`lider` "mac": the player busted). A bust is worth the count once,
// whichever side busted.
CreditoDaMao ApuraEstouro(const TableState& t);

// `vencedormao`, one more hand won and the points; nothing for an empty winner.
void AplicaCredito(TableState& t, const CreditoDaMao& credito);

// The end-of-game test after every hand: the player first.
enum class FimDeJogo { Continua, JogadorVenceu, ComputadorVenceu };
FimDeJogo TestaFimDeJogo(const TableState& t);

// The player's score for a won game: his points less a third of the
// computer's (rounded down), half as much again for a game without a hand
// lost (rounded down), plus ten for each hand of difference.
int PontuacaoFinal(int pontosjog, int pontosmac, int placarjog, int placarmac);
int PontuacaoFinal(const TableState& t);

// Where a score enters the hall of fame: PosicaoNoRecorde and InsereRecorde
// (game/support/module1.h), which the stored hall's merge uses too.

// A game over (or a new game): hands won and points back to 0. `vencedormao`
// stays, so the last hand's winner leads the next one.
void ZeraJogo(TableState& t);

}  // namespace zembo
