// The about window and its update check, against a local server.
#include "common/shown_boxes.h"
#include "ambiente_servidor.h"
#include "cliques.h"
#include "nomes.h"
#include "relogio_falso.h"
#include "servidor_local.h"

#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/timing.h"
#include "update/dl.h"
#include "update/download_assincrono.h"
#include "update/frm_sobre.h"
#include "update/frm_up.h"
#include "update/limites.h"
#include "update/utilitarios.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>
#include <utility>

#include <sys/stat.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteUpdate;
using teste::Clicar;
using teste::Gerado;
using teste::kSemFim;
using teste::Resposta;
using teste::ServidorLocal;

using teste::kFalhaDownload;
using teste::kSemConexao;
using teste::kUltima;

QString Pergunta(const QString& versao) {
    return QStringLiteral("Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão ") + versao +
           QStringLiteral(" agora?");
}

// Fixture for the about window's tests. Each test begins with the update link set to a marker, so
// any test can see whether a Yes answer wrote an address over it.
class Sobre : public teste::AmbienteComServidor {
protected:
    void SetUp() override {
        AmbienteComServidor::SetUp();
        // A test that expects no offer to be taken compares against this marker. A test where Yes
        // is answered expects the offered address in its place.
        LinkAtualizacao() = QStringLiteral("(intocado)");
    }

    template <typename T>
    static T* Controle(QWidget& janela, const char* nome) {
        // Looks the control up by its object name, as the form names it.
        T* c = janela.findChild<T*>(QString::fromLatin1(nome));
        // A missing control is recorded with its name as a failure. The pointer is still returned
        // even when it is null.
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    // Every later request to /update.php gets a 200 answer with this body, until the route is set
    // again.
    void Responder(const QByteArray& corpo) { m_servidor.Rota("/update.php", Resposta{200, corpo}); }

    // Answers Yes or No to the question, OK to everything else.
    void AoPerguntar(plat::MsgAnswer resposta) {
        // Every Yes/No box gets the chosen answer and every other box gets Ok, so no box waits for
        // a person.
        plat::SetMsgBoxScript([resposta](const plat::MsgBoxRequest& r) {
            return r.buttons == plat::MsgButtons::YesNo ? resposta : plat::MsgAnswer::Ok;
        });
    }

    };

// Only builds the form without showing it, and checks what the constructor alone sets up.
TEST_F(Sobre, LoadFillsTheWindow) {
    FrmSobre frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral(" Sobre o Zembo Velmor"));
    EXPECT_EQ(frm.size(), QSize(430, 189));
    EXPECT_EQ(Controle<QLabel>(frm, "Label1")->text(), QStringLiteral("Zarnip - Zembo Velmor  2.2"));
    EXPECT_EQ(Controle<QLabel>(frm, "Label2")->text(), QStringLiteral("Para  Windows 98 ou Superior"));
    // The notice line is built at run time, so it must carry the current year.
    EXPECT_TRUE(Controle<QLabel>(frm, "Label6")->text().contains(QString::number(QDate::currentDate().year())));
    EXPECT_EQ(Controle<QLabel>(frm, "Label9")->text(), QStringLiteral("Contrato de licença"));
    EXPECT_EQ(Controle<QLabel>(frm, "Label7")->text(), QStringLiteral("Suporte técnico"));
    EXPECT_EQ(Controle<QLabel>(frm, "Label10")->text(), QStringLiteral("Atualizar"));
    // The three link labels share one look: navy text, underlined, and a cursor of their own.
    for (const char* link : {"Label7", "Label9", "Label10"}) {
        QLabel* l = Controle<QLabel>(frm, link);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << link;
        EXPECT_TRUE(l->font().underline()) << link;
        EXPECT_TRUE(l->testAttribute(Qt::WA_SetCursor)) << link;
    }
    EXPECT_TRUE(Controle<QLabel>(frm, "Label1")->font().bold());
    EXPECT_EQ(Controle<QLabel>(frm, "Label10")->geometry(), QRect(376, 135, 46, 17));
    EXPECT_EQ(Controle<QPushButton>(frm, "Command1")->geometry(), QRect(347, 157, 73, 24));
    // The agreement lies below the client area until the window unfolds.
    EXPECT_GE(Controle<QPlainTextEdit>(frm, "Text1")->geometry().top(), frm.height());
    // The downloader is a child widget of the window but is never shown.
    EXPECT_FALSE(frm.DL1()->isVisibleTo(&frm));
}

// One row per stored edition code. It records whether the support and update links stay visible
// for that code.
struct CasoEdicao {
    const char* nome;
    const char* codigo;  // nullptr: nothing stored
    bool linksVisiveis;
};

