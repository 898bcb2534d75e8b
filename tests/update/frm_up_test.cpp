// The update window's failures, its looks and its one download. The success
// path ends the process, so it runs in a child process (see below).
#include "common/shown_boxes.h"
#include "ambiente_servidor.h"
#include "cliques.h"
#include "filho.h"
#include "nomes.h"
#include "relogio_falso.h"
#include "servidor_local.h"
#include "sincronia.h"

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

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include <sys/stat.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteUpdate;
using teste::Gerado;
using teste::kSemFim;
using teste::Resposta;
using teste::ServidorLocal;

using teste::kFalhaDownload;

QByteArray Corpo(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>('0' + i % 10);
    return b;
}

class Update : public teste::AmbienteComServidor {
protected:
    QString Instalador() const { return Pasta("Documentos") + QStringLiteral("/ZemboVelmor.exe"); }
    QStringList Documentos() const {
        return QDir(Pasta("Documentos")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // Shows the window as the about window does; returns when it has closed.
    static void Mostrar(FrmUp& frm) { frm.exec(); }

    bool ConexoesFechadas() const { return m_servidor.TodasFechadas(); }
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
    // A close button, so a download can be given up; nothing else.
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(frm.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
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
        zembo::testing::ClearShownBoxes();
        LinkAtualizacao() = endereco;
        FrmUp frm;
        Mostrar(frm);
        EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload}) << endereco.toStdString();
        // Refused before any transfer, not after its time-out.
        EXPECT_FALSE(frm.DL1()->ExpirouTempo()) << endereco.toStdString();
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
    m_servidor.Rota("/inst.exe", Resposta{.corpo = Corpo(1000), .travarApos = 400});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    // After the last piece the clock runs on 29.5 s, then, once the wait has
    // looked at it, 1 s more.
    QObject::connect(frm.DL1(), &DL::Progress, &frm, [&](qint64 lidos, qint64, const QString&) {
        inicio = plat::Clock();
        if (lidos < 400) return;
        QTimer::singleShot(0, &frm, [&frm] {
            teste::AvancarRelogio(29.5);
            QTimer::singleShot(0, &frm, [] { teste::AvancarRelogio(1.0); });
        });
    });
    int abertosNaMensagem = -1;
    plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
        fim = plat::Clock();
        abertosNaMensagem = AbertosEm(Pasta("Documentos"));
        return plat::MsgAnswer::Ok;
    });
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_GE(fim - inicio, 30.0);
    EXPECT_LT(fim - inicio, 60.0);
    EXPECT_EQ(frm.ProgressBarXP1()->property("Value").toInt(), 40);
    // The time-out ended the transfer itself: nothing of it held or left.
    EXPECT_EQ(abertosNaMensagem, 0) << "what had arrived was still held";
    EXPECT_TRUE(ConexoesFechadas()) << "the connection stayed open";
    EXPECT_TRUE(Documentos().isEmpty());
}

