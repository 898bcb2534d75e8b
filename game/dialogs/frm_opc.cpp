#include "game/dialogs/frm_opc.h"

#include "assets/names.h"
#include "game/support/arrastar_janela.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "platform/fonts.h"

#include <QCheckBox>

namespace zembo {
namespace {

QCheckBox* MakeCheck(QWidget* parent, const QString& caption, const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25));
    // White text on black; the box itself stays white with a black tick.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Button, Qt::black);  // a button fills its background with this role
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setGeometry(place);
    return box;
}

}  // namespace

FrmOpc::FrmOpc(QWidget* owner) : PictureDialog(owner, QSize(3840, 2085), Qt::black, assets::kOptions) {
    setWindowTitle(QStringLiteral(" Opções"));

    Check1 = MakeCheck(this, QStringLiteral("Tocar Som"), TwipsRect(180, 615, 2805, 285));
    Check2 = MakeCheck(this, QStringLiteral("Ativar busca automatica de cartas"), TwipsRect(180, 960, 2865, 360));

    Image1 = new DragBand(DragBand::Trigger::MouseDown, this);
    Image1->setGeometry(TwipsRect(0, 0, 3825, 375));

    Label1 = new ClickLabel(this);
    Label1->setText(QStringLiteral("OK"));
    Label1->setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetTextColor(Label1, Qt::black);
    Label1->setGeometry(TwipsRect(2880, 1650, 720, 210));
    connect(Label1, &ClickLabel::clicked, this, &QDialog::accept);

    // Load: the boxes show the options; setting them is not a click, so no option changes.
    Check1->setChecked(module1().somligado);
    Check2->setChecked(module1().buscaauto);
    connect(Check1, &QCheckBox::clicked, this, &FrmOpc::CheckClicked);
    connect(Check2, &QCheckBox::clicked, this, &FrmOpc::CheckClicked);

    CenterOnOwner();
}

void FrmOpc::CheckClicked() {
    module1().somligado = Check1->isChecked();
    module1().buscaauto = Check2->isChecked();
    GravarOpcoes();  // kept at once: the session may end without the table's close
}

}  // namespace zembo
