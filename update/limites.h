#pragma once
// How much the update takes from the maker's server, whatever it sends.

#include <QtGlobal>

namespace zembo::limites {

// The answer of the update query: a few short lines.
inline constexpr qint64 kRespostaConsulta = 64 * 1024;

// The installer, unless the downloader is set otherwise.
inline constexpr qint64 kInstaladorPadrao = 512LL * 1024 * 1024;

// Characters of the server's text that a message box shows.
inline constexpr int kTextoDoServidor = 300;

}  // namespace zembo::limites
