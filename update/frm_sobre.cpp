#include "update/frm_sobre.h"

#include "assets/names.h"
#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/app_paths.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/vb_color.h"
#include "update/dl.h"
#include "update/frm_up.h"
#include "platform/window_place.h"
#include "platform/twips.h"
#include "update/rotulo_link.h"
#include "update/servidor.h"
#include "update/texto_visivel.h"
#include "update/utilitarios.h"
#include "update/versao.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace zembo {
namespace {

// The client area is 6450 x 2835 twips; the Windows caption and frame
// added 360 to the outer height, which the agreement link toggles.
constexpr int kLarguraCliente = 6450;
// Subtracted from each outer height before setFixedSize and added back in AlturaExternaTwips, so
// both heights below are outer heights: closed 3195 - 360 = 2835 client twips, open 6255 - 360 =
// 5895.
constexpr int kMolduraTwips = 360;
constexpr int kAlturaFechada = 3195;
// The open client height of 5895 covers Text1, which runs from 2850 to 5835 twips; the closed 2835
// stops just above it.
constexpr int kAlturaAberta = 6255;

constexpr quint32 kCorLink = 0x00800000;  // dark blue

// An edition read from the registry equal to this hides the support and update links.
const QString kEdicaoDistribuidor = QStringLiteral("QV");

QString TextoContrato() {
    return QStringLiteral(
        "CONTRATO DE LICENÇA DE USO DO ZEMBO VELMOR\n\n"
        "Leia com atenção este contrato antes de usar o programa. Ao instalar ou usar o Zembo Velmor, "
        "você concorda com os termos abaixo.\n\n"
        "1. Licença. A Zarnip concede a você o direito de instalar e usar esta cópia do programa em seus "
        "computadores, para uso pessoal.\n\n"
        "2. Restrições. Você não pode vender, alugar ou distribuir o programa modificado, nem remover dele "
        "os avisos de direitos autorais.\n\n"
        "3. Garantia. O programa é fornecido no estado em que se encontra, sem garantia de qualquer tipo. "
        "A Zarnip não se responsabiliza por danos decorrentes do uso ou da impossibilidade de uso do programa.\n\n"
        "4. Atualizações. A opção \"Atualizar\" consulta o servidor da Zarnip pela internet; nenhum dado "
        "pessoal é enviado.\n\n"
        "5. Encerramento. Esta licença termina se você descumprir qualquer um de seus termos; nesse caso, "
        "apague todas as cópias do programa.");
}

// The label is owned by pai, so it is deleted with the window; x, y, w and h are twips, each
// converted by plat::Px.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int w, int h, bool negrito = false) {
    auto* label = new QLabel(texto, pai);
    label->setObjectName(QString::fromLatin1(nome));
    label->setFont(plat::MakeFont(QStringLiteral("Tahoma"), 8.25, negrito));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(plat::Px(x), plat::Px(y), plat::Px(w), plat::Px(h));
    return label;
}

// Same as Rotulo but underlined, coloured through the palette's WindowText, and given the shared
// hand cursor.
RotuloLink* Link(QWidget* pai, const char* nome, const QString& texto, int x, int y, int w, int h, const QCursor& cursor) {
    auto* link = new RotuloLink(texto, pai);
    link->setObjectName(QString::fromLatin1(nome));
    QFont fonte = plat::MakeFont(QStringLiteral("Tahoma"), 8.25);
    fonte.setUnderline(true);
    link->setFont(fonte);
    QPalette paleta = link->palette();
    paleta.setColor(QPalette::WindowText, plat::FromBgr(kCorLink));
    link->setPalette(paleta);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    link->setGeometry(plat::Px(x), plat::Px(y), plat::Px(w), plat::Px(h));
    link->setCursor(cursor);
    return link;
}

// A result as its box shows it. An offer shown raw is the server's text:
// bounded and clean, with the closing line break the downloader gave it.
QString TextoDaCaixa(const QString& r) {
    const QString quebra = QStringLiteral("\r\n");
    if (!r.startsWith(kSeparadorCampos)) return r;
    // The trailing CR LF is cut off before TextoVisivel and appended afterwards, so it survives
    // unchanged; e.g. separator + "x\r\n" becomes TextoVisivel(separator + "x") + "\r\n".
    if (!r.endsWith(quebra)) return TextoVisivel(r);
    return TextoVisivel(r.chopped(quebra.size())) + quebra;
}

