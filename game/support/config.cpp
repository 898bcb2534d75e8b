#include "game/support/config.h"

#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/app_info.h"

#include <cmath>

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

}  // namespace

QString ChaveOpcoes() { return "Software\\Zarnip\\" + plat::AppTitle(); }

QString ChaveHallDaFama() { return ChaveOpcoes() + "\\HalldaFama"; }

void LerConfiguracao() {
    Module1& m = module1();
    const QString hall = ChaveHallDaFama();
    for (int k = 1; k <= kHallSize; ++k) {
        m.recnomes[k] = GetValorReg(Root::CurrentUser, hall, "n" + QString::number(k), ".");
        m.recpontos[k] = PontosDoTexto(GetValorReg(Root::CurrentUser, hall, "p" + QString::number(k), "0"));
    }
    const QString opcoes = ChaveOpcoes();
    m.buscaauto = NumeroNoInicio(GetValorReg(Root::CurrentUser, opcoes, "Busca", "0")) != 0;
    m.tipot = TipotDoTexto(GetValorReg(Root::CurrentUser, opcoes, "Tipot", "5"));
    m.somligado = NumeroNoInicio(GetValorReg(Root::CurrentUser, opcoes, "Som", "1")) != 0;
}

void GravarOpcoes() {
    const Module1& m = module1();
    const QString opcoes = ChaveOpcoes();
    GravaValorReg(Root::CurrentUser, opcoes, "Busca", Ligado(m.buscaauto));
    GravaValorReg(Root::CurrentUser, opcoes, "Tipot", QString::number(m.tipot));
    GravaValorReg(Root::CurrentUser, opcoes, "Som", Ligado(m.somligado));
}

void GravarHallDaFama() {
    const Module1& m = module1();
    const QString hall = ChaveHallDaFama();
    for (int k = 1; k <= kHallSize; ++k) {
        GravaValorReg(Root::CurrentUser, hall, "n" + QString::number(k), m.recnomes[k]);
        GravaValorReg(Root::CurrentUser, hall, "p" + QString::number(k), QString::number(m.recpontos[k]));
    }
}

}  // namespace zembo
