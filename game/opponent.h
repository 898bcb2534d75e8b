#pragma once
// The computer's play: which card it leads (`macjoga`) and how it answers the
// player's led card (`macresponde`). The choices look only at the table state
// the computer may know: its own hand, the led card, the counts and
// `naipefalta`, never the player's cards or the order of the stock.
//
// The choice functions are pure; the table window carries out each step with
// its animations and asks again. Wherever several cards qualify, the lowest
// slot wins.

#include "game/table_state.h"

#include <QString>

#include <functional>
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
//
// The table runs the answer as this loop:
//
//   bool semNaipe = false;
//   int passe = 1;
//   for (;;) {
//       RespostaMac r = EscolheResposta(state, semNaipe, passe);
//       switch (r.acao) {
//       case Comprar:     semNaipe = true;
//                         plat::Sleep(durations::kComputerDrawWaitMs);  // 200 ms, no events
//                         macbusca();
//                         if (state.estouro) return;  // the computer's 35th card
//                         continue;
//       case CompraExtra: ++passe; macbusca();
//                         if (state.estouro) return;
//                         continue;
//       case PegarLance:  if (PegaEstoura(state, Lado::Mac)) {  // no 36th box
//                             PegaLance(state, Lado::Mac); return;  // sets estouro
//                         }
//                         400 ms, the move to cm(qtdmac + 1), PegaLance(state, Lado::Mac);
//                         state.macpegou = true; habilitar(true); return;
//       case Jogar:       if (r.revelarUltima) ApresentaCartasdaMac(1);
//                         Premover(r.slot, "respondendo");
//                         state.ganhador = r.ganhador; return;
//       }
//   }
//
// `macbusca` ends in CompraDoBaralho(state, Lado::Mac) (game/rules.h), which
// sets `estouro` at the 35th card (test CompraEstoura first: that card never
// moves). The loop always ends: every draw takes a stock card or busts, and
// CompraExtra stops by passe 10 or at ten cards in hand.
RespostaMac EscolheResposta(const TableState& t, bool comecouSemNaipe, int passe);

// Whole moves carried out on the data alone, with no waits or pictures; for
// tests and simulations.

// Leads: records the card in `valorlance`/`naipelance` and takes it from the
// computer's hand. Returns the card, none for an empty hand.
std::optional<Carta> ExecutaMacjoga(TableState& t);

enum class FimDaResposta {
    Estouro,  // `estouro` set: a draw (or a take) would overfill the hand; no card played
    Pegou,    // `macpegou` set: the led card is in the computer's hand
    Jogou,    // a card of the led suit was played; `ganhador` set
};
struct ResultadoResposta {
    FimDaResposta fim = FimDaResposta::Jogou;
    Carta carta;  // Jogou: the card played (it is kept nowhere else)
};

// Runs `macresponde` to its end. `macbusca` is called for every Comprar and
// CompraExtra step with that step's action and must make the computer's draw
// (by default CompraDoBaralho(t, Lado::Mac)).
using MacBusca = std::function<void(TableState&, RespostaMac::Acao)>;
ResultadoResposta ExecutaMacresponde(TableState& t, const MacBusca& macbusca = {});

}  // namespace zembo