// The bar shows each percentage as the download reaches it. The bar only
// changes when a notice changes the percentage, so its value at each notice
// and at the end are every value it took.
TEST_F(Update, BarFollowsTheDownloadAndComingBackStartsNoSecondOne) {
    // Half the installer arrives piece by piece, then the server hangs up.
    Resposta r{.corpo = Corpo(1000), .tamanhoAnunciado = 2000, .pedaco = 100, .aoSoltar = true};
    m_servidor.Rota("/inst.exe", r);
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    QList<int> valores;
    const auto anotar = [&] {
        const int v = frm.ProgressBarXP1()->property("Value").toInt();
        if (valores.isEmpty() || valores.last() != v) valores << v;
    };
    int avisos = 0;
    QObject::connect(frm.DL1(), &DL::Progress, &frm, [&] {
        anotar();
        // Coming back to the window does not start a second download.
        if (++avisos == 3) {
            frm.activateWindow();
            QEvent ativa(QEvent::ActivationChange);
            QApplication::sendEvent(&frm, &ativa);
        }
        // The next piece once the wait has had its turn.
        QTimer::singleShot(0, &frm, [this] { m_servidor.Soltar(); });
    });
    Mostrar(frm);
    anotar();
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), 1);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_EQ(avisos, 10);
    EXPECT_EQ(valores, (QList<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
}

// Closing the window, by its close button or with Esc, stops a download that
// would never end: the transfer is dropped, what has arrived is removed, the
// installer of an earlier update stays as it was, and no message follows.
struct CasoFechar {
    const char* nome;
    std::function<void(FrmUp&)> fechar;
};

class FecharDurante : public Update, public ::testing::WithParamInterface<CasoFechar> {};

TEST_P(FecharDurante, StopsTheDownloadAndLeavesNothing) {
    Escrever(Instalador(), "instalador antigo");
    m_servidor.Rota("/inst.exe", Resposta{.enviarTamanho = false, .pedaco = 1000, .intervaloMs = 20, .gerar = kSemFim});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    int avisos = 0;
    bool parteNaPasta = false;
    QObject::connect(frm.DL1(), &DL::Progress, &frm, [&](qint64, qint64, const QString&) {
        parteNaPasta = AbertosEm(Pasta("Documentos")) == 1;
        if (++avisos == 3) QTimer::singleShot(0, &frm, [&] { GetParam().fechar(frm); });
    });
    Mostrar(frm);
    EXPECT_TRUE(parteNaPasta) << "the download had begun, into a file of its own";
    EXPECT_EQ(AbertosEm(Pasta("Documentos")), 0) << "what had arrived is still held";
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.DL1()->Estado(), DL::kCancelado);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Documentos(), QStringList{"ZemboVelmor.exe"});
    EXPECT_EQ(Ler(Instalador()), QByteArray("instalador antigo"));
    EXPECT_TRUE(ConexoesFechadas()) << "the transfer goes on";
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modos, FecharDurante,
                         ::testing::Values(CasoFechar{"CloseButton", [](FrmUp& frm) { frm.close(); }},
                                           CasoFechar{"EscapeKey", [](FrmUp& frm) { teste::Tecla(&frm, Qt::Key_Escape); }}),
                         teste::PeloNome());

// Clicks and keys may come at any moment of the download. Seeded random
// events fired from inside its notices; after every one: one request at
// most, nothing but whole installers at the installer's path, one message at
// most and none after a close.
TEST_F(Update, RandomEventsDuringTheDownload) {
    Escrever(Instalador(), "instalador antigo");
    // 30 pieces of an announced 40: it would end as failed.
    m_servidor.Rota("/inst.exe", Resposta{.tamanhoAnunciado = 40000, .pedaco = 1000, .intervaloMs = 5, .gerar = 30000});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    for (unsigned semente = 1; semente <= 16; ++semente) {
        SCOPED_TRACE(::testing::Message() << "seed " << semente);
        zembo::testing::ClearShownBoxes();
        const int pedidosAntes = m_servidor.Contar("/inst.exe");
        std::mt19937 rng(semente);
        FrmUp frm;
        bool fechada = false;
        auto invariantes = [&] {
            ASSERT_LE(m_servidor.Contar("/inst.exe") - pedidosAntes, 1);
            ASSERT_EQ(Ler(Instalador()), QByteArray("instalador antigo"));
            ASSERT_LE(Mensagens().size(), 1);
            if (fechada) {
                ASSERT_TRUE(Mensagens().isEmpty());
            }
        };
        QObject::connect(frm.DL1(), &DL::Progress, &frm, [&](qint64, qint64, const QString&) {
            switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
                case 0: {
                    QEvent ativa(QEvent::ActivationChange);
                    QApplication::sendEvent(&frm, &ativa);
                    break;
                }
                case 1: frm.activateWindow(); break;
                case 2:
                    fechada = true;
                    frm.close();
                    break;
                case 3:
                    fechada = true;
                    teste::Tecla(&frm, Qt::Key_Escape);
                    break;
                default: break;
            }
            invariantes();
        });
        Mostrar(frm);
        invariantes();
        EXPECT_EQ(Mensagens(), fechada ? QStringList() : QStringList{kFalhaDownload});
        EXPECT_EQ(Documentos(), QStringList{"ZemboVelmor.exe"});
        EXPECT_TRUE(ConexoesFechadas());
    }
}

