// The about window and its update check, against a local server.
#include "ambiente.h"
#include "cliques.h"
#include "servidor_local.h"

#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/timing.h"
#include "update/dl.h"
#include "update/frm_sobre.h"
#include "update/utilitarios.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

namespace zembo {
namespace {

using teste::AmbienteUpdate;
using teste::Clicar;
using teste::Resposta;
using teste::ServidorLocal;

const QString kUltima = QStringLiteral("Você já está utilizando a versão mais recente do Zembo Velmor");
const QString kSemConexao = QStringLiteral("Não foi possível conectar ao servidor");
const QString kFalhaDownload = QStringLiteral("Não foi possivel fazer o download da atualização");

QString Pergunta(const QString& versao) {
    return QStringLiteral("Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão ") + versao +
           QStringLiteral(" agora?");
}

class Sobre : public AmbienteUpdate {
protected:
    void SetUp() override {
        AmbienteUpdate::SetUp();
        Definir("ZEMBO_UPDATE_SERVER", m_servidor.Base());
        LinkAtualizacao() = QStringLiteral("(intocado)");
    }
    void TearDown() override {
        LinkAtualizacao().clear();
        AmbienteUpdate::TearDown();
    }

    template <typename T>
    static T* Controle(QWidget& janela, const char* nome) {
        T* c = janela.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    void Responder(const QByteArray& corpo) { m_servidor.Rota("/update.php", Resposta{200, corpo}); }

    // Answers Yes or No to the question, OK to everything else.
    void AoPerguntar(plat::MsgAnswer resposta) {
        plat::SetMsgBoxScript([resposta](const plat::MsgBoxRequest& r) {
            return r.buttons == plat::MsgButtons::YesNo ? resposta : plat::MsgAnswer::Ok;
        });
    }

    ServidorLocal m_servidor;
};

TEST_F(Sobre, LoadFillsTheWindow) {
    FrmSobre frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral(" Sobre o Zembo Velmor"));
    EXPECT_EQ(frm.size(), QSize(430, 189));
    EXPECT_EQ(Controle<QLabel>(frm, "Label1")->text(), QStringLiteral("Zarnip - Zembo Velmor  2.2"));
    EXPECT_EQ(Controle<QLabel>(frm, "Label2")->text(), QStringLiteral("Para  Windows 98 ou Superior"));
    EXPECT_TRUE(Controle<QLabel>(frm, "Label6")->text().contains(QString::number(QDate::currentDate().year())));
    EXPECT_EQ(Controle<QLabel>(frm, "Label9")->text(), QStringLiteral("Contrato de licença"));
    EXPECT_EQ(Controle<QLabel>(frm, "Label7")->text(), QStringLiteral("Suporte técnico"));
    EXPECT_EQ(Controle<QLabel>(frm, "Label10")->text(), QStringLiteral("Atualizar"));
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
    EXPECT_FALSE(frm.DL1()->isVisibleTo(&frm));
}

struct CasoEdicao {
    const char* codigo;  // nullptr: nothing stored
    bool linksVisiveis;
};

class EdicaoTabela : public AmbienteUpdate, public ::testing::WithParamInterface<CasoEdicao> {};

TEST_P(EdicaoTabela, DistributorEditionHidesSupportAndUpdate) {
    if (GetParam().codigo)
        GravaValorReg(plat::reg::Root::LocalMachine, QStringLiteral("Software\\Zarnip\\Zembo Velmor"),
                      QStringLiteral("Url"), QString::fromLatin1(GetParam().codigo));
    FrmSobre frm;
    EXPECT_EQ(frm.findChild<QLabel*>("Label7")->isVisibleTo(&frm), GetParam().linksVisiveis);
    EXPECT_EQ(frm.findChild<QLabel*>("Label10")->isVisibleTo(&frm), GetParam().linksVisiveis);
    EXPECT_TRUE(frm.findChild<QLabel*>("Label9")->isVisibleTo(&frm));
}

INSTANTIATE_TEST_SUITE_P(Codigos, EdicaoTabela,
                         ::testing::Values(CasoEdicao{nullptr, true}, CasoEdicao{"ZP", true}, CasoEdicao{"QV", false},
                                           CasoEdicao{"qv", true}, CasoEdicao{"QV ", true}));

TEST_F(Sobre, AgreementLinkUnfoldsAndFolds) {
    FrmSobre frm;
    frm.show();
    QLabel* contrato = Controle<QLabel>(frm, "Label9");
    EXPECT_EQ(frm.AlturaExternaTwips(), 3195);
    Clicar(contrato);
    EXPECT_EQ(frm.AlturaExternaTwips(), 6255);
    EXPECT_LE(Controle<QPlainTextEdit>(frm, "Text1")->geometry().bottom(), frm.height());
    Clicar(contrato);
    EXPECT_EQ(frm.AlturaExternaTwips(), 3195);
}

TEST_F(Sobre, SupportLinkOpensThePageOnTheMakersServer) {
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label7"));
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
    const char* corpo;
    const char* mensagem;  // the one message box shown
};

class RespostaDaJanela : public Sobre, public ::testing::WithParamInterface<CasoResposta> {};

TEST_P(RespostaDaJanela, ShowsTheOfferOrTheMessage) {
    Responder(GetParam().corpo);
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{QString::fromUtf8(GetParam().mensagem)});
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("(intocado)"));
    EXPECT_EQ(m_servidor.Pedidos(), QStringList{"/update.php?prog=Zembo%20Velmor"});
    for (const auto& caixa : plat::ShownBoxes()) {
        EXPECT_TRUE(caixa.request.title.isEmpty()) << "captioned with the product title";
        EXPECT_EQ(caixa.request.icon, plat::MsgIcon::None);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Respostas, RespostaDaJanela,
    ::testing::Values(
        CasoResposta{"!*!x!*!2.3.0!*!https://zarnip.example.com/i.exe!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"!*!x!*!2.3.0!*!a\r\n",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"!*!x!*!2.2.0!*!a!*!", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"!*!x!*!10.0.0!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 10.0.0 agora?"},
        CasoResposta{"!*!x!*!0.9.9!*!a!*!", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"!*!x!*!2.3!*!a!*!",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3 agora?"},
        // Earlier lines do not count: only the last line is read.
        CasoResposta{"<html>\r\n!*!x!*!2.3.0!*!a!*!\r\n",
                     "Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão 2.3.0 agora?"},
        CasoResposta{"!*!x!*!2.3.0!*!a!*!\r\n\r\n", "Não foi possível conectar ao servidor"},
        CasoResposta{"x!*!2.3.0!*!a", "!*!Linkx!*!2.3.0!*!a\r\n"},
        CasoResposta{"x!*!2.2.0!*!a", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"versão 2.3.0 disponível", "Não foi possível conectar ao servidor"},
        CasoResposta{"", "Não foi possível conectar ao servidor"}));

TEST_F(Sobre, YesCarriesTheAddressToTheUpdateWindow) {
    // An address beside the maker's host: the update window refuses it at once.
    struct Caso {
        QByteArray corpo;
        QString link;
    };
    for (const Caso& c : {Caso{"!*!x!*!2.3.0!*!http://a.example/i!*!", "http://a.example/i"},
                          Caso{"!*!x!*!2.3.0!*!http://a.example/i", "http://a.example/i\r\n"}}) {
        plat::ClearShownBoxes();
        Responder(c.corpo);
        AoPerguntar(plat::MsgAnswer::Yes);
        FrmSobre frm;
        frm.show();
        Clicar(Controle<QLabel>(frm, "Label10"));
        EXPECT_EQ(LinkAtualizacao(), c.link);
        EXPECT_EQ(Mensagens(), (QStringList{Pergunta("2.3.0"), kFalhaDownload}));
        EXPECT_TRUE(frm.isVisible()) << "the about window stays open";
    }
}

TEST_F(Sobre, ServerErrorsReadAsNoConnection) {
    m_servidor.Rota("/update.php", Resposta{.derrubar = true});
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    m_servidor.Rota("/update.php", Resposta{404, "!*!x!*!2.3.0!*!a!*!"});
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), (QStringList{kSemConexao, kSemConexao}));
}

TEST_F(Sobre, WaitShowsTheHourglassAndDisablesOk) {
    m_servidor.Rota("/update.php", Resposta{.corpo = "!*!x!*!2.2.0!*!a!*!", .pedaco = 5, .intervaloMs = 100});
    FrmSobre frm;
    frm.show();
    QPushButton* ok = Controle<QPushButton>(frm, "Command1");
    bool ampulheta = false, okDesligado = false, linksVivos = false;
    QTimer::singleShot(50, &frm, [&] {
        ampulheta = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        okDesligado = !ok->isEnabled();
        linksVivos = frm.findChild<QLabel*>("Label9")->isEnabled();
    });
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_TRUE(ampulheta);
    EXPECT_TRUE(okDesligado);
    EXPECT_TRUE(linksVivos);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Mensagens(), QStringList{kUltima});
}

