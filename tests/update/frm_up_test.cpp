// The update window's failures, its looks and its one download. The success
// path ends the process, so it runs in a child process (see below).
#include "ambiente.h"
#include "cliques.h"
#include "servidor_local.h"

#include "controls/progress_bar/progress_bar_xp.h"
#include "game/support/registro.h"
#include "platform/timing.h"
#include "update/dl.h"
#include "update/frm_up.h"
#include "update/utilitarios.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace zembo {
namespace {

using teste::AmbienteUpdate;
using teste::Resposta;
using teste::ServidorLocal;

const QString kFalhaDownload = QStringLiteral("Não foi possivel fazer o download da atualização");

QByteArray Corpo(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>('0' + i % 10);
    return b;
}

class Update : public AmbienteUpdate {
protected:
    void SetUp() override {
        AmbienteUpdate::SetUp();
        Definir("ZEMBO_UPDATE_SERVER", m_servidor.Base());
    }
    void TearDown() override {
        LinkAtualizacao().clear();
        AmbienteUpdate::TearDown();
    }

    QString Instalador() const { return Pasta("Documentos") + QStringLiteral("/ZemboVelmor.exe"); }
    QStringList Documentos() const {
        return QDir(Pasta("Documentos")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // Shows the window as the about window does; returns when it has closed.
    void Mostrar(FrmUp& frm) {
        QElapsedTimer t;
        t.start();
        frm.exec();
        m_duracaoMs = t.elapsed();
    }

    ServidorLocal m_servidor;
    qint64 m_duracaoMs = 0;
};

TEST_F(Update, LoadFillsTheWindow) {
    FrmUp frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral(" Zarnip Update"));
    EXPECT_EQ(frm.size(), QSize(307, 77));
    EXPECT_EQ(frm.findChild<QLabel*>("Label1")->text(), QStringLiteral("Zarnip - Update do Zembo Velmor"));
    EXPECT_TRUE(frm.findChild<QLabel*>("Label1")->font().bold());
    EXPECT_EQ(frm.findChild<QLabel*>("Label2")->text(), QStringLiteral("Fazendo o download da versão mais recente..."));
    ASSERT_NE(frm.ProgressBarXP1(), nullptr);
    EXPECT_EQ(frm.ProgressBarXP1()->geometry(), QRect(9, 53, 290, 13));
    EXPECT_EQ(frm.ProgressBarXP1()->property("Value").toInt(), 0);
    EXPECT_FALSE(frm.DL1()->isVisibleTo(&frm));
    EXPECT_FALSE(frm.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Update, InstallerGoesToTheDocumentsFolder) {
    EXPECT_EQ(FrmUp::CaminhoInstalador(), Instalador());
    GravaValorReg(plat::reg::Root::CurrentUser,
                  QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                  QStringLiteral("Personal"), Pasta("sumiu"));
    EXPECT_EQ(FrmUp::CaminhoInstalador(), QDir::homePath() + QStringLiteral("/ZemboVelmor.exe"));
}

TEST_F(Update, FailedDownloadReportsAndCloses) {
    m_servidor.Rota("/inst.exe", Resposta{404, "nao"});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(Documentos().isEmpty());
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), 1);
}

TEST_F(Update, InstallerFromAnotherPlaceCountsAsFailedAtOnce) {
    // Another host, another port, plain HTTP away from this machine, nothing.
    ServidorLocal outro;
    outro.Rota("/inst.exe", Resposta{200, "x"});
    const QString enderecos[] = {
        QStringLiteral("http://localhost:%1/inst.exe").arg(m_servidor.Porta()),
        outro.Url("/inst.exe"),
        QStringLiteral("http://zarnip.example.com/inst.exe"),
        QString(),
    };
    for (const QString& endereco : enderecos) {
        plat::ClearShownBoxes();
        LinkAtualizacao() = endereco;
        FrmUp frm;
        Mostrar(frm);
        EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload}) << endereco.toStdString();
        EXPECT_LT(m_duracaoMs, 5000);
    }
    EXPECT_TRUE(outro.Pedidos().isEmpty());
    EXPECT_TRUE(m_servidor.Pedidos().isEmpty());
    EXPECT_TRUE(Documentos().isEmpty());
}

TEST_F(Update, MakersHostOverHttpsIsAccepted) {
    // The real server's address, with its certificate checked: only a test
    // server with no trusted certificate here, so the download fails, but
    // only after the request was made.
    ServidorLocal seguro(true);
    seguro.Rota("/inst.exe", Resposta{200, "x"});
    Definir("ZEMBO_UPDATE_SERVER", seguro.Base());
    LinkAtualizacao() = seguro.Url("/inst.exe");
    FrmUp frm;
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_TRUE(Documentos().isEmpty());
}

