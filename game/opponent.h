#pragma once
// The computer's play: which card it leads (`macjoga`) and how it answers the
// player's led card (`macresponde`). The choices look only at the table state
// the computer may know: its own hand, the led card, the counts and
// `naipefalta`, never the player's cards or the order of the stock.
//
// The choices are pure functions; Macjoga and Macresponde carry them out on
// the table state and let a scene show each step. Wherever several cards
// qualify, the lowest slot wins.

#include "game/table_state.h"

#include <QString>

#include <optional>

namespace zembo {

// `macjoga`: the slot 1..qtdmac the computer leads, none for an empty hand.
std::optional<int> EscolheLance(const TableState& t);

// One step of `macresponde`.
struct RespostaMac {
    enum class Acao {
        Comprar,      // lacks the led suit: wait 200 ms without events, then one `macbusca`
        CompraExtra,  // holds the suit but nothing beats a low lead: one `macbusca` at once
        PegarLance,   // lacks the suit and the stock is empty: take the led card
        Jogar,        // play `slot` to `lance2`
    };
    Acao acao = Acao::Jogar;
    int slot = 0;               // Jogar: the slot 1..qtdmac to play
    bool revelarUltima = false; // Jogar: first show the hand's last card face-up (ApresentaCartasdaMac(1))
    QString ganhador;           // Jogar: "Computador" when the card beats the led card, else "Jogador"
};

// The next step of the answer to the led card (`valorlance`, `naipelance`).
// comecouSemNaipe: a Comprar step has been carried out in this answer.
// passe: the pass of the search for a winning card about to be made, 1 for
// the first; it grows by 1 after every CompraExtra (not after Comprar).
RespostaMac EscolheResposta(const TableState& t, bool comecouSemNaipe, int passe);

// What the table shows while the computer plays. Macjoga and Macresponde
// decide, wait and change the table state; the scene only shows each step
// and changes none of it. A card that moves is shown in two steps: the first
// ("before") while the state still holds the card where it was, the second
// ("after") once the state has changed. A game without a window shows nothing.
class CenaDoComputador {
public:
    virtual ~CenaDoComputador() = default;
    // `macbusca`, before: the top card of the stock (slot qtdbar) travels to
    // the hand's next box (qtdmac + 1). A draw that busts shows nothing.
    virtual void compraSai() = 0;
    // After: the drawn card has joined the hand.
    virtual void compraChegou() = 0;
    // `Premover`, before: the card of the slot shows its face and travels to
    // the led-card place (lead) or to the answer place.
    virtual void cartaVaiAMesa(int slot, bool lead) = 0;
    // After: the card has left the hand (`repoecartasdamac`'s redraw).
    virtual void cartaSaiuDaMao() = 0;
    // Before: the led card travels into the hand's next box.
    virtual void levaLanceParaMao() = 0;
    // After: the taken card shown face-down as the last one; the player's cards enabled.
    virtual void mostraLancePego() = 0;
    // The hand's last card face-up (ApresentaCartasdaMac(1)).
    virtual void mostraUltimaCarta() = 0;
};

// `macjoga`: records the chosen card in `valorlance`/`naipelance` and plays
// it. False, with nothing done, for an empty hand.
bool Macjoga(TableState& t, CenaDoComputador& cena);

enum class FimDaResposta {
    Estouro,  // `estouro` set: a draw (or a take) would overfill the hand; no card played
    Pegou,    // `macpegou` set: the led card is in the computer's hand
    Jogou,    // a card of the led suit was played; `ganhador` set
};

// `macresponde`: answers the led card to the end: draws, plays or takes, and
// sets `ganhador`, `macpegou` or `estouro`. Lacking the suit it waits 200 ms
// before each draw; a take waits 400 ms before the card travels (both
// through the timing module, without events).
// Always ends: every draw takes a stock card or busts, and the extra draws
// stop by the tenth pass or at ten cards in hand.
FimDaResposta Macresponde(TableState& t, CenaDoComputador& cena);

}  // namespace zembo
