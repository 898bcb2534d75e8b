#pragma once
// The options window: sound and automatic drawing. A click on a box changes
// module1() at once; there is no cancel, "OK" only closes. Make one per
// showing with the table as owner and show it with exec().

#include "game/dialogs/dialog_frame.h"

class QCheckBox;

namespace zembo {

class DragBand;

class FrmOpc : public PictureDialog {
    Q_OBJECT
public:
    explicit FrmOpc(QWidget* owner = nullptr);

    QCheckBox* Check1;  // "Tocar Som": somligado
    QCheckBox* Check2;  // automatic drawing: buscaauto
    DragBand* Image1;   // drag band along the top edge
    ClickLabel* Label1; // "OK"

private:
    // A box clicked by the user: both options take what their boxes show.
    void CheckClicked();
};

}  // namespace zembo