class EdicaoTabela : public AmbienteUpdate, public ::testing::WithParamInterface<CasoEdicao> {};

TEST_P(EdicaoTabela, DistributorEditionHidesSupportAndUpdate) {
    // Only a non-null code is written, under the machine-wide key. With nullptr the value is
    // absent, not empty.
    if (GetParam().codigo)
        GravaValorReg(plat::reg::Root::LocalMachine, QStringLiteral("Software\\Zarnip\\Zembo Velmor"),
                      QStringLiteral("Url"), QString::fromLatin1(GetParam().codigo));
    FrmSobre frm;
    EXPECT_EQ(frm.findChild<QLabel*>("Label7")->isVisibleTo(&frm), GetParam().linksVisiveis);
    EXPECT_EQ(frm.findChild<QLabel*>("Label10")->isVisibleTo(&frm), GetParam().linksVisiveis);
    // The agreement link shows whatever code is stored.
    EXPECT_TRUE(frm.findChild<QLabel*>("Label9")->isVisibleTo(&frm));
}

// Only the exact text "QV" hides the two links. The lower-case "qv" and "QV " with a trailing
// blank both keep them, so the match takes case and blanks as they are. PeloNome names each case
// by its nome field.
INSTANTIATE_TEST_SUITE_P(Codigos, EdicaoTabela,
                         ::testing::Values(CasoEdicao{"NothingStored", nullptr, true}, CasoEdicao{"MakersEdition", "ZP", true},
                                           CasoEdicao{"DistributorsEdition", "QV", false},
                                           CasoEdicao{"LowerCaseCode", "qv", true},
                                           CasoEdicao{"CodeWithTrailingBlank", "QV ", true}),
                         teste::PeloNome());

TEST_F(Sobre, AgreementLinkUnfoldsAndFolds) {
    FrmSobre frm;
    frm.show();
    QLabel* contrato = Controle<QLabel>(frm, "Label9");
    // 3195 twips is the folded outer height and 6255 the unfolded one. A click on the agreement
    // link switches between the two.
    EXPECT_EQ(frm.AlturaExternaTwips(), 3195);
    Clicar(contrato);
    EXPECT_EQ(frm.AlturaExternaTwips(), 6255);
    // Once unfolded, the whole agreement box lies inside the window.
    EXPECT_LE(Controle<QPlainTextEdit>(frm, "Text1")->geometry().bottom(), frm.height());
    Clicar(contrato);
    EXPECT_EQ(frm.AlturaExternaTwips(), 3195);
}

TEST_F(Sobre, SupportLinkOpensThePageOnTheMakersServer) {
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label7"));
    // m_abertos records each address the window asked to open. The support link opens a fixed path
    // on the test server's base and shows no box.
    EXPECT_EQ(m_abertos, QStringList{m_servidor.Base() + "/html/faleconosco.html"});
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(Sobre, OkClosesTheWindow) {
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QPushButton>(frm, "Command1"));
    EXPECT_FALSE(frm.isVisible());
}

// What the user sees for each answer of the server, answering No to an offer.
struct CasoResposta {
    // Used as the case's name by PeloNome.
    const char* nome;
    const char* corpo;
    // The text of the only box expected, compared after decoding from UTF-8.
    const char* mensagem;  // the one message box shown
};

class RespostaDaJanela : public Sobre, public ::testing::WithParamInterface<CasoResposta> {};

// One click gives exactly one box, one request and an untouched link, because any offer is
// declined with No.
TEST_P(RespostaDaJanela, ShowsTheOfferOrTheMessage) {
    Responder(GetParam().corpo);
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{QString::fromUtf8(GetParam().mensagem)});
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("(intocado)"));
    // The program name goes in the prog query, with its blank percent-encoded.
    EXPECT_EQ(m_servidor.Pedidos(), QStringList{"/update.php?prog=Zembo%20Velmor"});
    // Every box shown has an empty caption and no icon.
    for (const auto& caixa : zembo::testing::ShownBoxes()) {
        EXPECT_TRUE(caixa.request.title.isEmpty()) << "captioned with the product title";
        EXPECT_EQ(caixa.request.icon, plat::MsgIcon::None);
    }
}

