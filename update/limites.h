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

// The lines of an answer before its data (interim answers included), and
// those after chunked data: real servers send a few hundred bytes.
inline constexpr qsizetype kCabecalhoResposta = 64 * 1024;

// One line that announces a chunk of data (its size and extensions).
inline constexpr qsizetype kLinhaDePedaco = 1024;

// Redirects followed for one download, all on the host that was asked.
inline constexpr int kRedirecionamentos = 5;

}  // namespace zembo::limites
