#include "game/support/config.h"

#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/registry/current_user.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zembo {
namespace {

using plat::reg::Root;

constexpr int kTipotPadrao = 5;
constexpr int kTipotMaximo = 8;
constexpr double kPontosMinimo = -32768;
constexpr double kPontosMaximo = 32767;

int PontosDoTexto(const QString& texto) {
    const double valor = ArredondaPar(NumeroNoInicio(texto));
    if (std::isnan(valor)) return 0;
    if (valor < kPontosMinimo) return static_cast<int>(kPontosMinimo);
    if (valor > kPontosMaximo) return static_cast<int>(kPontosMaximo);
    return static_cast<int>(valor);
}

int TipotDoTexto(const QString& texto) {
    const double valor = ArredondaPar(NumeroNoInicio(texto));
    if (!(valor >= 1 && valor <= kTipotMaximo)) return kTipotPadrao;
    return static_cast<int>(valor);
}

QString Ligado(bool ligado) { return ligado ? QStringLiteral("1") : QStringLiteral("0"); }

void LerHall(Module1& m) {
    const QString hall = ChaveHallDaFama();
    for (int k = 1; k <= kHallSize; ++k) {
        m.recnomes[k] = GetValorReg(Root::CurrentUser, hall, "n" + QString::number(k), ".");
        m.recpontos[k] = PontosDoTexto(GetValorReg(Root::CurrentUser, hall, "p" + QString::number(k), "0"));
    }
}

void EscreverHall(const Module1& m) {
    const QString hall = ChaveHallDaFama();
    for (int k = 1; k <= kHallSize; ++k) {
        GravaValorReg(Root::CurrentUser, hall, "n" + QString::number(k), m.recnomes[k]);
        GravaValorReg(Root::CurrentUser, hall, "p" + QString::number(k), QString::number(m.recpontos[k]));
    }
}

using Entrada = std::pair<QString, int>;  // a name and its score

// The rank of the record in m: recposicao as InsereRecorde leaves it, else the
// first entry with its name and score; 0 for none.
int RankDoRecorde(const Module1& m, const QString& nome, int pontuacao) {
    const auto e = [&](int k) { return m.recnomes[k] == nome && m.recpontos[k] == pontuacao; };
    if (m.recposicao >= 1 && m.recposicao <= kHallSize && e(m.recposicao)) return m.recposicao;
    for (int k = 1; k <= kHallSize; ++k) {
        if (e(k)) return k;
    }
    return 0;
}

// Enters the name as a game's record enters: at the first rank whose score is
// lower (a tie goes below), the last rank dropping out.
void Entra(Module1& hall, const QString& nome, int pontos) {
    InsereRecorde(hall, PosicaoNoRecorde(hall, pontos), nome, pontos);
}

// The stored hall with the record of m and those entries of m that the store
// lacks (a hall this game was not told of), which enter first, in m's order;
// recposicao is the record's rank, or 0 when it is not among the ten.
Module1 HallMesclado(const Module1& guardado, const Module1& m, const QString& nome, int pontuacao) {
    Module1 hall = guardado;
    std::vector<Entrada> semPar;  // stored entries not yet matched by one of m
    for (int k = 1; k <= kHallSize; ++k) semPar.emplace_back(guardado.recnomes[k], guardado.recpontos[k]);
    const int recorde = RankDoRecorde(m, nome, pontuacao);
    for (int k = 1; k <= kHallSize; ++k) {
        if (k == recorde) continue;
        const Entrada entrada{m.recnomes[k], m.recpontos[k]};
        const auto par = std::find(semPar.begin(), semPar.end(), entrada);
        if (par != semPar.end()) {
            semPar.erase(par);
        } else {
            Entra(hall, entrada.first, entrada.second);
        }
    }
    hall.recposicao = 0;
    Entra(hall, nome, pontuacao);
    return hall;
}

}  // namespace

QString ChaveOpcoes() { return "Software\\Zarnip\\" + plat::AppTitle(); }

QString ChaveHallDaFama() { return ChaveOpcoes() + "\\HalldaFama"; }

void LerConfiguracao() {
    const plat::reg::CurrentUser leitura(plat::reg::Purpose::Read);
    Module1& m = module1();
    LerHall(m);
    const QString opcoes = ChaveOpcoes();
    m.buscaauto = NumeroNoInicio(GetValorReg(Root::CurrentUser, opcoes, "Busca", "0")) != 0;
    m.tipot = TipotDoTexto(GetValorReg(Root::CurrentUser, opcoes, "Tipot", "5"));
    m.somligado = NumeroNoInicio(GetValorReg(Root::CurrentUser, opcoes, "Som", "1")) != 0;
    m.opcoesGuardadas = Module1::Opcoes{m.buscaauto, m.somligado, m.tipot};
}

bool GravarOpcoes() {
    Module1& m = module1();
    const Module1::Opcoes agora{m.buscaauto, m.somligado, m.tipot};
    const std::optional<Module1::Opcoes>& antes = m.opcoesGuardadas;
    if (antes == agora) return true;  // nothing changed since they were read or stored
    plat::reg::CurrentUser gravacao(plat::reg::Purpose::Write);
    const QString opcoes = ChaveOpcoes();
    // The three are stored together: what this copy changed, and for the
    // rest what is stored now (another copy's change stays), or this copy's
    // own value where nothing is.
    const auto grava = [&](const char* nome, bool mudou, const QString& meu) {
        const QString texto = mudou ? meu : GetValorReg(Root::CurrentUser, opcoes, nome, meu);
        GravaValorReg(Root::CurrentUser, opcoes, nome, texto);
    };
    grava("Busca", !antes || antes->buscaauto != agora.buscaauto, Ligado(agora.buscaauto));
    grava("Tipot", !antes || antes->tipot != agora.tipot, QString::number(agora.tipot));
    grava("Som", !antes || antes->somligado != agora.somligado, Ligado(agora.somligado));
    if (!gravacao.Commit()) return false;
    m.opcoesGuardadas = agora;
    return true;
}

bool GravarRecorde(const QString& nome, int pontuacao) {
    // Read under the writers' lock, held until the save ends: what other
    // games saved before is seen, and none can save in between.
    plat::reg::CurrentUser gravacao(plat::reg::Purpose::Write);
    Module1 guardado;
    LerHall(guardado);
    Module1& m = module1();
    const Module1 hall = HallMesclado(guardado, m, nome, pontuacao);
    m.recnomes = hall.recnomes;
    m.recpontos = hall.recpontos;
    m.recposicao = hall.recposicao;
    // Ten better results stored meanwhile: the stored hall stands as it is.
    if (hall.recnomes == guardado.recnomes && hall.recpontos == guardado.recpontos) return true;
    EscreverHall(m);
    return gravacao.Commit();
}

}  // namespace zembo