// Versions compare field by field as numbers, so 10.0.0 beats 2.2 and a two-field 2.3 counts as
// newer. A body that does not open with the separator is shown raw, after an "!*!Link" prefix, but
// only when it offers a newer version. An equal version gives the latest-version message instead.
// An empty last line, no separator or an empty body all read as no connection.
INSTANTIATE_TEST_SUITE_P(
    Respostas, RespostaDaJanela,
    ::testing::Values(
        CasoResposta{"NewerWithClosingSeparator", "!*!x!*!2.3.0!*!https://zarnip.example.com/i.exe!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"NewerWithLineBreak", "!*!x!*!2.3.0!*!a\r\n",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"SameVersion", "!*!x!*!2.2.0!*!a!*!", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"MajorTen", "!*!x!*!10.0.0!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 10.0.0 agora?"},
        CasoResposta{"OlderVersion", "!*!x!*!0.9.9!*!a!*!", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"TwoFieldVersion", "!*!x!*!2.3!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3 agora?"},
        // Earlier lines do not count: only the last line is read.
        CasoResposta{"OfferOnTheLastLine", "<html>\r\n!*!x!*!2.3.0!*!a!*!\r\n",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"OfferBeforeAnEmptyLastLine", "!*!x!*!2.3.0!*!a!*!\r\n\r\n", "Não foi possível conectar ao servidor"},
        CasoResposta{"OfferNotBeginningWithSeparator", "x!*!2.3.0!*!a", "!*!Linkx!*!2.3.0!*!a\r\n"},
        CasoResposta{"SameNotBeginningWithSeparator", "x!*!2.2.0!*!a", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"NoSeparator", "versão 2.3.0 disponível", "Não foi possível conectar ao servidor"},
        // Marks that steer the direction of text, or draw nothing, are not
        // shown: the server cannot reorder what the player reads.
        CasoResposta{"VersionWithRightToLeftOverride", "!*!x!*!2.3\xe2\x80\xae.0!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        // 2 LRE . 3 RLE PDF LRO LRI RLI FSI PDI LRM RLM ALM ZWSP BOM . 0
        CasoResposta{"VersionWithEveryDirectionMark",
                     "!*!x!*!2\xe2\x80\xaa.3\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8"
                     "\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c\xe2\x80\x8b\xef\xbb\xbf.0!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        // Characters that draw nothing take no room either: Hangul fillers,
        // the grapheme joiner, variation selectors.
        CasoResposta{"VersionWithCharactersThatDrawNothing",
                     "!*!x!*!2\xe3\x85\xa4.3\xcd\x8f\xef\xb8\x8f.0\xf3\xa0\x84\x80\xe1\x85\x9f\xef\xbe\xa0!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"RawOfferOfFillersOnly",
                     "x!*!2.3.0!*!\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4",
                     "!*!Linkx!*!2.3.0!*!\r\n"},
        CasoResposta{"RawOfferWithDirectionMarks", "x!*!2.3.0!*!\xe2\x80\xae" "abc\xe2\x81\xa6" "d\xe2\x80\x8f",
                     "!*!Linkx!*!2.3.0!*!abcd\r\n"},
        CasoResposta{"EmptyAnswer", "", "Não foi possível conectar ao servidor"}),
    teste::PeloNome());

// Answers of a broken or hostile server: one message each, bounded and
// clean (no control character but the line breaks of the window's own
// texts), nothing of the answer left behind, the window ready again.
struct CasoHostil {
    // The case's name for PeloNome.
    const char* nome;
    Resposta resposta;
    // Left out when a case cannot predict the exact text, as with the noise cases.
    QString mensagem = {};  // empty: only bounded and clean
};

class RespostaHostil : public Sobre, public ::testing::WithParamInterface<CasoHostil> {};

// Each hostile answer must leave the window as after a normal check: one box, no leftover file, Ok
// enabled, no cursor override and the link unchanged.
TEST_P(RespostaHostil, OneBoundedCleanMessageAndNothingKept) {
    m_servidor.Rota("/update.php", GetParam().resposta);
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    // A guard of 64 << 20 = 67,108,864 bytes on the downloader, so a runaway transfer cannot make
    // the test hang.
    teste::PararAlemDe(*frm.DL1(), 64 << 20);
    Clicar(Controle<QLabel>(frm, "Label10"));
    // A cancelled state means the guard had to step in. The window's own bound must end the
    // transfer first.
    EXPECT_NE(frm.DL1()->Estado(), DL::kCancelado) << "it had to be stopped";
    ASSERT_EQ(Mensagens().size(), 1);
    const QString m = Mensagens().first();
    if (!GetParam().mensagem.isEmpty()) {
        EXPECT_EQ(m, GetParam().mensagem);
    }
    // The 80 extra characters leave room for the window's own wording around the bounded server
    // text.
    EXPECT_LE(m.size(), limites::kTextoDoServidor + 80) << m.size();
    QString semQuebras = m;
    // Only CR LF pairs are removed, since the window's own texts use them. Any other control
    // character left over fails the case.
    semQuebras.replace(QStringLiteral("\r\n"), QString());
    for (const QChar c : semQuebras) ASSERT_NE(c.category(), QChar::Other_Control) << m.toStdString();
    // The check must have ended by its own bound, not by the time-out.
    EXPECT_FALSE(frm.DL1()->ExpirouTempo()) << "it ended by itself";
    // Hidden files count too, so no temporary answer may be left behind under any name.
    EXPECT_TRUE(QDir(Pasta("tmp")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The server wrote under 64 MiB, so the read stopped well before the 400 MiB cases ran out.
    EXPECT_LT(m_servidor.Enviados("/update.php"), 64 << 20);
    EXPECT_TRUE(Controle<QPushButton>(frm, "Command1")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("(intocado)"));
}

// Joins vezes copies of pedaco. A zero or negative count gives an empty array.
QByteArray Repetido(const QByteArray& pedaco, int vezes) {
    QByteArray b;
    for (int i = 0; i < vezes; ++i) b += pedaco;
    return b;
}

// Huge answers, whether announced, sent or endless, read as no connection. For LongOfferLine the
// prefix "!*!Linkx!*!2.3.0!*!" is 19 characters, then k−20 a's and an ellipsis, where k is
// kTextoDoServidor. The shown text is therefore exactly k long. LongVersion works the same way:
// "3." plus k−3 nines plus "…" is k. Explicit byte lengths of 26 and 14 keep the embedded NUL
// bytes in those bodies. In the control case the tab, ESC, NUL, line feed and DEL each turn into
// one blank.
INSTANTIATE_TEST_SUITE_P(
    Respostas, RespostaHostil,
    ::testing::Values(
        CasoHostil{"HugeAnnounced", Resposta{.tamanhoAnunciado = 400LL << 20, .gerar = kSemFim}, kSemConexao},
        CasoHostil{"HugeSent", Resposta{.gerar = 400LL << 20}, kSemConexao},
        CasoHostil{"Endless", Resposta{.enviarTamanho = false, .gerar = kSemFim}, kSemConexao},
        CasoHostil{"LongOfferLine", Resposta{.corpo = "x!*!2.3.0!*!" + QByteArray(16 * 1024, 'a')},
                   QStringLiteral("!*!Linkx!*!2.3.0!*!") + QString(limites::kTextoDoServidor - 20, u'a') + QStringLiteral("…\r\n")},
        CasoHostil{"ControlCharactersInTheOffer", Resposta{.corpo = QByteArray("x!*!2.3.0!*!a\tb\x1b[31mc\0d\ne\x7f", 26)},
                   QStringLiteral("!*!Linkx!*!2.3.0!*!a b [31mc d e \r\n")},
        CasoHostil{"LongVersion", Resposta{.corpo = "!*!x!*!3." + QByteArray(16 * 1024, '9') + "!*!a!*!"},
                   QStringLiteral("Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 3.") +
                       QString(limites::kTextoDoServidor - 3, u'9') + QStringLiteral("… agora?")},
        CasoHostil{"ManyShortLines", Resposta{.corpo = Repetido("x!*!2.3.0!*!a\n", 4000)}},
        CasoHostil{"BinaryNoiseInTheOffer",
                   Resposta{.corpo = "x!*!3.0!*!" + Repetido(QByteArray("\x00\xff\xfe!*!\x01\x85\xe2\x80\xa8 3.0", 14), 2000)}}),
    teste::PeloNome());

// The box of a hostile answer, shown for real: it fits on the screen.
TEST_F(Sobre, MessageOfAHostileAnswerFitsOnTheScreen) {
    // Eighty lines of 200 characters, then a 16 KiB tail, so the box shown would be very wide and
    // tall if nothing bounded its text.
    Responder("x!*!2.3.0!*!" + Repetido("\n" + QByteArray(200, 'a'), 80) + QByteArray(16 * 1024, 'b'));
    // With no script set, the box is really shown and must be closed by the filter below.
    plat::SetMsgBoxScript(nullptr);
    FrmSobre frm;
    frm.show();
    // Measured once it is up, then closed as the user would.
    struct Caixa : QObject {
        QSize tamanho;
        // Watches the whole application for any message box being shown. It returns false so every
        // event still goes on.
        bool eventFilter(QObject* alvo, QEvent* evento) override {
            auto* caixa = qobject_cast<QMessageBox*>(alvo);
            if (caixa && evento->type() == QEvent::Show) {
                // Waits one turn of the event loop after Show so the size is final. It then
                // measures the box and accepts it, which ends the modal wait inside the click.
                QTimer::singleShot(0, caixa, [this, caixa] {
                    tamanho = caixa->size();
                    caixa->accept();
                });
            }
            return false;
        }
    } caixa;
    qApp->installEventFilter(&caixa);
    Clicar(Controle<QLabel>(frm, "Label10"));
    qApp->removeEventFilter(&caixa);
    const QSize tamanho = caixa.tamanho;
    // An invalid size means the filter never saw a box.
    ASSERT_TRUE(tamanho.isValid()) << "a box was shown";
    const QSize tela = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(tamanho.width(), tela.width());
    EXPECT_LE(tamanho.height(), tela.height());
}

// No file can be made in the temporary folder ("TEMP" names a plain file):
// the check says so at once, asks the server nothing, and once the folder is
// sound the next check in the same window works.
TEST_F(Sobre, TempFolderWithoutRoomFailsAtOnceAndTheNextCheckStartsAfresh) {
    Escrever(Pasta("arquivo"), "x");
    // TEMP points at a plain file, so no file can be made in it.
    Definir("TEMP", Pasta("arquivo"));
    Responder("!*!x!*!2.3.0!*!a!*!");
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    // The message names the folder the check tried to use.
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi possível criar um arquivo na pasta ") + Pasta("arquivo")});
    // The check gives up before any request reaches the server.
    EXPECT_EQ(m_servidor.Contar("/update.php"), 0);
    EXPECT_FALSE(frm.DL1()->ExpirouTempo());
    EXPECT_TRUE(Controle<QPushButton>(frm, "Command1")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Clears the earlier box so the second check's messages are counted alone.
    zembo::testing::ClearShownBoxes();
    Definir("TEMP", Pasta("tmp"));
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{Pergunta("2.3.0")});
    EXPECT_EQ(m_servidor.Contar("/update.php"), 1);
}

// A check that fails never reads an answer that some other check left in the
// temporary folder (one that was killed, or a second copy of the game).
struct CasoFalha {
    const char* nome;
    Resposta resposta;
};

class FalhaComSobra : public Sobre, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaComSobra, ReadsNoAnswerLeftInTheTemporaryFolder) {
    // A planted answer with the name the check would use. It offers 9.0.0 from /outro.exe, so
    // reading it after a Yes would fetch that file.
    const QByteArray oferta = "!*!x!*!9.0.0!*!" + m_servidor.Url("/outro.exe").toUtf8() + "!*!\r\n";
    Escrever(Pasta("tmp") + "/temp01.dat", oferta);
    m_servidor.Rota("/update.php", GetParam().resposta);
    AoPerguntar(plat::MsgAnswer::Yes);
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    // Every failed check shows only the no-connection message, so the planted offer was never
    // read.
    EXPECT_EQ(Mensagens(), QStringList{kSemConexao});
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("(intocado)"));
    EXPECT_EQ(m_servidor.Contar("/outro.exe"), 0);
}

// The cases are a 404, a 500 and a dropped connection. CutShort announces 400 bytes and sends
// fewer. The last sends 64 * 1024 + 1 = 65,537 bytes, one over the answers' bound.
INSTANTIATE_TEST_SUITE_P(
    Falhas, FalhaComSobra,
    ::testing::Values(CasoFalha{"NotFound", Resposta{404, "nada aqui"}}, CasoFalha{"ServerError", Resposta{500, "erro"}},
                      CasoFalha{"ConnectionDropped", Resposta{.derrubar = true}},
                      CasoFalha{"CutShort", Resposta{.corpo = "!*!x!*!2.2.0", .tamanhoAnunciado = 400}},
                      CasoFalha{"PastTheAnswersBound", Resposta{.gerar = 64 * 1024 + 1}}),
    teste::PeloNome());

// Two checks at the same moment, each in its own about window: the second
// one runs while the first one's answer has just arrived. Each reads its
// own answer.
TEST_F(Sobre, TwoChecksAtOnceEachReadTheirOwnAnswer) {
    // Answers are handed out in request order: the first request gets 2.2.0, the second 2.3.0.
    m_servidor.Rotas("/update.php", {Resposta{200, "!*!x!*!2.2.0!*!a!*!"}, Resposta{200, "!*!x!*!2.3.0!*!b!*!"}});
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre primeira, segunda;
    primeira.show();
    segunda.show();
    bool feito = false;
    // When the first download completes, the second window's check is started from inside that
    // handler. std::exchange makes this happen only once.
    QObject::connect(primeira.DL1(), &DL::Completed, &primeira, [&] {
        if (std::exchange(feito, true)) return;
        Clicar(Controle<QLabel>(segunda, "Label10"));
    });
    Clicar(Controle<QLabel>(primeira, "Label10"));
    ASSERT_TRUE(feito);
    // The second window's question comes first. Its check runs and ends inside the first one's
    // completion handler, before the first shows its latest-version box.
    EXPECT_EQ(Mensagens(), (QStringList{Pergunta("2.3.0"), kUltima}));
    // Neither check left a file behind.
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
}

// A new account: no "TEMP", and the cache folder it falls back to does not
// exist yet. The folder is made for the user alone, and the check works.
struct CasoContaNova {
    const char* nome;
    // A path relative to the test folder. nullptr removes the variable, so the home's .cache is
    // used.
    const char* cache;    // XDG_CACHE_HOME under the test folder; nullptr: unset, the home's ".cache"
    const char* pasta;    // the temporary folder the check uses, left empty
    QStringList criadas;  // every folder the check makes
};

class ContaNova : public Sobre, public ::testing::WithParamInterface<CasoContaNova> {};

TEST_P(ContaNova, CheckMakesTheMissingFolderAndGetsTheOffer) {
    // A fresh home with no .cache inside, and no TEMP, so the fallback folder must be made.
    Criar("casa");
    Definir("HOME", Pasta("casa"));
    Remover("TEMP");
    if (GetParam().cache) Definir("XDG_CACHE_HOME", Pasta(GetParam().cache));
    else Remover("XDG_CACHE_HOME");
    Responder("!*!x!*!2.3.0!*!a!*!");
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{Pergunta("2.3.0")});
    // Each folder the check made must exist as a directory. Its mode, with setuid, setgid and
    // sticky bits included by the 07777 mask, must be exactly 0700.
    for (const QString& pasta : GetParam().criadas) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(Pasta(pasta)).constData(), &st), 0) << pasta.toStdString();
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << pasta.toStdString();
        EXPECT_EQ(st.st_mode & 07777, 0700u) << pasta.toStdString();
    }
    // The folder the check used holds no file once the check ends.
    EXPECT_TRUE(Arquivos(GetParam().pasta).isEmpty()) << Arquivos(GetParam().pasta).join(", ").toStdString();
}

