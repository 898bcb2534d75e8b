// Child process of the update tests: opens the about window, clicks
// "Atualizar" (TENTATIVAS times, once by default), answers Yes and lets the
// update run to its end. Prints the
// message boxes ("MSG:", line breaks as "|||") and the values the progress
// bar took ("VALOR:"). Ends with the program's own exit code.
#include "controls/progress_bar/progress_bar_xp.h"
#include "platform/msgbox.h"
#include "update/frm_sobre.h"
#include "update/frm_up.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    plat::SetMsgBoxScript([](const plat::MsgBoxRequest& r) {
        QString texto = r.text;
        texto.replace("\r\n", "|").replace('\r', '|');
        if (texto.startsWith("O ")) {
            const bool existe = QFile::exists(qEnvironmentVariable("MARCADOR_INSTALADOR"));
            std::printf("INSTALADOR_ANTES_DA_MENSAGEM:%s\n", existe ? "sim" : "nao");
        }
        std::printf("MSG:%s\n", texto.toUtf8().constData());
        std::fflush(stdout);
        return r.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
    });

    // Follows the bar of the update window while it is open.
    int ultimo = -1;
    QTimer amostra;
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* frm = qobject_cast<zembo::FrmUp*>(w);
            if (!frm || !frm->isVisible()) continue;
            const int v = frm->ProgressBarXP1()->property("Value").toInt();
            if (v != ultimo) {
                std::printf("VALOR:%d\n", v);
                std::fflush(stdout);
                ultimo = v;
            }
        }
    });
    amostra.start(5);

    zembo::FrmSobre sobre;
    const int tentativas = qEnvironmentVariableIsEmpty("TENTATIVAS") ? 1 : qEnvironmentVariableIntValue("TENTATIVAS");
    QTimer::singleShot(0, &sobre, [&] {
        QLabel* atualizar = sobre.findChild<QLabel*>("Label10");
        const QPointF meio(atualizar->width() / 2.0, atualizar->height() / 2.0);
        for (int i = 0; i < tentativas; ++i) {
            QMouseEvent aperta(QEvent::MouseButtonPress, meio, atualizar->mapToGlobal(meio), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(atualizar, &aperta);
            QMouseEvent solta(QEvent::MouseButtonRelease, meio, atualizar->mapToGlobal(meio), Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(atualizar, &solta);
        }
        sobre.accept();
    });
    sobre.exec();
    std::printf("FIM\n");
    return 0;
}
