#pragma once
// The whole state of a game at the table. The table window owns the one copy;
// the rules, the opponent, sorting and scoring work on it as plain data.

#include <QString>

#include <array>

namespace zembo {

inline constexpr int kMaxHand = 35;   // boxes per hand on the table
inline constexpr int kDeckSize = 48;
inline constexpr int kStockAfterDeal = 40;
inline constexpr int kDealtPerSide = 4;
inline constexpr int kNaipeDesconhecido = 0;  // naipefalta "?": nothing known of the player's suits

inline const QString kJogador = QStringLiteral("Jogador");
inline const QString kComputador = QStringLiteral("Computador");

struct Carta {
    int valor = 0;  // 2..9, 10 jack, 11 queen, 12 king, 13 ace; 0 empty
    int naipe = 0;  // 1 hearts, 2 clubs, 3 diamonds, 4 spades; 0 empty
    friend bool operator==(const Carta&, const Carta&) = default;
};

struct TableState {
    // Hands and stock, slot 0 unused, slots 1..count without gaps.
    std::array<int, 37> valorjog{}, naipejog{};
    std::array<int, 37> valormac{}, naipemac{};
    std::array<int, 50> valorbar{}, naipebar{};
    std::array<int, 50> ordembaralho{};
    int qtdjog = 0;
    int qtdmac = 0;
    int qtdbar = 0;

    // Every card played in this hand, in order: the tricks behind
    // "Lance anterior:" and the cards on the table now. The last one is the
    // led card while it waits for its answer.
    std::array<Carta, kDeckSize + 1> jogadas{};
    int qtdjogadas = 0;

    // The trick and the phase.
    int valorlance = 0;
    int naipelance = 0;
    int vez = 0;                 // 1 the player leads, 2 the player answers
    QString ganhador;            // winner of the latest trick
    int naipefalta = kNaipeDesconhecido;
    bool macpegou = false;
    bool jogpegou = false;
    QString lider;               // "jog" or "mac"
    bool buscamanual = false;
    bool estouro = false;

    // Hands, games and the end-of-hand display.
    bool revelar = false;
    QString vencedormao;
    int placarjog = 0;
    int placarmac = 0;
    int pontosjog = 0;
    int pontosmac = 0;

    // Sorting of the player's hand.
    int modoordem = 0;
    std::array<int, 37> tmpvalor{}, tmpnaipe{};

    Carta jog(int slot) const { return {valorjog[slot], naipejog[slot]}; }
    Carta mac(int slot) const { return {valormac[slot], naipemac[slot]}; }
    Carta bar(int slot) const { return {valorbar[slot], naipebar[slot]}; }

    // Two states are equal when every member is.
    friend bool operator==(const TableState&, const TableState&) = default;
};

}  // namespace zembo
