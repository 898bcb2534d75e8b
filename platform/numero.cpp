#include "platform/numero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace plat {
namespace {

bool EhBranco(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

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

}  // namespace plat
