#pragma once
// File names of the pictures and sounds the assets program makes; the game
// loads them by these names from the folder beside the binary.

#include <QPoint>
#include <QString>

namespace zembo::assets {

inline const QString kPicturesFolder = QStringLiteral("pictures");
inline const QString kSoundsFolder = QStringLiteral("Sons");

// Cards: 71 x 96, the table green only in the twelve corner pixels.
inline QString CardFace(int naipe, int valor) { return QStringLiteral("face_%1_%2.png").arg(naipe).arg(valor); }
inline QString CardBack(int design) { return QStringLiteral("back_%1.png").arg(design); }

// The table (800 x 600) with its painted menu, and the six menu highlights.
inline const QString kTable = QStringLiteral("mesa.png");
inline QString MenuHighlight(int zone) { return QStringLiteral("menu_hl_%1.png").arg(zone); }

inline const QString kSplash = QStringLiteral("splash.png");          // 418 x 81
inline const QString kSortButton = QStringLiteral("btn_ordenar.png");  // 59 x 23
inline const QString kDrawButton = QStringLiteral("btn_pegar.png");    // 68 x 25

// Pointers: the hand over menu zones and links, the open and the closed hand
// over the stock and the led card.
inline const QString kCursorHand = QStringLiteral("cursor_mao.png");
inline const QString kCursorOpenHand = QStringLiteral("cursor_crmao.png");
inline const QString kCursorClosedHand = QStringLiteral("cursor_crmao2.png");
// Hot spots (pixels from the top-left of the 32 x 32 pictures): the pointing
// hand at its fingertip; the open and the closed hand at the same place, on
// the thumb, so the pointer does not jump when the hand closes.
inline constexpr QPoint kCursorHandHotSpot{11, 1};
inline constexpr QPoint kCursorOpenHandHotSpot{7, 20};
inline constexpr QPoint kCursorClosedHandHotSpot{7, 20};

// Dialog backgrounds.
inline const QString kHandResult = QStringLiteral("placar.png");    // 307 x 151
inline const QString kHallOfFame = QStringLiteral("records.png");   // 383 x 295
inline const QString kOptions = QStringLiteral("opcoes.png");       // 256 x 139
inline const QString kBackChooser = QStringLiteral("tipos.png");    // 338 x 261
inline const QString kBackFrame = QStringLiteral("sombra.png");     // 77 x 102
inline const QString kAboutPicture = QStringLiteral("sobre.png");   // product picture of the about window

// Sounds, in "Sons" beside the program.
inline const QString kSoundCart1 = QStringLiteral("Cart1.wav");
inline const QString kSoundCart3 = QStringLiteral("Cart3.wav");
inline const QString kSoundCart4 = QStringLiteral("Cart4.wav");
inline const QString kSoundCart5 = QStringLiteral("Cart5.wav");
inline const QString kSoundValeu = QStringLiteral("Valeu.wav");

}  // namespace zembo::assets
