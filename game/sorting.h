#pragma once
// Sorting the player's hand with the sort button: by suit, then by value,
// then by suit again, alternating with each click.

#include "game/table_state.h"

namespace zembo {

inline constexpr int kOrdemPorNaipe = 1;  // suits 1..4, values ascending inside each
inline constexpr int kOrdemPorValor = 2;  // values ascending, equal values keep their order

// `ordenar`: advances `modoordem` (0 or 2 becomes 1, 1 becomes 2) and
// reorders the player's slots 1..qtdjog in that mode. Both passes are stable.
// Touches nothing but the player's hand arrays, `modoordem` and the buffers
// `tmpvalor`/`tmpnaipe`; the window redraws the hand afterwards.
void ordenar(TableState& t);

}  // namespace zembo
