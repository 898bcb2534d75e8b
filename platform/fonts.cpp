#include "platform/fonts.h"

namespace plat {

QString MapFontFamily(const QString& windowsName) {
    const QString name = windowsName.trimmed().toLower();
    // MS Sans Serif is a small Helvetica-like face: Liberation Sans has its
    // proportions. Verdana's wide humanist shapes live on in DejaVu Sans
    // (both descend from the same design ideas); Tahoma is Verdana's narrow
    // sibling, as DejaVu Sans Condensed is DejaVu's.
    if (name == "ms sans serif" || name == "arial" || name == "microsoft sans serif") return "Liberation Sans";
    if (name == "verdana") return "DejaVu Sans";
    if (name == "tahoma") return "DejaVu Sans Condensed";
    if (name == "courier new") return "Liberation Mono";
    return windowsName;
}

QFont MakeFont(const QString& windowsName, double points, bool bold) {
    QFont f(MapFontFamily(windowsName));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace plat
