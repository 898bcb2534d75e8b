#include "game/support/config.h"

#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/app_info.h"

#include <cmath>
#include <algorithm>
#include <charconv>
#include <cstring>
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
    // Blanks are skipped wherever they stand ("1 2" reads 12), as the game's
    // lenient reading of stored texts always did.
    std::string s;
    for (const QChar c : texto) {
        if (EhBranco(c)) continue;
        if (c.unicode() > 127) break;  // nothing beyond ASCII continues a number
        s += static_cast<char>(c.unicode());
    }
    size_t i = 0;
    const auto digitos = [&] {
        const size_t de = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - de;
    };
    bool negativo = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
    const size_t inicio = i;
    const size_t inteiros = digitos();
    size_t casas = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        casas = digitos();
    }
    if (inteiros + casas == 0) return 0;
    std::string numero = s.substr(inicio, i - inicio);

    // An exponent (E, or D as in double-precision notation) counts only with digits.
    long expoente = 0;
    if (i < s.size() && std::strchr("eEdD", s[i])) {
        size_t j = i + 1;
        const bool expoenteNegativo = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t de = j;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
            expoente = std::min(expoente * 10 + (s[j] - '0'), 100000L);  // far beyond any double already
        }
        if (j > de) {
            if (expoenteNegativo) expoente = -expoente;
            numero += 'e' + std::to_string(expoente);
        } else {
            expoente = 0;
        }
    }

    // from_chars ignores the locale: '.' is the decimal point everywhere.
    double valor = 0;
    const std::from_chars_result lido =
        std::from_chars(numero.data(), numero.data() + numero.size(), valor, std::chars_format::general);
    if (lido.ec == std::errc::result_out_of_range) {
        // Beyond a double: huge or tiny by the place of the first significant digit.
        const auto primeiro = static_cast<long>(numero.find_first_of("123456789"));
        const long ordem = static_cast<long>(inteiros) - primeiro + (primeiro < static_cast<long>(inteiros) ? 0 : 1);
        valor = ordem + expoente > 0 ? HUGE_VAL : 0.0;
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
