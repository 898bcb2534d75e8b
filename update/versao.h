#pragma once
// The update check's decisions, apart from any window: reading a version,
// weighing two versions and turning the server's answer into the result text.

#include <QString>

namespace zembo {

inline const QString kSeparadorCampos = QStringLiteral("!*!");
inline const QString kMsgSemConexao = QStringLiteral("Não foi possível conectar ao servidor");

// A text read as a number the lenient way: blanks skipped anywhere, reading
// stops at the first character that cannot continue a decimal number, no
// number reads 0. A number too large for a double also reads 0.
double LerNumero(const QString& texto);

// The running version as shown ("2.2", or "2.2.3" with a revision) and in
// full with three fields ("2.2.0").
QString VersaoMostrada();
QString VersaoCompleta();

// True when vRemota weighs more than vLocal; the weight of a version is
// major x 100 + minor x 10 + revision.
bool MaiorVersion(const QString& vLocal, const QString& vRemota);

// The result of an update check for the answer line of the server: the offer
// "!*!Link" followed by the answer, or the message to show.
QString ResultadoDaConsulta(const QString& resposta);

}  // namespace zembo
