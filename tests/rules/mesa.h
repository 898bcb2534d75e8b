#pragma once
// Builds table states for the rules tests: hands and stock written as
// (suit, value) pairs in slot order; the stock's last pair is its top card.

#include "game/table_state.h"

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace zembo::teste {

using Par = std::pair<int, int>;  // (naipe, valor)

inline Carta C(int naipe, int valor) { return {valor, naipe}; }

template <std::size_t N>
inline void Preenche(std::array<int, N>& valores, std::array<int, N>& naipes, int& qtd,
                     const std::vector<Par>& cartas) {
    valores.fill(0);
    naipes.fill(0);
    qtd = 0;
    for (auto [naipe, valor] : cartas) {
        ++qtd;
        valores[qtd] = valor;
        naipes[qtd] = naipe;
    }
}

inline void PoeMac(TableState& t, const std::vector<Par>& cartas) {
    Preenche(t.valormac, t.naipemac, t.qtdmac, cartas);
}
inline void PoeJog(TableState& t, const std::vector<Par>& cartas) {
    Preenche(t.valorjog, t.naipejog, t.qtdjog, cartas);
}
inline void PoeBaralho(TableState& t, const std::vector<Par>& cartas) {
    Preenche(t.valorbar, t.naipebar, t.qtdbar, cartas);
}

// A player's hand of n cards that are none of the given ones (the rules only
// count the player's cards when the computer decides).
inline void PoeJogComQuantidade(TableState& t, int n) {
    t.qtdjog = n;
    for (int i = 1; i <= n; ++i) {
        t.valorjog[i] = 2 + (i - 1) % 12;
        t.naipejog[i] = 4;
    }
}

inline std::vector<Carta> MaoMac(const TableState& t) {
    std::vector<Carta> v;
    for (int i = 1; i <= t.qtdmac; ++i) v.push_back(t.mac(i));
    return v;
}
inline std::vector<Carta> MaoJog(const TableState& t) {
    std::vector<Carta> v;
    for (int i = 1; i <= t.qtdjog; ++i) v.push_back(t.jog(i));
    return v;
}
inline std::vector<Carta> Cartas(std::initializer_list<Par> pares) {
    std::vector<Carta> v;
    for (auto [naipe, valor] : pares) v.push_back(C(naipe, valor));
    return v;
}

}  // namespace zembo::teste

namespace zembo {
inline void PrintTo(const Carta& c, std::ostream* os) { *os << "(" << c.naipe << ", " << c.valor << ")"; }
}  // namespace zembo
