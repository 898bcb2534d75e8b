#include "update/utilitarios.h"

namespace zembo {

QString Substituir(QString texto, const QString& procurado, const QString& substituto) {
    // Nothing to look for: nothing to replace (the search would never end).
    if (procurado.isEmpty()) return texto;
    // Searching again from the start after each replacement ends for sure
    // only while every replacement shortens the text; a replacement as long
    // or longer can keep forming new occurrences for ever ('aab' with 'ab'
    // as 'bbaa'), so then each occurrence of the original text is replaced
    // once, left to right.
    if (substituto.size() >= procurado.size()) {
        texto.replace(procurado, substituto);
        return texto;
    }
    // The text before an occurrence held none, so after a replacement the next
    // one cannot start earlier than where it could overlap the new piece.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = texto.indexOf(procurado, from);
        if (at < 0) return texto;
        texto.replace(at, procurado.size(), substituto);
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
