#pragma once
// The computer's play as the table shows it: every step of Macjoga and
// Macresponde animated on the table's boxes. The steps read the game state
// and change none of it; the opponent changes it between them.

#include "game/opponent.h"

namespace zembo {

class Form1;

class CenaDaMesa : public CenaDoComputador {
public:
    explicit CenaDaMesa(Form1& mesa) : mesa_(mesa) {}
    void compraSai() override;
    void compraChegou() override;
    void cartaVaiAMesa(int slot, bool lead) override;
    void cartaSaiuDaMao() override;
    void levaLanceParaMao() override;
    void mostraLancePego() override;
    void mostraUltimaCarta() override;

private:
    Form1& mesa_;
};

}  // namespace zembo
