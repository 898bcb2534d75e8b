#pragma once
// Plain routines shared by the about window, the update check, the
// downloader and the update window.

#include <QString>

namespace zembo {

// The user's documents folder, ending in "/"; the home folder when the stored
// documents folder is missing or names nothing.
QString GetPastaPessoal();

// The temporary folder, ending in "/": "TEMP" when it names something, else
// the stored cache folder (taken as it is).
QString GetPastaTemp();

// texto with every occurrence of procurado replaced by substituto. The
// search starts over at the first character after each replacement, so an
// occurrence that a replacement forms with its neighbours goes too ("aabb"
// less "ab" is empty). Where that would never end, an empty procurado
// changes nothing, and a substituto that holds procurado or keeps forming
// new ones replaces each occurrence in texto once, left to right.
QString Substituir(QString texto, const QString& procurado, const QString& substituto);

// Field number indice (from 1) of texto split by separador; a separator at
// the very start or end is optional. "" for an index outside the fields.
QString GetCampo(QString texto, const QString& separador, int indice);

// The installer's address, from the update offer to the update window.
QString& LinkAtualizacao();

}  // namespace zembo
