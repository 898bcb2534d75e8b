#pragma once
// The waits of the update path, in seconds without progress.

namespace zembo::duracoes {

// The update query of the about window (the downloader's default).
inline constexpr int kTempoConsultaSegundos = 8;

// The installer's download in the update window.
inline constexpr int kTempoInstaladorSegundos = 30;

}  // namespace zembo::duracoes
