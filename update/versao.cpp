#include "update/versao.h"

#include "platform/app_info.h"
#include "update/utilitarios.h"

#include <cmath>
#include <charconv>
#include <string>

namespace zembo {

double LerNumero(const QString& texto) {
    // The blanks the old conversion skipped, wherever they stand.
    std::string s;
    for (const QChar c : texto) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        if (c.unicode() > 127) break;  // nothing beyond ASCII continues a number
        s.push_back(static_cast<char>(c.unicode()));
    }
    // The longest prefix shaped like [sign] digits [. digits] [e|d [sign] digits].
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return 0.0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() > 0) end = i;
    }
    std::string number = s.substr(s[0] == '+' ? 1 : 0, end - (s[0] == '+' ? 1 : 0));
    for (char& c : number)
        if (c == 'd' || c == 'D') c = 'e';
    // from_chars ignores the locale (the decimal comma of pt_BR included).
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    return (ec == std::errc() && std::isfinite(value)) ? value : 0.0;
}

QString VersaoMostrada() {
    QString v = QStringLiteral("%1.%2").arg(plat::kVersionMajor).arg(plat::kVersionMinor);
    if (plat::kVersionRevision > 0) v += QStringLiteral(".%1").arg(plat::kVersionRevision);
    return v;
}

QString VersaoCompleta() {
    return QStringLiteral("%1.%2.%3").arg(plat::kVersionMajor).arg(plat::kVersionMinor).arg(plat::kVersionRevision);
}

namespace {
double Peso(const QString& versao) {
    const QString ponto = QStringLiteral(".");
    return LerNumero(GetCampo(versao, ponto, 1)) * 100.0 + LerNumero(GetCampo(versao, ponto, 2)) * 10.0 +
           LerNumero(GetCampo(versao, ponto, 3));
}
}  // namespace

bool MaiorVersion(const QString& vLocal, const QString& vRemota) { return Peso(vRemota) > Peso(vLocal); }

QString ResultadoDaConsulta(const QString& resposta) {
    if (!resposta.contains(kSeparadorCampos)) return kMsgSemConexao;
    if (MaiorVersion(VersaoCompleta(), GetCampo(resposta, kSeparadorCampos, 2)))
        return QStringLiteral("!*!Link") + resposta;
    return QStringLiteral("Você já está utilizando a versão mais recente do ") + plat::AppTitle();
}

}  // namespace zembo
