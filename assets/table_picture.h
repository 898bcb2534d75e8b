#pragma once
// The table's background (800 x 600) with its painted menu, and the six
// highlight pictures that the menu row's zones show under the mouse.

#include <QImage>
#include <QRect>
#include <QString>

namespace zembo::art {

inline constexpr int kTableWidth = 800;
inline constexpr int kTableHeight = 600;
inline constexpr int kMenuZoneCount = 6;

// Zone 1..6 of the menu row: its place on the table (the highlight is drawn
// from the zone's top-left corner at this size) and its caption.
QRect MenuHighlightRect(int zone);
QString MenuCaption(int zone);

QImage TablePicture();
QImage MenuHighlight(int zone);

}  // namespace zembo::art
