#pragma once
// The rules of the table, kept once: the table window and the computer
// opponent both ask here whether a suit is held, which card answers, who wins
// a trick and what a draw or a take does to the hands.

#include "game/table_state.h"

#include <QString>

namespace zembo {

// The side whose hand a rule looks at: "jog" the player, "mac" the computer.
enum class Lado { Jog, Mac };

inline constexpr int kLimiteVoluntario = 34;  // the player may not draw or take by choice from here on

inline const QString kLiderJog = QStringLiteral("jog");
inline const QString kLiderMac = QStringLiteral("mac");

int Quantidade(const TableState& t, Lado lado);
Carta CartaDe(const TableState& t, Lado lado, int slot);

// Follow suit.
int ContaNaipe(const TableState& t, Lado lado, int naipe);
bool TemNaipe(const TableState& t, Lado lado, int naipe);
// A click on the player's slot counts: any card while he leads (vez 1), only
// a card of the led suit while he answers (vez 2), none before a hand's first
// lead is due (vez 0).
bool CartaAceita(const TableState& t, int slot);

// The lowest slot holding exactly this card, 0 when the hand lacks it.
int AchaCarta(const TableState& t, Lado lado, Carta carta);

// Same suit, value exactly one less: the 9 sits below the jack because the
// deck has no tens, and a 2 has none (the empty card is returned).
Carta ProximaMenor(Carta carta);

// The answer of the led suit wins only with a higher value; the side that
// answered ("Jogador" or "Computador") wins or the other side does.
bool RespostaVence(int valorlance, int valorresposta);
QString GanhadorDaVaza(int valorlance, int valorresposta, Lado respondeu);

// The player's own draw (draw button, stock, led card). Nothing happens while
// he is to lead; holding the led suit he draws one card by choice, refused at
// 34 cards or more; lacking it he must draw until it arrives.
enum class PedidoDeCompra { Ignorado, Recusado, Voluntario, Forcado };
PedidoDeCompra AvaliaCompraDoJogador(const TableState& t);
// The led card is a draw control only while the player answers and the stock is empty.
bool LanceClicavel(const TableState& t);

// Whether the next card would bust the side: a draw from the stock busts at
// the 35th card, a take of the led card only past 35 (a take at 34 fills the
// hand's last box).
bool CompraEstoura(const TableState& t, Lado lado);
bool PegaEstoura(const TableState& t, Lado lado);

// One card from the top of the stock (needs qtdbar > 0). A 35th card is never
// made: the side's count reads 35, `estouro` is set, `lider` names the other
// side and the card stays in the stock. Returns true on that bust.
// A draw of the player also records the led suit in `naipefalta`.
bool CompraDoBaralho(TableState& t, Lado lado);

// The led card into the side's hand (the stock is empty); `valorlance` and
// `naipelance` keep it, and it leaves the cards played. A hand already at 35 cards has no room for it: that
// is a bust as above with the count left at 35. Returns true on that bust.
// A take of the player also records the led suit in `naipefalta`.
bool PegaLance(TableState& t, Lado lado);

// A card leaves the hand; the later cards close up and the slot past the
// last card is emptied.
Carta RetiraCarta(TableState& t, Lado lado, int slot);

// A card goes from the hand to the table: it leaves the hand as above and
// joins the cards played in this hand.
Carta JogaCarta(TableState& t, Lado lado, int slot);

}  // namespace zembo