// A transfer that fails in any way leaves nothing of itself, and the
// installer of an earlier update as it was.
struct CasoCorte {
    const char* nome;
    Resposta resposta;
    bool nadaLido = false;  // given up on its headers alone
};

class Corte : public Update, public ::testing::WithParamInterface<CasoCorte> {};

TEST_P(Corte, FailsAndLeavesTheOldInstallerAlone) {
    Escrever(Instalador(), "instalador antigo");
    m_servidor.Rota("/inst.exe", GetParam().resposta);
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    // The bound is a setting of the window's downloader: endless answers are
    // tried against a small one, announced sizes against the one it comes with.
    if (GetParam().resposta.gerar == kSemFim && GetParam().resposta.tamanhoAnunciado < 0) frm.DL1()->SetTamanhoMaximo(1 << 20);
    int avisos = 0;
    QObject::connect(frm.DL1(), &DL::Progress, [&] { ++avisos; });
    teste::PararAlemDe(*frm.DL1(), 64 << 20, [&frm] { frm.reject(); });
    Mostrar(frm);
    if (GetParam().nadaLido) {
        EXPECT_EQ(avisos, 0);
    }
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_FALSE(frm.DL1()->ExpirouTempo()) << "it ended by itself";
    EXPECT_EQ(Documentos(), QStringList{"ZemboVelmor.exe"});
    EXPECT_EQ(Ler(Instalador()), QByteArray("instalador antigo"));
    EXPECT_LT(m_servidor.Enviados("/inst.exe"), 64 << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Corte,
    ::testing::Values(CasoCorte{"SizeStatedThenCut", Resposta{.tamanhoAnunciado = 200000, .gerar = 100000}},
                      CasoCorte{"ResetWithoutSize", Resposta{.enviarTamanho = false, .gerar = 200000, .resetarApos = 100000}},
                      CasoCorte{"EndsWithTheConnectionWithoutSize", Resposta{.enviarTamanho = false, .gerar = 200000}},
                      CasoCorte{"AnnouncedPastTheDefaultBound", Resposta{.tamanhoAnunciado = (512LL << 20) + 1, .gerar = 8 << 20}, true},
                      CasoCorte{"EndlessPastTheBound", Resposta{.enviarTamanho = false, .gerar = kSemFim}},
                      CasoCorte{"Malformed", Resposta{.bruto = "HTTP/1.1 abc\r\n\x01\x02\r\n\r\n" + Gerado(0, 1000)}},
                      CasoCorte{"NoContent", Resposta{.status = 204}, true}),
    teste::PeloNome());

// No file can be made in the documents folder (it names a plain file here):
// the window says so at once, asks the server nothing, and the next try,
// once the folder is sound, starts afresh.
TEST_F(Update, FolderWithoutRoomForTheFileFailsAtOnceAndTheNextTryStartsAfresh) {
    const QString shellFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    Escrever(Pasta("arquivo"), "x");
    GravaValorReg(plat::reg::Root::CurrentUser, shellFolders, QStringLiteral("Personal"), Pasta("arquivo"));
    m_servidor.Rota("/inst.exe", Resposta{404, "nao"});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    {
        FrmUp frm;
        Mostrar(frm);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi possível criar um arquivo na pasta ") + Pasta("arquivo")});
        EXPECT_FALSE(frm.DL1()->ExpirouTempo());
        EXPECT_FALSE(frm.isVisible());
    }
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), 0);

    zembo::testing::ClearShownBoxes();
    GravaValorReg(plat::reg::Root::CurrentUser, shellFolders, QStringLiteral("Personal"), Pasta("Documentos"));
    FrmUp frm;
    Mostrar(frm);
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), 1);
}

