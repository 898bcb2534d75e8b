#pragma once
// The files of the update path: a folder made where a new account has none
// yet, a file name no other transfer uses, and a finished file put in place.

#include <QString>

namespace zembo {

// Makes pasta, and every missing folder above it, with mode 0700 (the XDG
// rule for a user folder that is missing); a folder that exists keeps its
// mode. False when pasta is no folder afterwards.
bool CriarPastaQueFalta(const QString& pasta);

// A new, empty file in pasta (made first when missing) named after modelo,
// whose "XXXXXX" becomes letters chosen so that no other file, of this
// program or of another copy of it, has that name. "" when no file can be
// made there.
QString ReservarArquivo(const QString& pasta, const QString& modelo);

// Moves de to para in one rename, replacing what stood there. duravel: the
// data reach the disk before the rename, and the rename itself after it, so
// a power cut leaves either the old file or the whole new one at para.
bool ColocarNoLugar(const QString& de, const QString& para, bool duravel);

}  // namespace zembo
