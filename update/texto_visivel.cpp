#include "update/texto_visivel.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>

namespace zembo {
namespace {

// The code points that Unicode marks Default_Ignorable_Code_Point: a text
// renderer shows nothing for them (fillers, joiners, variation selectors,
// tags, and ranges kept for more such characters), so from a server they
// could only make a message blank or hide what it says.
struct Faixa {
    char32_t primeiro;
    char32_t ultimo;
};
constexpr Faixa kIgnoraveis[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool Ignoravel(char32_t c) {
    const auto faixa = std::upper_bound(std::begin(kIgnoraveis), std::end(kIgnoraveis), c,
                                        [](char32_t valor, const Faixa& f) { return valor < f.primeiro; });
    return faixa != std::begin(kIgnoraveis) && c <= std::prev(faixa)->ultimo;
}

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

// How many UTF-16 units at i make a character that draws nothing or steers
// how the text around it is shown (marks, embeddings, overrides and
// isolates of direction, joiners, fillers, variation selectors, other
// format characters); 0 when the character there is none of them. With
// these a server could reorder what the player reads, or show him a blank.
qsizetype Invisivel(const QString& texto, qsizetype i) {
    const QChar c = texto[i];
    const bool par = c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
    const char32_t codigo = par ? QChar::surrogateToUcs4(c, texto[i + 1]) : c.unicode();
    if (!Ignoravel(codigo) && QChar::category(codigo) != QChar::Other_Format) return 0;
    return par ? 2 : 1;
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
        if (const qsizetype n = Invisivel(texto, i)) {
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
