#pragma once
// The computer's play without a window: Macjoga and Macresponde change the
// table state themselves, and this scene only writes down each step they
// show and each wait they ask for, in order. It holds the state read-only.

#include "game/opponent.h"
#include "platform/timing.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zembo::teste {

// Thrown from a step to stop an answer that would never end.
struct RespostaSemFim : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CenaDeDados : public CenaDoComputador {
public:
    explicit CenaDeDados(const TableState& t) : t_(t), estoqueInicial_(t.qtdbar) {
        plat::SetWaitRecorder([this](const plat::WaitRecord& w) {
            if (w.kind != plat::WaitRecord::Kind::Sleep) return;
            // A whole answer makes at most a few steps per stock card.
            if (passos.size() >= kMaisPassosQueUmaResposta) throw RespostaSemFim("waits without end");
            passos.push_back("espera " + std::to_string(int(w.amount)));
        });
    }
    ~CenaDeDados() override { plat::SetWaitRecorder({}); }
    CenaDeDados(const CenaDeDados&) = delete;
    CenaDeDados& operator=(const CenaDeDados&) = delete;

    void compraSai() override {
        // Every draw takes a card or busts, so an answer never draws more
        // cards than the stock held; one that does would go on for ever.
        if (t_.qtdbar < 1) throw RespostaSemFim("a draw from an empty stock");
        if (++compras_ > estoqueInicial_) throw RespostaSemFim("more draws than cards in the stock");
        passo("compra sai");
    }
    void compraChegou() override { passo("compra chegou"); }
    void cartaVaiAMesa(int slot, bool lead) override {
        jogada = t_.mac(slot);
        passo(lead ? "lidera" : "responde");
    }
    void cartaSaiuDaMao() override { passo("carta saiu"); }
    void levaLanceParaMao() override { passo("leva o lance"); }
    void mostraLancePego() override { passo("mostra o lance pego"); }
    void mostraUltimaCarta() override { passo("mostra a ultima"); }

    // Each draw, as the answer asked for it: after the 200 ms wait of a
    // missing suit (Comprar), or at once to fish for a winner (CompraExtra).
    std::vector<RespostaMac::Acao> compras() const {
        std::vector<RespostaMac::Acao> v;
        for (std::size_t i = 0; i < passos.size(); ++i) {
            if (passos[i] != "compra sai") continue;
            const bool esperou = i > 0 && passos[i - 1] == "espera 200";
            v.push_back(esperou ? RespostaMac::Acao::Comprar : RespostaMac::Acao::CompraExtra);
        }
        return v;
    }

    std::vector<std::string> passos;
    Carta jogada;  // the card the last play showed travelling, read from the hand
    // Sees the state as each step sees it.
    std::function<void(const std::string& passo, const TableState&)> observador;

private:
    void passo(const char* nome) {
        passos.push_back(nome);
        if (observador) observador(nome, t_);
    }

    static constexpr std::size_t kMaisPassosQueUmaResposta = 1000;

    const TableState& t_;
    const int estoqueInicial_;
    int compras_ = 0;
};

}  // namespace zembo::teste

namespace zembo {
inline void PrintTo(RespostaMac::Acao a, std::ostream* os) {
    static const char* const kNomes[] = {"Comprar", "CompraExtra", "PegarLance", "Jogar"};
    *os << kNomes[static_cast<int>(a)];
}
}  // namespace zembo
