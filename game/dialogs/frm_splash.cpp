/*
 * Shows the start-up window and hands control to the card table. The constructor sizes and colours
 * the frameless window, fills the version label, sets the application title that the table reads
 * back through plat::AppTitle, and centres itself. Activate can be reached both from a real
 * ActivationChange and from the queued call posted in showEvent. The ativado_ flag lets only the
 * first of these reach the wait, the creation of the Form1 table and the splash's own close.
 */
#include "game/dialogs/frm_splash.h"

#include "assets/names.h"
#include "game/durations.h"
#include "game/form1.h"
#include "platform/twips.h"
#include "platform/app_info.h"
#include "platform/app_paths.h"
#include "platform/fonts.h"
#include "platform/timing.h"
#include "platform/vb_color.h"
#include "platform/window_place.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace zembo {

QString VersionText(int major, int minor, int revision) {
    QString text = QString::number(major) + "." + QString::number(minor);
    // Example: (2, 2, 0) gives "2.2" and (2, 2, 3) gives "2.2.3"; a negative revision is hidden as
    // well.
    if (revision > 0) text += "." + QString::number(revision);
    return text;
}

FrmSplash::FrmSplash(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // no task-bar button
    setFixedSize(plat::Px(6270), plat::Px(1215));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, plat::FromBgr(0xC0C0FF));
    setPalette(pal);
    setAutoFillBackground(true);
    picture_ = QPixmap(plat::PicturePath(assets::kSplash));

    label1_ = new QLabel(this);
    label1_->setGeometry(plat::Px(5475), plat::Px(840), plat::Px(525), plat::Px(240));
    label1_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label1_->setFont(plat::MakeFont("MS Sans Serif", 8.25, true));
    label1_->setText(VersionText(plat::kVersionMajor, plat::kVersionMinor, plat::kVersionRevision));
    // Must run before setWindowTitle here and before Form1 is built, because both read
    // plat::AppTitle.
    plat::SetAppTitle(QStringLiteral("Zembo Velmor"));
    setWindowTitle(plat::AppTitle());

    plat::CenterOnScreen(this);
}

void FrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

void FrmSplash::showEvent(QShowEvent* e) {
    // The call is queued so that Activate runs from the event loop once the window has been shown,
    // not inside the show itself.
    QWidget::showEvent(e);
    // Not every platform activates a tool window; the table opens all the same.
    QMetaObject::invokeMethod(this, &FrmSplash::Activate, Qt::QueuedConnection);
}

void FrmSplash::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Repeated activations are harmless because Activate returns at once after the first run.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

void FrmSplash::Activate() {
    plat::DoEvents();
    if (ativado_) return;
    // The flag is set before the second DoEvents and the Sleep, so an activation delivered while
    // they pump events returns at once instead of opening a second table.
    ativado_ = true;
    plat::DoEvents();
    // A blocking sleep: the splash stays on screen for kSplashMs with nothing else running.
    plat::Sleep(durations::kSplashMs);
    table_ = new Form1();
    // The table frees itself when it is closed; table_ is only a plain pointer and owns nothing.
    table_->setAttribute(Qt::WA_DeleteOnClose);
    plat::CenterOnScreen(table_);
    table_->show();
    // The table is made with no parent, so closing the splash leaves it open.
    close();
}

}  // namespace zembo
