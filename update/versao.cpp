/*
 * Reads version numbers leniently, formats the running version, and compares versions by a
 * weighted sum of their fields. ResultadoDaConsulta turns the server's answer line into either an
 * update offer or a message.
 */
#include "update/versao.h"

#include "platform/app_info.h"
#include "platform/numero.h"
#include "update/utilitarios.h"

#include <cmath>

namespace zembo {

double LerNumero(const QString& texto) {
    const double valor = plat::NumeroNoInicio(texto);
    // Infinity or NaN from the parse reads as 0.
    return std::isfinite(valor) ? valor : 0.0;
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
    // "2.2.3" weighs 200 + 20 + 3 = 223; a missing field comes back from GetCampo as "" and reads
    // 0.
    return LerNumero(GetCampo(versao, ponto, 1)) * 100.0 + LerNumero(GetCampo(versao, ponto, 2)) * 10.0 +
           LerNumero(GetCampo(versao, ponto, 3));
}
}  // namespace

bool MaiorVersion(const QString& vLocal, const QString& vRemota) { return Peso(vRemota) > Peso(vLocal); }

QString ResultadoDaConsulta(const QString& resposta) {
    // An answer without "!*!" is taken as a failed connection.
    if (!resposta.contains(kSeparadorCampos)) return kMsgSemConexao;
    // The remote version is field 2; for "link!*!2.3.0" that is "2.3.0". Equal weights make no
    // offer.
    if (MaiorVersion(VersaoCompleta(), GetCampo(resposta, kSeparadorCampos, 2)))
        return QStringLiteral("!*!Link") + resposta;
    return QStringLiteral("Você já está utilizando a versão mais recente do ") + plat::AppTitle();
}

}  // namespace zembo