TEST_F(Sobre, SecondClickWhileWaitingIsIgnored) {
    m_servidor.Rota("/update.php", Resposta{.corpo = "!*!x!*!2.2.0!*!a!*!", .pedaco = 5, .intervaloMs = 100});
    FrmSobre frm;
    frm.show();
    QLabel* atualizar = Controle<QLabel>(frm, "Label10");
    QTimer::singleShot(50, &frm, [&] { Clicar(atualizar); });
    Clicar(atualizar);
    plat::DoEvents();
    EXPECT_EQ(m_servidor.Contar("/update.php"), 1);
    EXPECT_EQ(Mensagens(), QStringList{kUltima});
}

TEST_F(Sobre, ClosingTheWindowDropsThePendingCheck) {
    m_servidor.Rota("/update.php", Resposta{.travar = true});
    FrmSobre frm;
    frm.show();
    QTimer::singleShot(100, &frm, [&] { frm.close(); });
    QElapsedTimer t;
    t.start();
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Sobre, TimeOutThenLaterChecksOnTheSameWindowFailToo) {
    // The clock runs ten times faster: the 8 s wait takes 0.8 s.
    DL::SetRelogio([] { return plat::Clock() * 10.0; });
    m_servidor.Rota("/update.php", Resposta{.travar = true});
    FrmSobre frm;
    frm.show();
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_TRUE(frm.DL1()->ExpirouTempo());
    Responder("!*!x!*!2.3.0!*!a!*!");
    Clicar(Controle<QLabel>(frm, "Label10"));
    EXPECT_EQ(Mensagens(), (QStringList{kSemConexao, kSemConexao}));
    EXPECT_EQ(m_servidor.Contar("/update.php"), 2);

    // A new window comes with a new downloader.
    plat::ClearShownBoxes();
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre outra;
    outra.show();
    Clicar(Controle<QLabel>(outra, "Label10"));
    EXPECT_EQ(Mensagens(), QStringList{Pergunta("2.3.0")});
}

