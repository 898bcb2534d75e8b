#pragma once
#include <QFont>
#include <QString>

namespace plat {

// The windows name the fonts of the original desktop; Linux has none of them.
// This maps each name to the closest free font the set-up installs.
QString MapFontFamily(const QString& windowsName);

// A font by its original name and size in points, with the given weight.
QFont MakeFont(const QString& windowsName, double points, bool bold = false);

}  // namespace plat