// The installer's data reach the disk before the rename puts it in place,
// and the rename itself afterwards, so a power cut never leaves a short
// installer at its path.
TEST_F(Update, InstallerReachesTheDiskBeforeItTakesItsPlace) {
    Escrever(Instalador(), "instalador antigo");
    m_servidor.Rota("/inst.exe", Resposta{200, Corpo(300000)});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    struct stat pasta {};
    ASSERT_EQ(::stat(QFile::encodeName(Pasta("Documentos")).constData(), &pasta), 0);
    teste::ObservarSincronias(Instalador());
    FrmUp frm;
    struct stat novo {};
    std::vector<teste::Sincronia> vistas;
    QObject::connect(frm.DL1(), &DL::Completed, [&](qint64, const QString&) {
        // The moment the installer stands in place, before it could be started.
        ASSERT_EQ(::stat(QFile::encodeName(Instalador()).constData(), &novo), 0);
        vistas = teste::Sincronias();
        QFile::remove(Instalador());  // so the window reports instead of ending the process
    });
    Mostrar(frm);
    teste::ObservarSincronias(QString());
    ASSERT_NE(novo.st_ino, 0u) << "the download completed";
    const bool dadosAntes = std::any_of(vistas.begin(), vistas.end(), [&](const teste::Sincronia& s) {
        return !s.pasta && s.dispositivo == novo.st_dev && s.inode == novo.st_ino && s.noCaminho != novo.st_ino;
    });
    const bool pastaDepois = std::any_of(vistas.begin(), vistas.end(), [&](const teste::Sincronia& s) {
        return s.pasta && s.dispositivo == pasta.st_dev && s.inode == pasta.st_ino && s.noCaminho == novo.st_ino;
    });
    EXPECT_TRUE(dadosAntes) << "the data were not synced before the rename";
    EXPECT_TRUE(pastaDepois) << "the folder was not synced after the rename";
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

// The whole update runs in a child process (it ends the process): the
// about window offers 2.3.0, the user says yes, the installer is fetched,
// the program announces its end, starts the installer and ends.
class AtualizacaoCompleta : public Update {
protected:
    // The installer: a script that leaves a mark when it runs, larger than
    // any answer of the update query may be.
    QByteArray Script() const {
        QByteArray script = "#!/bin/sh\necho iniciado > '" + Marcador().toUtf8() + "'\n#";
        return script + QByteArray(200000 - script.size() - 1, 'x') + "\n";
    }
    QString Marcador() const { return Pasta("iniciado"); }

    void Oferecer() {
        m_servidor.Rota("/update.php",
                        Resposta{200, "!*!Zembo!*!2.3.0!*!" + m_servidor.Url("/baixar/zv.exe").toUtf8() + "!*!\r\n"});
    }

    // Waits for the mark of a program started by the child (a guard against a
    // hang, not a time bound).
    static bool Iniciado(const QString& marcador) {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(marcador) && t.elapsed() < 10000) QThread::msleep(10);
        return QFile::exists(marcador);
    }
    bool InstaladorIniciado() const { return Iniciado(Marcador()); }

    static inline const QString kPerguntaFilho =
        QStringLiteral("MSG:Você está utilizando a versão 2.2||Deseja atualizar para a versão 2.3.0 agora?");
    static inline const QString kFimFilho = QStringLiteral("MSG:O Zembo Velmor será fechado para que a atualização seja feita");
};