// One case falls back to HOME/.cache. The other sets a cache path two levels deep, so both missing
// levels get made.
INSTANTIATE_TEST_SUITE_P(
    Contas, ContaNova,
    ::testing::Values(CasoContaNova{"HomeWithoutCacheFolder", nullptr, "casa/.cache", {"casa/.cache"}},
                      CasoContaNova{"CacheFolderTwoLevelsDown", "novo/dentro", "novo/dentro", {"novo", "novo/dentro"}}),
    teste::PeloNome());

// Only a folder that truly cannot be made gives the message: here the cache
// folder would lie inside a plain file.
TEST_F(Sobre, CacheFolderThatCannotBeMadeGivesTheMessage) {
    Escrever(Pasta("arquivo"), "x");
    Remover("TEMP");
    // The cache folder would have to lie inside the plain file "arquivo", so it cannot be made.
    Definir("XDG_CACHE_HOME", Pasta("arquivo/cache"));
    Responder("!*!x!*!2.3.0!*!a!*!");
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi possível criar um arquivo na pasta ") + Pasta("arquivo/cache")});
    EXPECT_EQ(m_servidor.Contar("/update.php"), 0);
    // The failed attempt leaves the plain file's content as it was.
    EXPECT_EQ(Ler(Pasta("arquivo")), QByteArray("x"));
}

