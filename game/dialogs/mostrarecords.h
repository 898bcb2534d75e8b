#pragma once
// The hall of fame: the ten best names and scores, the entry made last in this
// run (module1().recposicao) in yellow. The table sets recposicao first, then
// makes the window, fills Label(1..10) with the names and Label(11..20) with
// the scores and shows it with exec(); "OK" closes it. Make a new one for
// every showing: it centres itself on the screen and highlights as it is made.

#include "game/dialogs/dialog_frame.h"

#include <array>

namespace zembo {

class DragBand;

class Mostrarecords : public PictureDialog {
    Q_OBJECT
public:
    explicit Mostrarecords(QWidget* owner = nullptr);

    // Label(k) is the name of rank k, Label(k + 10) its score, Label(21) "OK".
    QLabel* Label(int n) const;
    ClickLabel* Label21;
    DragBand* Image1;  // drag band along the top edge

private:
    std::array<QLabel*, 22> labels_{};  // 1..21, slot 0 unused
};

}  // namespace zembo