// The installer replaces the old one after a first try that was cut short,
// the bar moves, and the program ends with code 1.
TEST_F(AtualizacaoCompleta, StartsTheInstallerAndEndsWithCodeOne) {
    const QByteArray script = Script();
    Escrever(Instalador(), "instalador antigo");
    Oferecer();
    // The first try is cut short halfway; the second gets the whole
    // installer. A piece goes each time the child has shown its bar.
    m_servidor.Rotas("/baixar/zv.exe",
                     {Resposta{.corpo = script.left(100000), .tamanhoAnunciado = script.size(), .pedaco = 20000, .aoSoltar = true},
                      Resposta{.corpo = script, .pedaco = 20000, .aoSoltar = true}});

    const teste::Filho filho = teste::RodarFilho({{"MARCADOR_INSTALADOR", Marcador()}, {"TENTATIVAS", "2"}},
                                                 [this](const QString& linha, QProcess&) {
                                                     if (linha.startsWith("VALOR:")) m_servidor.Soltar();
                                                 });
    EXPECT_EQ(filho.codigo, 1) << filho.saida.toStdString();
    EXPECT_EQ(filho.linhas.filter("MSG:"),
              (QStringList{kPerguntaFilho, QStringLiteral("MSG:Não foi possivel fazer o download da atualização"),
                           kPerguntaFilho, kFimFilho}));
    // Each try asked for the installer; on a busy machine the network layer may
    // send a request once more on a kept-alive connection the server had closed.
    EXPECT_GE(m_servidor.Contar("/baixar/zv.exe"), 2);
    EXPECT_TRUE(filho.linhas.contains(QStringLiteral("INSTALADOR_ANTES_DA_MENSAGEM:nao"))) << filho.saida.toStdString();
    // Each try's bar went through the tenths it reached, from 0.
    EXPECT_EQ(filho.linhas.filter("VALOR:"),
              QStringList({"VALOR:0", "VALOR:10", "VALOR:20", "VALOR:30", "VALOR:40", "VALOR:0", "VALOR:10", "VALOR:20",
                           "VALOR:30", "VALOR:40", "VALOR:50", "VALOR:60", "VALOR:70", "VALOR:80", "VALOR:90"}))
        << filho.saida.toStdString();
    EXPECT_FALSE(filho.linhas.contains(QStringLiteral("FIM")));

    EXPECT_EQ(Ler(Instalador()), script);
    EXPECT_TRUE(QFile::permissions(Instalador()) & QFileDevice::ExeOwner);
    EXPECT_EQ(Documentos(), QStringList{"ZemboVelmor.exe"});
    EXPECT_TRUE(InstaladorIniciado());
}

// A new account: no "TEMP", no cache folder, no documents folder, no
// settings. The update is offered, downloaded into the home folder and
// started; the cache folder it needed is there now, for the user alone and
// empty.
TEST_F(AtualizacaoCompleta, WorksOnANewAccount) {
    const QByteArray script = Script();
    Criar("casa");
    Definir("HOME", Pasta("casa"));
    for (const char* nome : {"TEMP", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_DATA_HOME"}) Remover(nome);
    Oferecer();
    m_servidor.Rota("/baixar/zv.exe", Resposta{200, script});

    const teste::Filho filho = teste::RodarFilho({{"MARCADOR_INSTALADOR", Marcador()}});
    EXPECT_EQ(filho.codigo, 1) << filho.saida.toStdString();
    EXPECT_EQ(filho.linhas.filter("MSG:"), (QStringList{kPerguntaFilho, kFimFilho})) << filho.saida.toStdString();
    EXPECT_EQ(Ler(Pasta("casa/ZemboVelmor.exe")), script);
    EXPECT_TRUE(InstaladorIniciado());
    struct stat cache {};
    ASSERT_EQ(::stat(QFile::encodeName(Pasta("casa/.cache")).constData(), &cache), 0);
    EXPECT_TRUE(S_ISDIR(cache.st_mode));
    EXPECT_EQ(cache.st_mode & 07777, 0700u);
    EXPECT_TRUE(Arquivos("casa/.cache").isEmpty()) << Arquivos("casa/.cache").join(", ").toStdString();
}

}  // namespace
}  // namespace zembo
