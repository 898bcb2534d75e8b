#include "update/utilitarios.h"

#include <algorithm>

namespace zembo {

QString Substituir(QString texto, const QString& procurado, const QString& substituto) {
    // Nothing to look for: nothing to replace (the search would never end).
    if (procurado.isEmpty()) return texto;
    const QString original = texto;
    const auto umaVezCada = [&] { return QString(original).replace(procurado, substituto); };
    // A replacement that holds what it replaces would be found again for
    // ever: each occurrence of the text as given is replaced once instead.
    if (substituto.contains(procurado)) return umaVezCada();

    // A longer replacement can also go on forming new occurrences with its
    // neighbours for ever ('aab' with 'ab' as 'bbaa'); growth far beyond
    // anything a replacement of each occurrence could give is taken for that.
    const qsizetype teto = 4 * (texto.size() + substituto.size()) + 1024;
    // The text before an occurrence held none, so after a replacement the
    // next one cannot start earlier than where it could overlap the new piece.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = texto.indexOf(procurado, from);
        if (at < 0) return texto;
        texto.replace(at, procurado.size(), substituto);
        if (texto.size() > teto) return umaVezCada();
        from = std::max<qsizetype>(0, at - procurado.size() + 1);
    }
}

QString GetCampo(QString texto, const QString& separador, int indice) {
    if (separador.isEmpty() || indice < 1) return {};
    if (!texto.startsWith(separador)) texto.prepend(separador);
    if (!texto.endsWith(separador)) texto.append(separador);

    // Field k lies between occurrence k and occurrence k + 1 (non-overlapping,
    // left to right); the first occurrence is at position 0.
    qsizetype start = separador.size();
    for (int field = 1;; ++field) {
        const qsizetype next = texto.indexOf(separador, start);
        if (next < 0) return {};
        if (field == indice) return texto.mid(start, next - start);
        start = next + separador.size();
    }
}

QString& LinkAtualizacao() {
    static QString link;
    return link;
}

}  // namespace zembo
