// Child process of the update tests: opens the about window, clicks
// "Atualizar" (TENTATIVAS times, once by default), answers Yes and lets the
// update run to its end. Prints the message boxes ("MSG:", line breaks as
// "|") and, at each progress notice of the update window's download, the
// value its bar shows then ("VALOR:"). Ends with the program's own exit
// code. With ESPERAR_NA_MENSAGEM set, the player reads the message that the
// program will close until that file exists. With ZEMBO_TESTE_SEM_TMPFILE
// set, the file system makes no file without a name (see sem_tmpfile.h).
#include "update/sem_tmpfile.h"

#include "controls/progress_bar/progress_bar_xp.h"
#include "platform/msgbox.h"
#include "update/dl.h"
#include "update/frm_sobre.h"
#include "update/frm_up.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

void Dizer(const QString& linha) {
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

// The player takes his time over the message: until the test says so.
void Ler(const QString& sinal) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(sinal) && t.elapsed() < 30000) QThread::msleep(10);
}

// Follows the bar of every update window that is shown.
class Barras : public QObject {
public:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        auto* frm = qobject_cast<zembo::FrmUp*>(alvo);
        if (frm && evento->type() == QEvent::Show && !frm->property("seguida").toBool()) {
            frm->setProperty("seguida", true);
            connect(frm->DL1(), &zembo::DL::Progress, frm, [frm] {
                Dizer(QStringLiteral("VALOR:%1").arg(frm->ProgressBarXP1()->property("Value").toInt()));
            });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString sinal = qEnvironmentVariable("ESPERAR_NA_MENSAGEM");
    plat::SetMsgBoxScript([&sinal](const plat::MsgBoxRequest& r) {
        QString texto = r.text;
        texto.replace("\r\n", "|").replace('\r', '|');
        const bool fim = texto.startsWith("O ");
        if (fim) {
            const bool existe = QFile::exists(qEnvironmentVariable("MARCADOR_INSTALADOR"));
            Dizer(QStringLiteral("INSTALADOR_ANTES_DA_MENSAGEM:") + (existe ? "sim" : "nao"));
        }
        Dizer(QStringLiteral("MSG:") + texto);
        if (fim && !sinal.isEmpty()) Ler(sinal);
        return r.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
    });

    Barras barras;
    app.installEventFilter(&barras);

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
    Dizer(QStringLiteral("FIM"));
    return 0;
}
