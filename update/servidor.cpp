/*
 * Builds the maker's server addresses from ZEMBO_UPDATE_SERVER or the default, and decides which
 * addresses may be fetched: HTTPS anywhere, plain HTTP only to localhost or a loopback address. A
 * redirect target is resolved against the request and kept only on the same origin. An installer
 * address must share the server's host and port, compared with each scheme's default port filled
 * in.
 */
#include "update/servidor.h"

#include "platform/app_info.h"
#include "update/utilitarios.h"

#include <QHostAddress>

namespace zembo {

QString EnderecoServidor() {
    QString s = qEnvironmentVariable(kVariavelServidor).trimmed();
    if (s.isEmpty()) s = kServidorPadrao;
    while (s.endsWith(u'/')) s.chop(1);
    return s;
}

QString EnderecoConsulta() {
    // Only the title's spaces are encoded; other characters pass as they are.
    return EnderecoServidor() + QStringLiteral("/update.php?prog=") +
           Substituir(plat::AppTitle(), QStringLiteral(" "), QStringLiteral("%20"));
}

QString EnderecoSuporte() { return EnderecoServidor() + QStringLiteral("/html/faleconosco.html"); }

QString SemQuebraFinal(const QString& endereco) {
    QString s = endereco;
    while (s.endsWith(u'\n') || s.endsWith(u'\r')) s.chop(1);
    return s;
}

namespace {
bool Local(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}
}  // namespace

bool EnderecoPermitido(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) return true;
    return scheme == QStringLiteral("http") && Local(url.host());
}

namespace {
// The same host and port (the scheme's own port when none is given).
bool MesmoHost(const QUrl& a, const QUrl& b) {
    auto porta = [](const QUrl& u) { return u.port(u.scheme().toLower() == QStringLiteral("https") ? 443 : 80); };
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && porta(a) == porta(b);
}
}  // namespace

bool MesmaOrigem(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && MesmoHost(a, b);
}

QUrl DestinoDoRedirecionamento(const QUrl& endereco, const QByteArray& location) {
    // Checked as sent: resolving a reference forgets what strict mode found
    // wrong with it, and a byte above 127 would be read as Latin-1.
    for (const char c : location)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return {};
    // Latin-1 is exact here because the loop above left only visible ASCII bytes.
    const QUrl referencia(QString::fromLatin1(location), QUrl::StrictMode);
    if (!referencia.isValid()) return {};
    const QUrl alvo = endereco.resolved(referencia);
    // The scheme is part of the origin, so a redirect from https to http on the same host and port
    // is refused.
    if (!alvo.isValid() || !EnderecoPermitido(alvo) || !MesmaOrigem(alvo, endereco)) return {};
    return alvo;
}

bool NoServidorDoFabricante(const QString& endereco) {
    const QUrl url(SemQuebraFinal(endereco), QUrl::StrictMode);
    const QUrl servidor(EnderecoServidor(), QUrl::StrictMode);
    // Only host and port are compared, not the scheme; a plain HTTP address still has to be local
    // to pass EnderecoPermitido. A server address that fails strict parsing rejects every
    // installer.
    return EnderecoPermitido(url) && servidor.isValid() && MesmoHost(url, servidor);
}

}  // namespace zembo