// The update window has no owner and blocks every window of the program.
TEST_F(Sobre, UpdateWindowIsModalWithoutOwner) {
    // The installer address answers 404, so the update window's download fails and shows the
    // download-failure box.
    m_servidor.Rota("/inst.exe", Resposta{404, "nao"});
    Responder("!*!x!*!2.3.0!*!" + m_servidor.Url("/inst.exe").toUtf8() + "!*!");
    FrmSobre frm;
    frm.show();
    bool visto = false;
    // The script runs while each box is up. At that moment the update window, if visible, must
    // have no parent and be the active application-modal widget.
    plat::SetMsgBoxScript([&](const plat::MsgBoxRequest& r) {
        if (r.buttons == plat::MsgButtons::YesNo) return plat::MsgAnswer::Yes;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* up = qobject_cast<FrmUp*>(w);
            if (!up || !up->isVisible()) continue;
            visto = true;
            EXPECT_EQ(up->parentWidget(), nullptr);
            EXPECT_EQ(up->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(QApplication::activeModalWidget(), up);
        }
        return plat::MsgAnswer::Ok;
    });
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_TRUE(visto);
    EXPECT_EQ(Mensagens(), (QStringList{Pergunta("2.3.0"), kFalhaDownload}));
}

TEST_F(Sobre, YesCarriesTheAddressToTheUpdateWindow) {
    // An address beside the maker's host: the update window refuses it at once.
    struct Caso {
        QByteArray corpo;
        QString link;
    };
    for (const Caso& c : {Caso{"!*!x!*!2.3.0!*!http://a.example/i!*!", "http://a.example/i"},
                          Caso{"!*!x!*!2.3.0!*!http://a.example/i", "http://a.example/i\r\n"}}) {
        zembo::testing::ClearShownBoxes();
        Responder(c.corpo);
        AoPerguntar(plat::MsgAnswer::Yes);
        FrmSobre frm;
        frm.show();
        Clicar(Controle<QLabel>(frm, "Label10"));
        EXPECT_EQ(LinkAtualizacao(), c.link);
        EXPECT_EQ(Mensagens(), (QStringList{Pergunta("2.3.0"), kFalhaDownload}));
        // Only the update window fails. The about window stays open.
        EXPECT_TRUE(frm.isVisible()) << "the about window stays open";
    }
}