// The hand picture of the links; the desktop's pointing hand when it is missing.
QCursor CursorMao() {
    const QPixmap mao(plat::PicturePath(assets::kCursorHand));
    if (mao.isNull()) return QCursor(Qt::PointingHandCursor);
    // The hotspot comes from the asset's own coordinates, so the click point matches the picture.
    return QCursor(mao, assets::kCursorHandHotSpot.x(), assets::kCursorHandHotSpot.y());
}

}  // namespace

FrmSobre::FrmSobre(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSobre"));
    // A fixed tool window: small caption with a close button only, no task bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWindowTitle(QStringLiteral(" Sobre o ") + plat::AppTitle());
    // Starts closed: a client height of 2835 twips hides Text1, whose top is at 2850.
    setFixedSize(plat::Px(kLarguraCliente), plat::Px(kAlturaFechada - kMolduraTwips));

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(plat::Px(180), plat::Px(135), plat::Px(1110), plat::Px(2175));
    m_image1->setFrameShape(QFrame::Box);
    m_image1->setLineWidth(1);
    m_image1->setScaledContents(true);
    m_image1->setPixmap(QPixmap(plat::PicturePath(assets::kAboutPicture)));

    m_label1 = Rotulo(this, "Label1", QString(), 1560, 165, 4740, 255, true);
    m_label2 = Rotulo(this, "Label2", QStringLiteral("Para  Windows 98 ou Superior"), 1560, 390, 2235, 255);
    m_label6 = Rotulo(this, "Label6", QString(), 1560, 720, 3930, 255);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::NoFrame);
    line1->setAutoFillBackground(true);
    QPalette paletaLinha = line1->palette();
    // The line is filled with the dialog's text colour so it matches the labels; its width is
    // taken from both converted pixel ends plus one, so both end pixels are covered.
    paletaLinha.setColor(QPalette::Window, palette().color(QPalette::WindowText));
    line1->setPalette(paletaLinha);
    line1->setGeometry(plat::Px(1560), plat::Px(1935), plat::Px(6345) - plat::Px(1560) + 1, 1);

    // Built once and shared by all three links, so the picture is loaded a single time.
    const QCursor mao = CursorMao();
    m_label9 = Link(this, "Label9", QStringLiteral("Contrato de licença"), 2790, 2025, 1485, 255, mao);
    m_label7 = Link(this, "Label7", QStringLiteral("Suporte técnico"), 4335, 2025, 1185, 255, mao);
    m_label10 = Link(this, "Label10", QStringLiteral("Atualizar"), 5640, 2025, 690, 255, mao);

    m_command1 = new QPushButton(QStringLiteral("OK"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(plat::Px(5205), plat::Px(2355), plat::Px(1095), plat::Px(360));
    m_command1->setDefault(true);

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(plat::Px(45), plat::Px(2850), plat::Px(6360), plat::Px(2985));
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setReadOnly(true);
    // The licence is loaded now, though it stays hidden until Label9 opens the window.
    m_text1->setPlainText(TextoContrato());

    // This DL control is the downloader that GetUpdate asks; it is owned by the dialog.
    m_dl1 = new DL(this);
    m_dl1->move(plat::Px(5745), plat::Px(1395));

    // Load: the edition code, the product line and the notice with this year.
    plat::reg::Root raiz = plat::reg::Root::LocalMachine;
    const QString edicao = GetValorReg(raiz, QStringLiteral("Software\\Zarnip\\") + plat::AppTitle(),
                                       QStringLiteral("Url"), QStringLiteral("ZP"));
    // This edition loses the support and update links; the agreement link stays.
    if (edicao == kEdicaoDistribuidor) {
        m_label7->setVisible(false);
        m_label10->setVisible(false);
    }
    m_label1->setText(QStringLiteral("Zarnip - ") + plat::AppTitle() + QStringLiteral("  ") + VersaoMostrada());
    // The year is read when the window is built, so the notice follows the system clock.
    m_label6->setText(QStringLiteral("© %1 Zarnip. Todos os direitos reservados.").arg(QDate::currentDate().year()));

    connect(m_command1, &QPushButton::clicked, this, &FrmSobre::Command1_Click);
    connect(m_label7, &RotuloLink::clicked, this, &FrmSobre::Label7_Click);
    connect(m_label9, &RotuloLink::clicked, this, &FrmSobre::Label9_Click);
    connect(m_label10, &RotuloLink::clicked, this, &FrmSobre::Label10_Click);
}

// height() is the client height in pixels, multiplied by 15 to give twips, with the frame added
// back; e.g. 189 pixels gives 2835 + 360 = 3195, which equals kAlturaFechada.
int FrmSobre::AlturaExternaTwips() const { return height() * 15 + kMolduraTwips; }

void FrmSobre::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres only on shows the program asks for, not on spontaneous ones that come from the
    // window system.
    if (!event->spontaneous()) plat::CenterOnScreen(this);
}

