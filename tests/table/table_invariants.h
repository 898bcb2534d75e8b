/*
 * Two gtest predicates for the table tests; each writes every broken rule as a reason into an
 * ostringstream and returns AssertionFailure with all of them, or AssertionSuccess when none was
 * written. CardsAccounted looks at TableState alone: the two hands, the stock and the played cards
 * must together hold each of the 48 cards once. TableAtRest runs CardsAccounted, then matches
 * Form1's labels, boxes, pictures, led card, draw button and prompt against that state; it fails
 * while a move runs.
 */
#pragma once
// What must hold of the table: every card of the deck in exactly one place,
// and, at rest, every box and label as the state says.

#include "game/card_pictures.h"
#include "game/form1.h"
#include "game/picture_box.h"
#include "game/support/module1.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

namespace zembo::testing {

// The 48 cards, each once: in a hand, in the stock, or played in this hand
// (the tricks behind "Lance anterior:" and the cards on the table now). A
// bust counts a 35th card that is not there; that slot is left out.
inline ::testing::AssertionResult CardsAccounted(const TableState& t) {
    std::set<std::pair<int, int>> seen;
    std::ostringstream why;
    auto add = [&](Carta c, const char* where, int slot) {
        // Values 2 to 13 in suits 1 to 4 make the 48 cards; anything else, such as the 0/0 of a
        // cleared slot, is reported as no card.
        if (c.valor < 2 || c.valor > 13 || c.naipe < 1 || c.naipe > 4) {
            why << "no card in " << where << " slot " << slot << "; ";
            return;
        }
        // insert gives false in .second when the pair is already in seen, so the card was counted
        // before.
        if (!seen.insert({c.valor, c.naipe}).second)
            why << "card " << c.valor << "/" << c.naipe << " twice (" << where << " " << slot << "); ";
    };
    auto hand = [&](int qtd, auto card, const char* where) {
        // A count outside 0..kMaxHand is reported and its slots are skipped, so the arrays are
        // never read past their end.
        if (qtd < 0 || qtd > kMaxHand) {
            why << where << " count " << qtd << "; ";
            return;
        }
        for (int i = 1; i <= std::min(qtd, kMaxHand - 1); ++i) add(card(i), where, i);
        if (qtd == kMaxHand) {
            const Carta last = card(kMaxHand);
            // A full hand's last slot is a bust when empty or when it repeats a card already in
            // seen; at this point seen holds only earlier slots and, for the computer, the
            // player's hand, since the stock and the played cards are added later.
            const bool bust = last == Carta{} || seen.count({last.valor, last.naipe});
            if (!bust) add(last, where, kMaxHand);
        }
    };
    hand(t.qtdjog, [&](int i) { return t.jog(i); }, "player");
    hand(t.qtdmac, [&](int i) { return t.mac(i); }, "computer");
    if (t.qtdbar < 0 || t.qtdbar > kStockAfterDeal) why << "stock count " << t.qtdbar << "; ";
    else for (int i = 1; i <= t.qtdbar; ++i) add(t.bar(i), "stock", i);
    if (t.qtdjogadas < 0 || t.qtdjogadas > kDeckSize) why << "played count " << t.qtdjogadas << "; ";
    else for (int i = 1; i <= t.qtdjogadas; ++i) add(t.jogadas[i], "played", i);
    // A repeated card is not inserted twice, so a duplicate also leaves seen short of 48.
    if (seen.size() != static_cast<std::size_t>(kDeckSize)) why << seen.size() << " of 48 cards accounted; ";
    if (why.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why.str();
}

// The table between two of the player's actions. Face-down cards show the
// design the player chose last, whatever the table itself holds as its back.
inline ::testing::AssertionResult TableAtRest(const Form1& f) {
    const TableState& t = f.state();
    const QImage chosenBack = BackPicture(module1().tipot);
    std::ostringstream why;
    if (f.moveRunning()) why << "a move still runs; ";
    if (t.vez != 1 && t.vez != 2) why << "vez " << t.vez << "; ";
    if (t.estouro) why << "estouro left set; ";
    if (t.revelar) why << "cards left revealed; ";
    if (t.placarjog > 4 || t.placarmac > 4) why << "a finished game was not reset; ";
    // The if-initializer keeps cards to this check; its reasons are appended to this result's own.
    if (auto cards = CardsAccounted(t); !cards) why << cards.message() << " ";
    if (f.Labeljog()->text() != QString::number(t.qtdjog)) why << "Labeljog " << f.Labeljog()->text().toStdString() << "; ";
    if (f.labelmac()->text() != QString::number(t.qtdmac)) why << "labelmac " << f.labelmac()->text().toStdString() << "; ";
    for (int i = 1; i <= kMaxHand; ++i) {
        const bool jogShown = !f.cj(i)->isHidden();
        const bool macShown = !f.cm(i)->isHidden();
        if (jogShown != (i <= t.qtdjog)) why << "player box " << i << (jogShown ? " shown; " : " hidden; ");
        if (macShown != (i <= t.qtdmac)) why << "computer box " << i << (macShown ? " shown; " : " hidden; ");
        // Player boxes must show the face of the card in their slot and be enabled; computer boxes
        // must show the chosen back.
        if (i <= t.qtdjog && f.cj(i)->picture() != FacePicture(t.valorjog[i], t.naipejog[i]))
            why << "player box " << i << " shows another card; ";
        if (i <= t.qtdjog && !f.cj(i)->isEnabled()) why << "player box " << i << " disabled; ";
        if (i <= t.qtdmac && f.cm(i)->picture() != chosenBack) why << "computer box " << i << " not the chosen back; ";
    }
    for (int i = 1; i <= kStockAfterDeal; ++i) {
        const bool shown = !f.cb(i)->isHidden();
        if (shown != (i <= t.qtdbar)) why << "stock box " << i << (shown ? " shown; " : " hidden; ");
        if (i <= t.qtdbar && f.cb(i)->picture() != chosenBack) why << "stock box " << i << " not the chosen back; ";
    }
    const PictureBox* led = f.lance1();
    // When the player answers, the led card must be face-up in lance1 and be the newest entry of
    // jogadas.
    if (t.vez == 2) {
        if (led->isHidden() || led->picture() != FacePicture(t.valorlance, t.naipelance))
            why << "the led card is not shown face-up; ";
        if (t.qtdjogadas < 1 || t.jogadas[t.qtdjogadas] != Carta{t.valorlance, t.naipelance})
            why << "the led card is not the last card played; ";
        const bool button = !f.ImGPegar()->isHidden();
        // The draw button shows exactly when the stock holds a card, at the top stock box's left
        // plus its width plus 100; a full stock gives the 10365 the start tests expect.
        if (button != (t.qtdbar > 0)) why << "draw button " << (button ? "shown" : "hidden") << "; ";
        if (button && f.ImGPegar()->left() != f.cb(t.qtdbar)->left() + f.cb(t.qtdbar)->widthTw() + 100)
            why << "draw button away from the stock; ";
    } else if (t.vez == 1) {
        // While the player leads, the led place may be shown only with an empty picture.
        if (!led->isHidden() && !led->picture().isNull()) why << "a card on the led place while the player leads; ";
        if (!f.ImGPegar()->isHidden()) why << "draw button shown while the player leads; ";
        if (f.mensagem()->text() != "Lance uma Carta.") why << "prompt " << f.mensagem()->text().toStdString() << "; ";
    }
    if (why.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why.str();
}

}  // namespace zembo::testing
