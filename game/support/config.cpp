#include "game/support/config.h"

#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/app_info.h"

#include <cmath>
#include <charconv>
#include <string>

namespace zembo {
namespace {

using plat::reg::Root;

constexpr int kTipotPadrao = 5;
constexpr int kTipotMaximo = 8;
constexpr double kPontosMinimo = -32768;
constexpr double kPontosMaximo = 32767;

bool EhBranco(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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

double NumeroNoInicio(const QString& texto) {
    // Blanks may stand anywhere in the number ("1 2" reads 12), as with the
    // lenient reading of stored texts the game always had.
    std::string numero;
    bool negativo = false;
    bool temSinal = false;
    bool temDigito = false;
    bool temPonto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (EhBranco(c)) continue;
        if ((c == '-' || c == '+') && !temSinal && numero.empty()) {
            negativo = c == '-';
            temSinal = true;
        } else if (c >= '0' && c <= '9') {
            numero += static_cast<char>(c.unicode());
            temDigito = true;
        } else if (c == '.' && !temPonto) {
            numero += '.';
            temPonto = true;
        } else {
            break;
        }
    }
    if (!temDigito) return 0;
    // from_chars ignores the locale: '.' is the decimal point everywhere.
    double valor = 0;
    const std::from_chars_result lido =
        std::from_chars(numero.data(), numero.data() + numero.size(), valor, std::chars_format::fixed);
    if (lido.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: huge when the whole part has any, else tiny.
        const std::string inteiro = numero.substr(0, numero.find('.'));
        valor = inteiro.find_first_not_of('0') == std::string::npos ? 0.0 : HUGE_VAL;
    }
    return negativo ? -valor : valor;
}

double ArredondaPar(double valor) {
    if (!std::isfinite(valor)) return valor;
    const double abaixo = std::floor(valor);
    const double resto = valor - abaixo;
    if (resto < 0.5) return abaixo;
    if (resto > 0.5) return abaixo + 1;
    return std::fmod(abaixo, 2.0) == 0 ? abaixo : abaixo + 1;
}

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
