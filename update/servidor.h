#pragma once
// The maker's web server: the update query, the support page and the only
// host an installer may come from.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace zembo {

// Where the maker's server lives unless ZEMBO_UPDATE_SERVER says otherwise.
inline const QString kServidorPadrao = QStringLiteral("https://zarnip.example.com");
inline const char kVariavelServidor[] = "ZEMBO_UPDATE_SERVER";

// The server's address without a closing "/" (ZEMBO_UPDATE_SERVER when set).
QString EnderecoServidor();

// "/update.php?prog=Zembo%20Velmor" on the server.
QString EnderecoConsulta();

// The support page "/html/faleconosco.html" on the server.
QString EnderecoSuporte();

// An address as the downloader uses it: a closing line break is dropped (the
// update answer can leave one on the installer's address).
QString SemQuebraFinal(const QString& endereco);

// Addresses we fetch at all: HTTPS, or plain HTTP to this machine only.
bool EnderecoPermitido(const QUrl& url);

// The same scheme, host and port (the scheme's own port when none is given).
bool MesmaOrigem(const QUrl& a, const QUrl& b);

// Where a redirect's Location sends a request for endereco: the reference
// resolved against endereco, or an empty address when we do not go there:
// a Location with bytes outside visible ASCII, one that is no valid
// reference in strict mode, or a place off endereco's origin.
QUrl DestinoDoRedirecionamento(const QUrl& endereco, const QByteArray& location);

// An installer address that is allowed and lies on the maker's host and port.
bool NoServidorDoFabricante(const QString& endereco);

}  // namespace zembo
