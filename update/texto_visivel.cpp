#include "update/texto_visivel.h"

#include <QTextBoundaryFinder>

namespace zembo {
namespace {

// What would break a line or draw nothing sensible: controls (C0, C1, DEL),
// line and paragraph separators, and halves of a broken surrogate pair.
bool Quebra(const QString& texto, qsizetype i) {
    const QChar c = texto[i];
    if (c.isHighSurrogate()) return i + 1 >= texto.size() || !texto[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !texto[i - 1].isHighSurrogate();
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return true;
        default: return false;
    }
}

// How many UTF-16 units at i make a character that steers how the text
// around it is shown without drawing anything itself (marks, embeddings,
// overrides and isolates of direction, joiners, invisible separators); 0
// when the character there is none of them. With these a server could
// reorder what the player reads.
qsizetype Formato(const QString& texto, qsizetype i) {
    const QChar c = texto[i];
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
        return QChar::category(QChar::surrogateToUcs4(c, texto[i + 1])) == QChar::Other_Format ? 2 : 0;
    return c.category() == QChar::Other_Format ? 1 : 0;
}

}  // namespace

QString TextoVisivel(const QString& texto, int maximo) {
    if (maximo < 1) return {};
    QString limpo;
    bool emBranco = false;
    qsizetype i = 0;
    // One character past the bound tells that a cut is needed; the rest
    // would be thrown away, so it is not even looked at.
    for (; i < texto.size() && limpo.size() <= maximo; ++i) {
        if (const qsizetype n = Formato(texto, i)) {
            i += n - 1;  // dropped; a run of blanks around it stays one
            continue;
        }
        if (Quebra(texto, i)) {
            if (!emBranco) limpo += u' ';
            emBranco = true;
            continue;
        }
        limpo += texto[i];
        emBranco = false;
    }
    if (limpo.size() <= maximo) return limpo;

    // The last place before the "…" where one character ends and the next
    // begins, so that no accent is torn from its letter.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, limpo);
    limites.setPosition(maximo - 1);
    if (!limites.isAtBoundary()) limites.toPreviousBoundary();
    return limpo.left(std::max<qsizetype>(0, limites.position())) + QStringLiteral("…");
}

}  // namespace zembo
