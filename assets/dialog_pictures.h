#pragma once
// Backgrounds of the splash and of the game's small windows, the two buttons
// on the felt, the frame that marks a card-back design and the about
// window's product picture.

#include <QImage>
#include <QRect>

namespace zembo::art {

QImage SplashPicture();       // 418 x 81; the version label sits at 365,56 (35 x 16) on a light ground
QImage SortButtonPicture();   // 59 x 23, "Ordenar"
QImage DrawButtonPicture();   // 68 x 25, "Pegar"
QImage HandResultPicture();   // 307 x 151, title "Placar"
QImage HallOfFamePicture();   // 383 x 295, title "Os 10 mais"
QImage OptionsPicture();      // 256 x 139, title "Opções"
QImage BackChooserPicture();  // 338 x 261, title "Escolha o baralho"
QImage BackFramePicture();    // 77 x 102, a 3-pixel rim around a transparent middle
QImage AboutPicture();        // 74 x 145

// The drawn "OK" buttons, in pixels of their window; each is centred on the
// place of the window's transparent "OK" label.
inline constexpr QRect kHandResultOk{233, 116, 66, 22};  // label 237,121 (58 x 12)
inline constexpr QRect kHallOfFameOk{309, 262, 66, 22};  // label 315,265 (54 x 16)
inline constexpr QRect kOptionsOk{184, 106, 64, 22};     // label 192,110 (48 x 14)

}  // namespace zembo::art
