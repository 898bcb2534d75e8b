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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The installer that the download put in place, open, when that very file
// still stands at its path: a plain file of the player's, reached without a
// link. -1 otherwise.
int AbrirInstalador(const DL::ArquivoGravado& gravado) {
    if (gravado.caminho.isEmpty()) return -1;
    const int fd = ::open(QFile::encodeName(gravado.caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        plat::FileId{st.st_dev, st.st_ino} == gravado.id)
        return fd;
    ::close(fd);
    return -1;
}

// Starts the file that was written, made executable through its descriptor,
// by the path where it really stands. False, with nothing started, when
// another file stands there now.
bool IniciarInstalador(const DL::ArquivoGravado& gravado) {
    const int fd = AbrirInstalador(gravado);
    if (fd < 0) return false;
    struct stat st {};
    const bool pronto = ::fstat(fd, &st) == 0 && ::fchmod(fd, (st.st_mode & 07777) | S_IXUSR) == 0;
    ::close(fd);
    if (!pronto) return false;
    // Its own process, which lives on after ours ends; the result is not examined.
    QProcess::startDetached(gravado.caminho, QStringList());
    return true;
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
    const auto desistir = [this](const QString& texto) {
        Mensagem(this, texto);
        done(QDialog::Rejected);
    };
    const QString falhou = QStringLiteral("Não foi possivel fazer o download da atualização");
    if (m_dl1->SemArquivo())
        return desistir(QStringLiteral("Não foi possível criar um arquivo na pasta ") +
                        TextoVisivel(QFileInfo(caminho).absolutePath()));
    if (r != DL::kConcluido) return desistir(falhou);
    if (!ArquivoSimples(caminho))
        return desistir(QStringLiteral("Não foi possivel localizar o arquivo de instalação\r\r"
                                       "Tente novamente mais tarde ou faça o download no site ") +
                        EnderecoServidor());
    // Only the file the download wrote is ever started: anything else that
    // stands there now is no update of ours.
    const int instalador = AbrirInstalador(m_dl1->ArquivoColocado());
    if (instalador < 0) return desistir(falhou);
    ::close(instalador);
    Mensagem(this, QStringLiteral("O ") + plat::AppTitle() + QStringLiteral(" será fechado para que a atualização seja feita"));
    if (!IniciarInstalador(m_dl1->ArquivoColocado())) return desistir(falhou);
    // At once: no window gets its closing events, so the options are not saved.
    plat::ExitProcess(1);
}

}  // namespace zembo
