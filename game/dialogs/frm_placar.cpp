/*
 * Builds the hand-result dialog: a dark picture dialog with a drag band across its top, six grey
 * Verdana text labels placed only by their top-left corner, and a clickable "OK" that accepts. The
 * labels created with empty text are filled by the caller after construction. Because each label
 * is first sized for its starting text, showEvent resizes all six to what they hold just before
 * the window appears.
 */
#include "platform/vb_color.h"
#include "platform/twips.h"
#include "game/dialogs/frm_placar.h"

#include "assets/names.h"
#include "game/support/arrastar_janela.h"
#include "platform/fonts.h"

namespace zembo {
namespace {

// Both colours are written 0x00BBGGRR and go through plat::FromBgr to become a QColor.
constexpr quint32 kLightGrey = 0x00E0E0E0;
// Behind the picture; dark so that the light text stays readable without it.
constexpr quint32 kBackground = 0x00203010;

}  // namespace

FrmPlacar::FrmPlacar(QWidget* owner)
    : PictureDialog(owner, QSize(4590, 2250), plat::FromBgr(kBackground), assets::kHandResult) {
    setWindowTitle(QStringLiteral(" Placar"));

    // This band uses the MouseMove trigger, whereas the options and hall-of-fame bands use
    // MouseDown.
    Image1 = new DragBand(DragBand::Trigger::MouseMove, this);
    Image1->setGeometry(TwipsRect(0, 0, 4575, 390));

    const QFont verdana = plat::MakeFont(QStringLiteral("Verdana"), 9.75, true);
    const QColor grey = plat::FromBgr(kLightGrey);
    // Only a place is given, because adjustSize takes the size from the current text; the labels
    // created empty start sized for empty text until showEvent resizes them.
    auto text = [&](double left, double top, const QString& caption) {
        QLabel* label = MakeLabel(this, caption, verdana, grey);
        label->move(plat::Px(left), plat::Px(top));
        label->adjustSize();
        return label;
    };
    Label1 = text(240, 525, QString());
    Label7 = text(255, 810, QString());
    Label3 = text(255, 1125, QStringLiteral("Jogador:"));
    Label4 = text(255, 1425, QStringLiteral("Computador:"));
    Label5 = text(2175, 1080, QString());
    Label6 = text(2175, 1425, QString());

    Label2 = new ClickLabel(this);
    Label2->setText(QStringLiteral("OK"));
    Label2->setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label2->setAlignment(Qt::AlignCenter);
    SetTextColor(Label2, Qt::black);
    // The OK label has a fixed geometry, so showEvent leaves it out of the resizing.
    Label2->setGeometry(TwipsRect(3555, 1815, 870, 180));
    connect(Label2, &ClickLabel::clicked, this, &QDialog::accept);

    CenterOnOwner();
}

void FrmPlacar::showEvent(QShowEvent* event) {
    // Runs before the base showEvent, so each label already fits the text the caller set between
    // construction and exec().
    for (QLabel* label : {Label1, Label3, Label4, Label5, Label6, Label7}) label->adjustSize();
    PictureDialog::showEvent(event);
}

}  // namespace zembo