TEST_F(Update, StalledDownloadGivesUpAfterThirtySecondsWithoutProgress) {
    double inicio = 0.0, fim = 0.0;
    DL::SetRelogio([] { return plat::Clock() * 20.0; });
    m_servidor.Rota("/inst.exe", Resposta{.corpo = Corpo(1000), .travarApos = 400});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    QObject::connect(frm.DL1(), &DL::Progress, [&](qint64, qint64, const QString&) { inicio = plat::Clock() * 20.0; });
    plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
        fim = plat::Clock() * 20.0;
        return plat::MsgAnswer::Ok;
    });
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_GE(fim - inicio, 30.0);
    EXPECT_LT(fim - inicio, 60.0);
    EXPECT_EQ(frm.ProgressBarXP1()->property("Value").toInt(), 40);
    EXPECT_TRUE(Documentos().isEmpty());
}

TEST_F(Update, BarFollowsTheDownloadAndTheWindowCannotBeClosed) {
    // Half the installer arrives slowly, then the server hangs up.
    Resposta r{.corpo = Corpo(1000), .tamanhoAnunciado = 2000, .pedaco = 100, .intervaloMs = 60};
    m_servidor.Rota("/inst.exe", r);
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    QList<int> valores;
    bool continuouAberta = true;
    QTimer amostra;
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        const int v = frm.ProgressBarXP1()->property("Value").toInt();
        if (valores.isEmpty() || valores.last() != v) valores << v;
    });
    amostra.start(10);
    QTimer::singleShot(200, &frm, [&] {
        frm.close();
        teste::Tecla(&frm, Qt::Key_Escape);
        frm.reject();
        continuouAberta = frm.isVisible();
        // Coming back to the window does not start a second download.
        frm.activateWindow();
        QEvent ativa(QEvent::ActivationChange);
        QApplication::sendEvent(&frm, &ativa);
    });
    Mostrar(frm);
    EXPECT_TRUE(continuouAberta);
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), 1);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    ASSERT_GE(valores.size(), 4) << "the bar moved in steps";
    EXPECT_EQ(valores.last(), 50);
    EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end()));
}

TEST_F(Update, DownloadWithoutSizeCountsAsFailed) {
    m_servidor.Rota("/inst.exe", Resposta{.corpo = Corpo(100), .enviarTamanho = false});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
}

TEST_F(Update, InstallerGoneAfterTheDownloadIsReported) {
    m_servidor.Rota("/inst.exe", Resposta{200, Corpo(100)});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    // Something takes the file away as soon as it is in place.
    QObject::connect(frm.DL1(), &DL::Completed, [&](qint64, const QString&) { QFile::remove(Instalador()); });
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi possivel localizar o arquivo de instalação\r\r"
                                                      "Tente novamente mais tarde ou faça o download no site ") +
                                       m_servidor.Base()});
    EXPECT_FALSE(frm.isVisible());
}

// The whole update in a child process: the about window offers 2.3.0, the
// user says yes, the installer replaces the old one, the bar moves, the
// program announces its end, starts the installer and ends with code 1.
TEST_F(Update, SuccessfulUpdateStartsTheInstallerAndEndsWithCodeOne) {
    const QString marcador = Pasta("iniciado");
    QByteArray script = "#!/bin/sh\necho iniciado > '" + marcador.toUtf8() + "'\n#";
    script += QByteArray(20000 - script.size() - 1, 'x') + "\n";
    Escrever(Instalador(), "instalador antigo");
    m_servidor.Rota("/update.php", Resposta{200, "!*!Zembo!*!2.3.0!*!" + m_servidor.Url("/baixar/zv.exe").toUtf8() + "!*!\r\n"});
    m_servidor.Rota("/baixar/zv.exe", Resposta{.corpo = script, .pedaco = 2000, .intervaloMs = 40});

    QProcess filho;
    filho.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/update_atualizar"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("MARCADOR_INSTALADOR", marcador);
    filho.setProcessEnvironment(env);
    filho.start();
    ASSERT_TRUE(filho.waitForFinished(60000));
    const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(filho.exitCode(), 1) << saida.toStdString();

    const QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.filter("MSG:"),
              (QStringList{QStringLiteral("MSG:Você está utilizando a versão 2.2||Deseja atualizar para a versão 2.3.0 agora?"),
                           QStringLiteral("MSG:O Zembo Velmor será fechado para que a atualização seja feita")}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("INSTALADOR_ANTES_DA_MENSAGEM:nao"))) << saida.toStdString();
    EXPECT_GE(linhas.filter("VALOR:").size(), 4) << saida.toStdString();
    EXPECT_FALSE(linhas.contains(QStringLiteral("FIM")));

    EXPECT_EQ(Ler(Instalador()), script);
    EXPECT_TRUE(QFile::permissions(Instalador()) & QFileDevice::ExeOwner);
    EXPECT_EQ(Documentos(), QStringList{"ZemboVelmor.exe"});
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(marcador) && t.elapsed() < 10000) plat::Sleep(20);
    EXPECT_TRUE(QFile::exists(marcador)) << "the installer was started";
}

}  // namespace
}  // namespace zembo