// Random answer lines through the window: always exactly one message of the
// expected kinds, never a crash or a hang.
TEST_F(Sobre, RandomAnswersGiveOneMessageEach) {
    std::mt19937 rng(20240613);
    const QByteArray pecas[] = {"!*!", "!*", ".", "2", "3", "10", "0", "x", " ", "\r", "\n", "\r\n", "Link", "\xc3\xa9", "e9"};
    AoPerguntar(plat::MsgAnswer::No);
    FrmSobre frm;
    frm.show();
    for (int i = 0; i < 200; ++i) {
        QByteArray corpo;
        for (int n = std::uniform_int_distribution<int>(0, 25)(rng); n > 0; --n)
            corpo += pecas[std::uniform_int_distribution<int>(0, std::size(pecas) - 1)(rng)];
        Responder(corpo);
        plat::ClearShownBoxes();
        Clicar(Controle<QLabel>(frm, "Label10"));
        ASSERT_EQ(Mensagens().size(), 1) << corpo.toStdString();
        const QString m = Mensagens().first();
        EXPECT_TRUE(m == kSemConexao || m == kUltima || m.startsWith(QStringLiteral("!*!Link")) ||
                    m.startsWith(QStringLiteral("Você está utilizando a versão 2.2\r\n\r\nDeseja atualizar para a versão ")))
            << m.toStdString();
    }
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("(intocado)"));
}

TEST_F(Sobre, PublicMembers) {
    Responder("!*!x!*!2.3.0!*!a!*!");
    FrmSobre frm;
    EXPECT_EQ(frm.GetUpdate(), QStringLiteral("!*!Link!*!x!*!2.3.0!*!a!*!\r\n"));
    EXPECT_TRUE(FrmSobre::MaiorVersion("2.2.0", "2.3.0"));
    EXPECT_FALSE(FrmSobre::MaiorVersion("2.2.0", "2.2.0"));
}

}  // namespace
}  // namespace zembo
