#pragma once
// The hand-result window: who won the hand, with how many cards the loser was
// left, and the hands won so far. The table fills Label1, Label7, Label5 and
// Label6 and then shows it with exec(); "OK" closes it. Make a new one for
// every showing.

#include "game/dialogs/dialog_frame.h"

namespace zembo {

class DragBand;

class FrmPlacar : public PictureDialog {
    Q_OBJECT
public:
    explicit FrmPlacar(QWidget* owner = nullptr);

    QLabel* Label1;     // winner of the hand
    ClickLabel* Label2; // "OK"
    QLabel* Label3;     // "Jogador:"
    QLabel* Label4;     // "Computador:"
    QLabel* Label5;     // hands won by the player
    QLabel* Label6;     // hands won by the computer
    QLabel* Label7;     // the loser's card count, empty when nobody scored
    DragBand* Image1;   // drag band along the top edge

protected:
    // The text labels take the size of their text as the window appears.
    void showEvent(QShowEvent* event) override;
};

}  // namespace zembo