TEST_F(Sobre, ServerErrorsReadAsNoConnection) {
    m_servidor.Rota("/update.php", Resposta{.derrubar = true});
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    // A 404 with a well-formed offer in its body still reads as no connection, so the body of a
    // failed status is not used.
    m_servidor.Rota("/update.php", Resposta{404, "!*!x!*!2.3.0!*!a!*!"});
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), (QStringList{kSemConexao, kSemConexao}));
}

TEST_F(Sobre, WaitShowsTheHourglassAndDisablesOk) {
    // The server sends the 19-byte body in 5-byte pieces, each one only after Soltar. That gives
    // pieces of 5, 5, 5 and 4, hence the four progress signals.
    m_servidor.Rota("/update.php", Resposta{.corpo = "!*!x!*!2.2.0!*!a!*!", .pedaco = 5, .aoSoltar = true});
    FrmSobre frm;
    frm.show();
    QPushButton* ok = Controle<QPushButton>(frm, "Command1");
    int avisos = 0;
    bool ampulheta = true, okDesligado = true, linksVivos = true;
    // Looked at while the answer arrives, piece by piece.
    QObject::connect(frm.DL1(), &DL::Progress, &frm, [&] {
        ++avisos;
        // The flags stay true only if every progress signal saw the wait cursor, Ok disabled and
        // the agreement link still enabled.
        ampulheta = ampulheta && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        okDesligado = okDesligado && !ok->isEnabled();
        linksVivos = linksVivos && frm.findChild<QLabel*>("Label9")->isEnabled();
        // Releases the next piece from the event loop, after this handler has returned.
        QTimer::singleShot(0, &frm, [this] { m_servidor.Soltar(); });
    });
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(avisos, 4);
    EXPECT_TRUE(ampulheta);
    EXPECT_TRUE(okDesligado);
    EXPECT_TRUE(linksVivos);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Mensagens(), QStringList{kUltima});
}

