#pragma once
// The computer's play without a window: Macjoga and Macresponde run their
// real sequence, and each step the table would animate only moves the data.
// The steps and the waits asked for are written down in order.

#include "game/opponent.h"
#include "game/rules.h"
#include "platform/timing.h"

#include <functional>
#include <string>
#include <vector>

namespace zembo::teste {

class CenaDeDados : public CenaDoComputador {
public:
    explicit CenaDeDados(TableState& t) : t_(t) {
        plat::SetWaitRecorder([this](const plat::WaitRecord& w) {
            if (w.kind == plat::WaitRecord::Kind::Sleep) passos.push_back("espera " + std::to_string(int(w.amount)));
        });
    }
    ~CenaDeDados() override { plat::SetWaitRecorder({}); }
    CenaDeDados(const CenaDeDados&) = delete;
    CenaDeDados& operator=(const CenaDeDados&) = delete;

    void macbusca() override {
        passos.push_back("compra");
        if (aoComprar) aoComprar(t_);
        else CompraDoBaralho(t_, Lado::Mac);
    }
    void levaLanceParaMao() override { passos.push_back("leva o lance"); }
    void mostraLancePego() override { passos.push_back("mostra o lance pego"); }
    void mostraUltimaCarta() override { passos.push_back("mostra a ultima"); }
    void premover(int slot, bool lead) override {
        jogada = JogaCarta(t_, Lado::Mac, slot);
        passos.push_back(lead ? "lidera" : "responde");
    }

    // Each draw, as the answer asked for it: after the 200 ms wait of a
    // missing suit (Comprar), or at once to fish for a winner (CompraExtra).
    std::vector<RespostaMac::Acao> compras() const {
        std::vector<RespostaMac::Acao> v;
        for (std::size_t i = 0; i < passos.size(); ++i) {
            if (passos[i] != "compra") continue;
            const bool esperou = i > 0 && passos[i - 1] == "espera 200";
            v.push_back(esperou ? RespostaMac::Acao::Comprar : RespostaMac::Acao::CompraExtra);
        }
        return v;
    }

    std::vector<std::string> passos;
    Carta jogada;                                // the card the last premover played
    std::function<void(TableState&)> aoComprar;  // replaces the plain draw

private:
    TableState& t_;
};

}  // namespace zembo::teste
