/*
 * Shuffles the deck and deals it into the game state. EmbaralharCom draws card numbers
 * 1..kDeckSize without repeats from any source of doubles in [0, 1). Each number becomes a card in
 * valorbar/naipebar. The first kDealtPerSide cards go to valorjog/naipejog and the next
 * kDealtPerSide to valormac/naipemac. The remaining cards move to the front of the stock.
 * Embaralhar supplies the doubles by reseeding a GeradorDoBaralho from the clock before every
 * draw. All arrays are used from index 1.
 */
#include "game/deal.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace zembo {
namespace {

// Adds a fixed step to the state and returns a mixed copy of it. Equal states therefore always
// give equal outputs.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Numbers run in blocks of 12 per suit, with valor 13 first. k = 1 gives (13, 1), k = 2 gives (2,
// 1), k = 12 gives (12, 1) and k = 13 gives (13, 2).
Carta CartaDoNumero(int k) {
    const int r = (k - 1) % 12;
    return {r == 0 ? 13 : r + 1, (k - 1) / 12 + 1};
}

GeradorDoBaralho::GeradorDoBaralho(std::uint64_t seed) : state_(seed) {}

// Clock readings that round to the same float give identical bits here. The bits are mixed in at
// two shifts, and the SplitMix output is discarded so that only the advanced state is kept.
void GeradorDoBaralho::Reseed(double clockSeconds) {
    // The clock is read in single precision, as the seconds since midnight are.
    const float clock = static_cast<float>(clockSeconds);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &clock, sizeof bits);
    state_ ^= (static_cast<std::uint64_t>(bits) << 17) | bits;
    SplitMix(state_);
}

double GeradorDoBaralho::Next() {
    // 53 random bits make a double in [0, 1).
    return static_cast<double>(SplitMix(state_) >> 11) * 0x1.0p-53;
}

void Embaralhar(TableState& s, GeradorDoBaralho& gerador, const std::function<double()>& relogio) {
    EmbaralharCom(s, [&] {
        gerador.Reseed(relogio());
        return gerador.Next();
    });
}

// ordembaralho is cleared first, so the repeat check only sees numbers from this deal.
void EmbaralharCom(TableState& s, const std::function<double()>& sorteio) {
    s.naipefalta = kNaipeDesconhecido;
    for (int j = 1; j <= kDeckSize; ++j) s.ordembaralho[j] = 0;

    int topo = kDeckSize;
    for (int j = 1; j <= kDeckSize; ++j) {
        while (true) {
            // With a draw in [0, 1), k falls in 1..topo. For example, topo 10 and a draw of 0.95
            // give k = 10, which lowers topo to 9.
            const int k = static_cast<int>(std::floor(sorteio() * topo)) + 1;
            // Every number above topo is already placed, so lowering it never
            // loses a missing number, whether or not k is new.
            if (k == topo) --topo;
            bool jaSaiu = false;
            // The scan reaches slot j, which is still 0 and so never matches a k of 1 or more.
            for (int i = 1; i <= j; ++i) {
                if (s.ordembaralho[i] == k) {
                    jaSaiu = true;
                    break;
                }
            }
            if (jaSaiu) continue;
            s.ordembaralho[j] = k;
            const Carta c = CartaDoNumero(k);
            s.valorbar[j] = c.valor;
            s.naipebar[j] = c.naipe;
            break;
        }
    }

    // After shuffling, positions 1..kDealtPerSide are the player's hand and the next kDealtPerSide
    // are the other hand.
    for (int i = 1; i <= kDealtPerSide; ++i) {
        s.valorjog[i] = s.valorbar[i];
        s.naipejog[i] = s.naipebar[i];
        s.valormac[i] = s.valorbar[i + kDealtPerSide];
        s.naipemac[i] = s.naipebar[i + kDealtPerSide];
    }
    // The stock starts with the card after both hands. Slots past kStockAfterDeal are zeroed so
    // they hold no stale cards.
    for (int i = 1; i <= kStockAfterDeal; ++i) {
        s.valorbar[i] = s.valorbar[i + 2 * kDealtPerSide];
        s.naipebar[i] = s.naipebar[i + 2 * kDealtPerSide];
    }
    for (int i = kStockAfterDeal + 1; i <= kDeckSize; ++i) {
        s.valorbar[i] = 0;
        s.naipebar[i] = 0;
    }
    s.qtdjog = kDealtPerSide;
    s.qtdmac = kDealtPerSide;
    s.qtdbar = kStockAfterDeal;
    s.jogadas.fill(Carta{});
    s.qtdjogadas = 0;
}

}  // namespace zembo