TEST_F(Sobre, SecondClickWhileWaitingIsIgnored) {
    m_servidor.Rota("/update.php", Resposta{.corpo = "!*!x!*!2.2.0!*!a!*!", .pedaco = 5, .aoSoltar = true});
    FrmSobre frm;
    frm.show();
    QLabel* atualizar = Controle<QLabel>(frm, "Label10");
    int avisos = 0;
    QObject::connect(frm.DL1(), &DL::Progress, &frm, [&] {
        // The second click lands while the first check waits. Only one request must reach the
        // server.
        if (++avisos == 1) Clicar(atualizar);
        QTimer::singleShot(0, &frm, [this] { m_servidor.Soltar(); });
    });
    Clicar(atualizar);
    EXPECT_EQ(avisos, 4);
    EXPECT_EQ(m_servidor.Contar("/update.php"), 1);
    EXPECT_EQ(Mensagens(), QStringList{kUltima});
}

// Closing the window ends a check that is still waiting, in whatever state
// its transfer is: the check ends quietly, by the close and not by its
// time-out, and the connection goes with it.
struct CasoFecharSobre {
    // The case's name for PeloNome.
    const char* nome;
    Resposta resposta;
};

class FecharDuranteConsulta : public Sobre, public ::testing::WithParamInterface<CasoFecharSobre> {};

TEST_P(FecharDuranteConsulta, DropsThePendingCheck) {
    m_servidor.Rota("/update.php", GetParam().resposta);
    FrmSobre frm;
    frm.show();
    // Closed once the server has the request.
    auto escuta = m_servidor.AoPedir([&frm](const QString&) { frm.close(); });
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_FALSE(frm.DL1()->ExpirouTempo());
    EXPECT_EQ(frm.DL1()->Estado(), DL::kCancelado);
    // No handle stays open under the temporary folder after the close.
    EXPECT_EQ(AbertosEm(Pasta("tmp")), 0) << "its file is still held";
    EXPECT_TRUE(m_servidor.TodasFechadas()) << "the transfer outlived the window";
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
}