QString FrmSobre::GetUpdate() {
    // The event loop keeps running while GetConteudo waits, which is how done() can run in the
    // middle of a check.
    const QString resposta = m_dl1->GetConteudo(EnderecoConsulta());
    // When no file could be made, the cleaned temp folder path is reported instead of any answer.
    if (m_dl1->SemArquivo())
        return QStringLiteral("Não foi possível criar um arquivo na pasta ") + TextoVisivel(QDir::cleanPath(GetPastaTemp()));
    return ResultadoDaConsulta(resposta);
}

bool FrmSobre::MaiorVersion(const QString& vLocal, const QString& vRemota) {
    return zembo::MaiorVersion(vLocal, vRemota);
}

void FrmSobre::done(int resultado) {
    // Closing the window while a check waits drops the request; the check
    // then ends quietly.
    if (m_consultando) {
        // Set before interrupting, so when GetUpdate returns into Label10_Click it stops before
        // showing any box over a closed window.
        m_fechada = true;
        m_dl1->Interromper();
    }
    QDialog::done(resultado);
}

void FrmSobre::Command1_Click() { accept(); }

void FrmSobre::Label7_Click() { plat::ShellOpen(EnderecoSuporte()); }

void FrmSobre::Label9_Click() {
    // Toggles between the two outer heights; any height other than kAlturaAberta counts as closed
    // and opens.
    const int altura = AlturaExternaTwips() == kAlturaAberta ? kAlturaFechada : kAlturaAberta;
    setFixedSize(plat::Px(kLarguraCliente), plat::Px(altura - kMolduraTwips));
}

void FrmSobre::Label10_Click() {
    // Events handled during the wait can deliver another click, so a second check is refused here.
    if (m_consultando) return;  // one check at a time
    m_consultando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_command1->setEnabled(false);
    const QString r = GetUpdate();
    // The cursor and button are restored before the m_fechada test, so the override cursor is
    // always popped, even when the window was closed.
    QApplication::restoreOverrideCursor();
    m_command1->setEnabled(true);
    m_consultando = false;
    if (m_fechada) return;

    // Field 1 equal to "Link" marks an offer; any other result, whether a local message or raw
    // server text, goes to a plain box.
    if (GetCampo(r, kSeparadorCampos, 1) != QStringLiteral("Link")) {
        plat::MsgBox({TextoDaCaixa(r), QString(), plat::MsgButtons::Ok, plat::MsgIcon::None}, this);
        return;
    }
    const QString pergunta = QStringLiteral("Você está utilizando a versão ") + VersaoMostrada() +
                             QStringLiteral("\r\n\r\nDeseja atualizar para a versão ") +
                             TextoVisivel(GetCampo(r, kSeparadorCampos, 3)) + QStringLiteral(" agora?");
    if (plat::MsgBox({pergunta, QString(), plat::MsgButtons::YesNo, plat::MsgIcon::None}, this) != plat::MsgAnswer::Yes)
        return;

    // FrmUp reads this shared address when it first activates, so it must be set before exec.
    LinkAtualizacao() = GetCampo(r, kSeparadorCampos, 4);
    // Modal without owner: it blocks every window of the program.
    FrmUp frmUp;
    // exec returns only when the update did not go ahead, since a started installer ends the
    // process from inside FrmUp.
    frmUp.exec();
}

void MostrarSobre(QWidget* owner, const std::function<int(QDialog&)>& mostrar) {
    FrmSobre frm(owner);
    // The routine gets frm by reference and must finish with it before returning, because frm is
    // destroyed when this function ends.
    if (mostrar) mostrar(frm);
    else frm.exec();
}

}  // namespace zembo
