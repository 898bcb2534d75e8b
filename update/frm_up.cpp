#include "update/frm_up.h"

#include "controls/progress_bar/progress_bar_xp.h"
#include "controls/progress_bar/progress_bar_xp1_design.h"
#include "platform/app_info.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/timing.h"
#include "update/dl.h"
#include "game/durations.h"
#include "platform/window_place.h"
#include "platform/twips.h"
#include "update/servidor.h"
#include "update/texto_visivel.h"
#include "update/utilitarios.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QShowEvent>

namespace zembo {
namespace {

QLabel* Rotulo(QWidget* pai, const char* nome, int x, int y, int w, int h, bool negrito) {
    auto* label = new QLabel(pai);
    label->setObjectName(QString::fromLatin1(nome));
    label->setFont(plat::MakeFont(QStringLiteral("Tahoma"), 8.25, negrito));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(plat::Px(x), plat::Px(y), plat::Px(w), plat::Px(h));
    return label;
}

void Mensagem(QWidget* pai, const QString& texto) {
    plat::MsgBox({texto, QString(), plat::MsgButtons::Ok, plat::MsgIcon::None}, pai);
}

// A plain file (hidden ones do not count, as in the Windows look-up).
bool ArquivoSimples(const QString& caminho) {
    const QFileInfo info(caminho);
    return info.exists() && info.isFile() && !info.isHidden();
}

void IniciarInstalador(const QString& caminho) {
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // Its own process, which lives on after ours ends; the result is not examined.
    QProcess::startDetached(caminho, QStringList());
}

}  // namespace

FrmUp::FrmUp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmUp"));
    // A fixed tool window with a caption and its close button only: closing
    // it is how the player stops a download he no longer wants to wait for.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWindowTitle(QStringLiteral(" Zarnip Update"));
    setFixedSize(plat::Px(4605), plat::Px(1155));

    m_label1 = Rotulo(this, "Label1", 165, 120, 4740, 255, true);
    m_label2 = Rotulo(this, "Label2", 165, 405, 3990, 255, false);
    m_label2->setText(QStringLiteral("Fazendo o download da versão mais recente..."));

    m_progressBarXP1 = new ProgressBarXP(this);
    ApplyProgressBarXP1Design(*m_progressBarXP1);

    m_dl1 = new DL(this);
    m_dl1->move(plat::Px(390), plat::Px(1260));

    // Load.
    m_label1->setText(QStringLiteral("Zarnip - Update do ") + plat::AppTitle());
}

QString FrmUp::CaminhoInstalador() {
    return GetPastaPessoal() + Substituir(plat::AppTitle(), QStringLiteral(" "), QString()) + QStringLiteral(".exe");
}

void FrmUp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    plat::CenterOnScreen(this);
    // The first activation starts the download once the window is up.
    QMetaObject::invokeMethod(this, &FrmUp::Form_Activate, Qt::QueuedConnection);
}

void FrmUp::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Queued, so that the download always runs inside the window's own loop.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &FrmUp::Form_Activate, Qt::QueuedConnection);
}

void FrmUp::reject() {
    // The wait sees the cancelled state and returns; the window is gone by then.
    if (m_baixando) m_dl1->Interromper();
    QDialog::reject();
}

void FrmUp::Form_Activate() {
    if (m_ativado || !isVisible()) return;
    m_ativado = true;
    plat::DoEvents();  // paint the window before the wait begins
    if (!isVisible()) return;  // closed before the download began

    const QString caminho = CaminhoInstalador();
    const QString& endereco = LinkAtualizacao();
    // Only an installer from the maker's own host is fetched at all.
    int r = DL::kFalhou;
    if (NoServidorDoFabricante(endereco)) {
        m_baixando = true;
        r = m_dl1->Download(endereco, caminho, m_progressBarXP1, QStringLiteral("Id"), durations::kInstallerTimeoutSeconds);
        m_baixando = false;
    }

    // Closed by the player: he knows, and the window is already gone.
    if (r == DL::kCancelado) return;
    if (m_dl1->SemArquivo()) {
        Mensagem(this, QStringLiteral("Não foi possível criar um arquivo na pasta ") +
                           TextoVisivel(QFileInfo(caminho).absolutePath()));
        done(QDialog::Rejected);
        return;
    }
    if (r != DL::kConcluido) {
        Mensagem(this, QStringLiteral("Não foi possivel fazer o download da atualização"));
        done(QDialog::Rejected);
        return;
    }
    if (!ArquivoSimples(caminho)) {
        Mensagem(this, QStringLiteral("Não foi possivel localizar o arquivo de instalação\r\r"
                                      "Tente novamente mais tarde ou faça o download no site ") +
                           EnderecoServidor());
        done(QDialog::Rejected);
        return;
    }
    Mensagem(this, QStringLiteral("O ") + plat::AppTitle() + QStringLiteral(" será fechado para que a atualização seja feita"));
    IniciarInstalador(caminho);
    // At once: no window gets its closing events, so the options are not saved.
    plat::ExitProcess(1);
}

}  // namespace zembo
