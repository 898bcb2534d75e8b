#pragma once
// What the game's small borderless dialogs share: twips, colours written
// &H00BBGGRR, a painted background, clickable labels and centring.

#include <QColor>
#include <QDialog>
#include "platform/click_label.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>

namespace zembo {

// A place and size of the dialogs' designs, given in twips.
QRect TwipsRect(double left, double top, double width, double height);

// A borderless modal dialog without a task-bar button whose look is a
// background colour under a background picture drawn from its top-left corner.
class PictureDialog : public QDialog {
    Q_OBJECT
public:
    PictureDialog(QWidget* owner, QSize sizeTwips, QColor background, const QString& pictureName);

    // Centres the dialog on its owner window (on the screen without one).
    void CenterOnOwner();
    // Centres the dialog on the screen the owner stands on (the primary one without one).
    void CenterOnScreen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    QPixmap picture_;
};

// A transparent label with plain text at a place given in twips. Names typed
// by the player are shown as they are, never read as markup.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, QColor color);
void SetTextColor(QLabel* label, QColor color);

// A label that reports a click of the left button, with plain text.
class ClickLabel : public plat::ClickLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent);
};

}  // namespace zembo