// The cases are a server that never answers, a header padded one byte every 20 ms without end, and
// a body with no length sent 100 bytes every 50 ms without end.
INSTANTIATE_TEST_SUITE_P(
    Estados, FecharDuranteConsulta,
    ::testing::Values(
        CasoFecharSobre{"NoAnswerYet", Resposta{.travar = true}},
        CasoFecharSobre{"HeaderThatNeverEnds",
                        Resposta{.pedaco = 1, .intervaloMs = 20, .bruto = "HTTP/1.1 200 OK\r\n", .repetir = "X-Pad: a\r\n"}},
        CasoFecharSobre{"AnswerThatNeverEnds",
                        Resposta{.enviarTamanho = false, .pedaco = 100, .intervaloMs = 50, .gerar = kSemFim}}),
    teste::PeloNome());

TEST_F(Sobre, TimeOutThenLaterChecksOnTheSameWindowFailToo) {
    // The server holds the request and never answers.
    m_servidor.Rota("/update.php", Resposta{.travar = true});
    FrmSobre frm;
    frm.show();
    {
        // The server has the request: the clock runs past the 8 s.
        auto escuta = m_servidor.AoPedir([](const QString&) { teste::AvancarRelogio(9.0); });
        Clicar(Controle<QLabel>(frm, "Label10"));
    }
    EXPECT_TRUE(frm.DL1()->ExpirouTempo());
    // The server answers now; the answer reaches the downloader whole, and
    // only then does the clock run out.
    Responder("!*!x!*!2.3.0!*!a!*!");
    // Once the inner transfer has the whole answer, the clock jumps past the limit on the next
    // loop turn. The check must still fail.
    QObject::connect(frm.DL1()->findChild<DownloadAssincrono*>(), &DownloadAssincrono::Concluido, &frm,
                     [&frm] { QTimer::singleShot(0, &frm, [] { teste::AvancarRelogio(9.0); }); });
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), (QStringList{kSemConexao, kSemConexao}));
    // Both checks did reach the server, so the second failure came from this window's timed-out
    // downloader, not from a missing request.
    EXPECT_EQ(m_servidor.Contar("/update.php"), 2);
    EXPECT_TRUE(m_servidor.TodasFechadas());
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();

    // A new window comes with a new downloader.
    zembo::testing::ClearShownBoxes();
    AoPerguntar(plat::MsgAnswer::No);
    // A fresh window has its own downloader and gets the offer.
    FrmSobre outra;
    outra.show();
    Clicar(Controle<QLabel>(outra, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{Pergunta("2.3.0")});
}

// Random answer lines through the window: always exactly one message of the
// expected kinds, never a crash or a hang.
TEST_F(Sobre, RandomAnswersGiveOneMessageEach) {
    // A fixed seed makes the 200 bodies the same on every run.
    std::mt19937 rng(20240613);
    // Pieces of the answer's format, mixed with breaks, blanks and noise.
    const QByteArray pecas[] = {"!*!", "!*", ".", "2", "3", "10", "0", "x", " ", "\r", "\n", "\r\n", "Link", "\xc3\xa9", "e9"};
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    for (int i = 0; i < 200; ++i) {
        QByteArray corpo;
        // Between 0 and 25 pieces per body. Zero gives an empty body.
        for (int n = std::uniform_int_distribution<int>(0, 25)(rng); n > 0; --n)
            corpo += pecas[std::uniform_int_distribution<int>(0, std::size(pecas) - 1)(rng)];
        Responder(corpo);
        zembo::testing::ClearShownBoxes();
        Clicar(Controle<QLabel>(frm, "Label10"));
        ASSERT_EQ(Mensagens().size(), 1) << corpo.toStdString();
        const QString m = Mensagens().first();
        // Every body must end in one of four kinds of box: no connection, latest version, the raw
        // text, or the question.
        EXPECT_TRUE(m == kSemConexao || m == kUltima || m.startsWith(QStringLiteral("!*!Link")) ||
                    m.startsWith(QStringLiteral("Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão ")))
            << m.toStdString();
    }
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("(intocado)"));
}

TEST_F(Sobre, PublicMembers) {
    Responder("!*!x!*!2.3.0!*!a!*!");
    FrmSobre frm;
    // GetUpdate returns the answer's last line with the "!*!Link" prefix and a closing CR LF.
    EXPECT_EQ(frm.GetUpdate(), QStringLiteral("!*!Link!*!x!*!2.3.0!*!a!*!\r\n"));
    // True only when the second version is greater. Equal versions give false.
    EXPECT_TRUE(FrmSobre::MaiorVersion("2.2.0", "2.3.0"));
    EXPECT_FALSE(FrmSobre::MaiorVersion("2.2.0", "2.2.0"));
}

}  // namespace
}  // namespace zembo
