#include "game/sorting.h"

namespace zembo {

namespace {

// Appends the cards whose key is k, for k from first to last, each key in
// hand order, then copies the buffers back: a stable counting sort. A slot
// with a key out of range (an empty one) goes last rather than being lost.
template <typename Chave>
void Passe(TableState& t, int first, int last, Chave chave) {
    int n = 0;
    auto acrescenta = [&](int i) {
        ++n;
        t.tmpnaipe[n] = t.naipejog[i];
        t.tmpvalor[n] = t.valorjog[i];
    };
    for (int k = first; k <= last; ++k) {
        for (int i = 1; i <= t.qtdjog; ++i) {
            if (chave(i) == k) acrescenta(i);
        }
    }
    for (int i = 1; i <= t.qtdjog; ++i) {
        if (chave(i) < first || chave(i) > last) acrescenta(i);
    }
    for (int i = 1; i <= t.qtdjog; ++i) {
        t.naipejog[i] = t.tmpnaipe[i];
        t.valorjog[i] = t.tmpvalor[i];
    }
}

}  // namespace

void ordenar(TableState& t) {
    t.modoordem = t.modoordem == kOrdemPorNaipe ? kOrdemPorValor : kOrdemPorNaipe;
    Passe(t, 2, 13, [&t](int i) { return t.valorjog[i]; });
    if (t.modoordem == kOrdemPorNaipe) Passe(t, 1, 4, [&t](int i) { return t.naipejog[i]; });
}

}  // namespace zembo
