#pragma once
// The options and the hall of fame, shared by the table and its dialogs.

#include <QString>

#include <array>
#include <optional>

namespace zembo {

inline constexpr int kHallSize = 10;

struct Module1 {
    bool buscaauto = false;  // draw from the stock by itself when the led suit is missing
    bool somligado = true;   // sound effects on
    int tipot = 5;           // card-back design 1..8

    // The three options as this copy of the game last read or stored them
    // (none before): a save stores only those changed since, so that two
    // copies keep each other's changes.
    struct Opcoes {
        bool buscaauto = false;
        bool somligado = true;
        int tipot = 5;
        bool operator==(const Opcoes&) const = default;
    };
    std::optional<Opcoes> opcoesGuardadas;

    // Rank 1 the best; slot 0 unused.
    std::array<QString, kHallSize + 1> recnomes{};
    std::array<int, kHallSize + 1> recpontos{};
    int recposicao = 0;  // rank of the newest entry this run, 0 for none
};

// The one set of options and hall of fame of the program.
Module1& module1();

// The rank 1..10 the score enters the hall of fame at: the first whose stored
// score is strictly lower, so a tie goes below. 0 when it makes no record.
int PosicaoNoRecorde(const Module1& m, int pontuacao);

// Rank `posicao` takes the name and score, the ranks below move down one and
// the old rank 10 is dropped; `recposicao` becomes `posicao`. A rank outside
// 1..10 changes nothing.
void InsereRecorde(Module1& m, int posicao, const QString& nome, int pontuacao);

}  // namespace zembo
