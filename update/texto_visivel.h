#pragma once
// Text that came from the maker's server, made fit for a message box.

#include "update/limites.h"

#include <QString>

namespace zembo {

// texto with every run of control characters and line breaks turned into
// one blank, the characters that steer the direction of text or draw nothing
// (bidi marks, embeddings, overrides, isolates, other format characters, and
// every code point Unicode marks default-ignorable: fillers, joiners,
// variation selectors, tags) dropped, and cut to at most maximo characters between two characters
// (never inside one), a closing "…" showing the cut.
QString TextoVisivel(const QString& texto, int maximo = limites::kTextoDoServidor);

}  // namespace zembo
