#pragma once
// The deal's shuffle and the numbering of the deck, as plain data work.

#include "game/table_state.h"

#include <cstdint>
#include <functional>

namespace zembo {

// Card number k (1..48): suits of twelve, each starting with its ace.
Carta CartaDoNumero(int k);

// The shuffle's generator. It is re-seeded from the clock before every draw;
// a re-seed mixes the clock value into the running state instead of
// replacing it, so an unchanged clock never repeats a draw and the deal never
// waits for the clock to move.
class GeradorDoBaralho {
public:
    explicit GeradorDoBaralho(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
    void Reseed(double clockSeconds);
    double Next();  // uniform in [0, 1)

private:
    std::uint64_t state_;
};

// Shuffles the 48 card numbers into ordembaralho(1..48) and gives the cards:
// deck slots 1..4 to the player, 5..8 to the computer, 9..48 to the stock
// (the last card shuffled is the top of the stock). Sets naipefalta to "?"
// and the three counts, and empties the cards played; touches nothing else.
void Embaralhar(TableState& s, GeradorDoBaralho& gerador, const std::function<double()>& relogio);

// The same with the draws given: each call returns the next number in [0, 1).
void EmbaralharCom(TableState& s, const std::function<double()>& sorteio);

}  // namespace zembo
