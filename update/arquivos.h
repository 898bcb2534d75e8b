#pragma once
// The folders of the update path: a new account may not have them yet.

#include <QString>

namespace zembo {

// Makes pasta, and every missing folder above it, with mode 0700 (the XDG
// rule for a user folder that is missing); a folder that exists keeps its
// mode. False when pasta is no folder afterwards.
bool CriarPastaQueFalta(const QString& pasta);

}  // namespace zembo
