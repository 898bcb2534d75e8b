/*
 * Keeps the single program-wide Module1, built on the first call of module1(), and keeps the hall
 * in best-first order: PosicaoNoRecorde finds a score's rank, and InsereRecorde shifts the lower
 * ranks down one to make room.
 */
#include "game/support/module1.h"

namespace zembo {

Module1& module1() {
    static Module1 globals;
    return globals;
}

int PosicaoNoRecorde(const Module1& m, int pontuacao) {
    for (int g = 1; g <= kHallSize; ++g) {
        if (m.recpontos[g] < pontuacao) return g;
    }
    return 0;
}

void InsereRecorde(Module1& m, int posicao, const QString& nome, int pontuacao) {
    if (posicao < 1 || posicao > kHallSize) return;
    for (int k = kHallSize; k > posicao; --k) {
        m.recnomes[k] = m.recnomes[k - 1];
        m.recpontos[k] = m.recpontos[k - 1];
    }
    m.recnomes[posicao] = nome;
    m.recpontos[posicao] = pontuacao;
    m.recposicao = posicao;
}

}  // namespace zembo
