#pragma once
#include <QString>

namespace plat {

// The product's title and version; every message box without a title of its
// own is captioned with the title.
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 0;

QString AppTitle();
void SetAppTitle(const QString& title);

}  // namespace plat
