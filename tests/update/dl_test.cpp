// The downloader control against a local HTTP server.
#include "ambiente.h"
#include "nomes.h"
#include "relogio_falso.h"
#include "servidor_local.h"

#include "platform/new_file.h"
#include "platform/private_folder.h"
#include "platform/timing.h"
#include "update/dl.h"
#include "update/download_assincrono.h"
#include "update/limites.h"
#include "update/utilitarios.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteUpdate;
using teste::Gerado;
using teste::kSemFim;
using teste::Resposta;
using teste::ServidorLocal;

// The memory the process holds right now, in bytes.
qint64 MemoriaResidente() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// A progress object that records every value the downloader sets, as it
// sets it (a repeat of the last one left out).
class BarraGravada : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
public:
    int Value() const { return valores.isEmpty() ? 0 : valores.last(); }
    void SetValue(int v) {
        if (valores.isEmpty() || valores.last() != v) valores << v;
    }
    QList<int> valores;
};

// From the window's event loop, as soon as it turns: the clock moves on.
void AvancarEmSeguida(QObject* contexto, double segundos) {
    QTimer::singleShot(0, contexto, [segundos] { teste::AvancarRelogio(segundos); });
}

class Downloader : public AmbienteUpdate {
protected:
    QString Destino() const { return Pasta("Documentos") + QStringLiteral("/ZemboVelmor.exe"); }

    static QByteArray Corpo(int n) {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i) b[i] = static_cast<char>('a' + i % 26);
        return b;
    }

    ServidorLocal m_servidor;
};

TEST_F(Downloader, GetConteudoReturnsTheLastLineAndLeavesNoFile) {
    m_servidor.Rota("/update.php", Resposta{200, "primeira\r\n!*!x!*!2.3.0!*!y!*!\r\n"});
    DL dl;
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/update.php?prog=Zembo%20Velmor")),
              QStringLiteral("!*!x!*!2.3.0!*!y!*!\r\n"));
    EXPECT_EQ(dl.Estado(), DL::kConcluido);
    EXPECT_FALSE(dl.ExpirouTempo());
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
    EXPECT_EQ(m_servidor.Pedidos(), QStringList{"/update.php?prog=Zembo%20Velmor"});
}

TEST_F(Downloader, EveryRequestGoesToTheServerAgain) {
    m_servidor.Rota("/a", Resposta{200, "um"});
    DL dl;
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/a")), QStringLiteral("um\r\n"));
    m_servidor.Rota("/a", Resposta{200, "dois"});
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/a")), QStringLiteral("dois\r\n"));
    EXPECT_EQ(m_servidor.Contar("/a"), 2);
}

TEST_F(Downloader, GetConteudoOfAFailedRequestIsEmpty) {
    m_servidor.Rota("/quebrado", Resposta{.derrubar = true});
    m_servidor.Rota("/erro", Resposta{500, "!*!x!*!9.9.9!*!y"});
    DL dl;
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/quebrado")), QString());
    EXPECT_EQ(dl.Estado(), DL::kFalhou);
    // An error page is no answer, whatever it holds.
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/erro")), QString());
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/nada")), QString());
    EXPECT_FALSE(dl.ExpirouTempo());
    EXPECT_TRUE(Arquivos("tmp").isEmpty());
}

TEST_F(Downloader, GetConteudoIsNotAffectedByAMissingSize) {
    m_servidor.Rota("/sem", Resposta{.corpo = "linha\r\n", .enviarTamanho = false});
    DL dl;
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/sem")), QStringLiteral("linha\r\n"));
}

TEST_F(Downloader, TimeOutThenEveryLaterRequestTimesOutToo) {
    // Headers, then nothing, the connection left open.
    m_servidor.Rota("/parado", Resposta{.corpo = "!*!x!*!2.3.0!*!y", .travarApos = 0});
    m_servidor.Rota("/ok", Resposta{200, "!*!x!*!2.3.0!*!y"});
    DL dl;
    // Once the server has the request, the clock runs past the time-out.
    auto escuta = m_servidor.AoPedir([](const QString&) { teste::AvancarRelogio(1.5); });
    double antes = plat::Clock();
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/parado"), QStringLiteral("Id"), 1), QString());
    EXPECT_GE(plat::Clock() - antes, 1.0) << "ended before its time-out";
    EXPECT_TRUE(dl.ExpirouTempo());
    // The time-out ends the transfer itself: nothing of it is held or left.
    EXPECT_EQ(AbertosEm(Pasta("tmp")), 0);
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
    EXPECT_TRUE(m_servidor.TodasFechadas());
    escuta.reset();

    // The server answers now, but the control no longer listens: the answer
    // reaches it whole, and only then does the clock run out.
    QObject::connect(dl.findChild<DownloadAssincrono*>(), &DownloadAssincrono::Concluido, &dl,
                     [&dl] { AvancarEmSeguida(&dl, 1.5); });
    antes = plat::Clock();
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/ok"), QStringLiteral("Id"), 1), QString());
    EXPECT_GE(plat::Clock() - antes, 1.0) << "ended before its time-out";
    EXPECT_EQ(m_servidor.Contar("/ok"), 1);
    EXPECT_EQ(AbertosEm(Pasta("tmp")), 0);
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
}

// The answer's file is read no further than the answer's bound: a longer
// one is no answer, and it is gone afterwards all the same.
TEST_F(Downloader, LerArquivoReadsNoFurtherThanTheAnswersBound) {
    const QString caminho = Pasta("tmp") + "/resposta.dat";
    const QByteArray fim = "\r\n!*!x!*!2.3.0!*!y";
    Escrever(caminho, QByteArray(limites::kRespostaConsulta - fim.size(), 'x') + fim);
    EXPECT_EQ(DL::LerArquivo(caminho), QStringLiteral("!*!x!*!2.3.0!*!y\r\n"));
    EXPECT_FALSE(QFile::exists(caminho));
    Escrever(caminho, QByteArray(limites::kRespostaConsulta + 1 - fim.size(), 'x') + fim);
    EXPECT_EQ(DL::LerArquivo(caminho), QString());
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST_F(Downloader, SlowButSteadyDownloadNeverTimesOut) {
    // 8 pieces with 0.9 s of the downloader's clock between two of them:
    // over 6 s in all, with a time-out of 1 s.
    m_servidor.Rota("/lento", Resposta{.corpo = Corpo(800), .pedaco = 100, .aoSoltar = true});
    DL dl;
    QObject barra;
    int avisos = 0;
    QObject::connect(&dl, &DL::Progress, &dl, [&] {
        ++avisos;
        QTimer::singleShot(0, &dl, [this] {
            teste::AvancarRelogio(0.9);
            m_servidor.Soltar();
        });
    });
    const double antes = plat::Clock();
    EXPECT_EQ(dl.Download(m_servidor.Url("/lento"), Destino(), &barra, QStringLiteral("Id"), 1), DL::kConcluido);
    EXPECT_EQ(avisos, 8);
    EXPECT_GE(plat::Clock() - antes, 6.0);
    EXPECT_FALSE(dl.ExpirouTempo());
    EXPECT_EQ(dl.Percentual(), 100);
    EXPECT_EQ(Ler(Destino()), Corpo(800));
}

TEST_F(Downloader, ProgressObjectFollowsThePercentage) {
    m_servidor.Rota("/lento", Resposta{.corpo = Corpo(1000), .pedaco = 250, .aoSoltar = true});
    DL dl;
    BarraGravada barra;
    QList<qint64> progresso;
    QObject::connect(&dl, &DL::Progress, &dl, [&](qint64 lidos, qint64 total, const QString& id) {
        EXPECT_EQ(total, 1000);
        EXPECT_EQ(id, QStringLiteral("Id"));
        progresso << lidos;
        // The next piece once the wait has had its turn.
        QTimer::singleShot(0, &dl, [this] { m_servidor.Soltar(); });
    });
    EXPECT_EQ(dl.Download(m_servidor.Url("/lento"), Destino(), &barra), DL::kConcluido);
    EXPECT_EQ(progresso, (QList<qint64>{250, 500, 750, 1000}));
    // The object went through the steps in between, in order; the last
    // notice and the end came together, so 100 was never set.
    EXPECT_EQ(barra.valores, (QList<int>{0, 25, 50, 75}));
}

// An installer whose size the server does not state counts as failed (no
// percentage), and nothing of it is kept: an answer that stops with the
// connection, or a chunked one, cannot be told reliably from one cut short.
struct CasoSemTamanho {
    const char* nome;
    Resposta resposta;
};

class SemTamanho : public Downloader, public ::testing::WithParamInterface<CasoSemTamanho> {};

TEST_P(SemTamanho, CountsAsFailedAndNothingIsKept) {
    m_servidor.Rota("/sem", GetParam().resposta);
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/sem"), Destino(), &barra), DL::kFalhou);
    EXPECT_FALSE(dl.ExpirouTempo());
    EXPECT_EQ(dl.Percentual(), 0);
    EXPECT_TRUE(Arquivos("Documentos").isEmpty()) << Arquivos("Documentos").join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SemTamanho,
    ::testing::Values(CasoSemTamanho{"ChunkedAndWhole", Resposta{.gerar = 200000, .emPedacos = true}},
                      CasoSemTamanho{"ChunkedCutShort", Resposta{.gerar = 200000, .resetarApos = 100000, .emPedacos = true}},
                      CasoSemTamanho{"EndsWithTheConnection", Resposta{.enviarTamanho = false, .gerar = 200000}},
                      CasoSemTamanho{"ResetHalfway", Resposta{.enviarTamanho = false, .gerar = 200000, .resetarApos = 100000}},
                      CasoSemTamanho{"MalformedSize",
                                     Resposta{.bruto = "HTTP/1.1 200 OK\r\nContent-Length: -5\r\nConnection: close\r\n\r\n" + Gerado(0, 1000)}}),
    teste::PeloNome());

TEST_F(Downloader, GetConteudoTakesAnAnswerThatEndsWithTheConnection) {
    m_servidor.Rota("/sem", Resposta{.corpo = "a\r\n!*!x!*!2.3.0!*!y", .enviarTamanho = false});
    DL dl;
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/sem")), QStringLiteral("!*!x!*!2.3.0!*!y\r\n"));
}

// Answers no installer comes from: each fails by itself (no time-out), and
// nothing of it is left in the folder.
struct CasoHostil {
    const char* nome;
    Resposta resposta;
    bool nadaLido = false;  // given up on its headers alone, before any of its data
};

class Hostil : public Downloader, public ::testing::WithParamInterface<CasoHostil> {};

TEST_P(Hostil, FailsAndLeavesNothing) {
    m_servidor.Rota("/inst", GetParam().resposta);
    DL dl;
    dl.SetTamanhoMaximo(1 << 20);
    QObject barra;
    int avisos = 0;
    QObject::connect(&dl, &DL::Progress, [&] { ++avisos; });
    teste::PararAlemDe(dl, 64 << 20);
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kFalhou);
    EXPECT_FALSE(dl.ExpirouTempo());
    if (GetParam().nadaLido) {
        EXPECT_EQ(avisos, 0);
    }
    EXPECT_TRUE(Arquivos("Documentos").isEmpty()) << Arquivos("Documentos").join(", ").toStdString();
    // It stopped taking data near the bound: the rest was never asked for.
    EXPECT_LT(m_servidor.Enviados("/inst"), 64 << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Hostil,
    ::testing::Values(CasoHostil{"SizeLyingLong", Resposta{.tamanhoAnunciado = 200000, .gerar = 100000}},
                      CasoHostil{"AnnouncedPastTheBound", Resposta{.tamanhoAnunciado = 10LL << 30, .gerar = kSemFim}, true},
                      CasoHostil{"OneBytePastTheBound", Resposta{.gerar = (1 << 20) + 1}},
                      CasoHostil{"EndlessWithoutSize", Resposta{.enviarTamanho = false, .gerar = kSemFim}},
                      CasoHostil{"EndlessChunked", Resposta{.gerar = kSemFim, .emPedacos = true}},
                      CasoHostil{"EndlessErrorPage", Resposta{.status = 404, .enviarTamanho = false, .gerar = kSemFim}, true},
                      CasoHostil{"MalformedStatusLine", Resposta{.bruto = "\x01\x02 lixo\r\n\r\n" + Gerado(0, 1000)}, true},
                      CasoHostil{"HeadersOnly", Resposta{.bruto = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n"}}),
    teste::PeloNome());

TEST_F(Downloader, InstallerAtTheBoundIsWhole) {
    m_servidor.Rota("/inst", Resposta{.gerar = 1 << 20});
    DL dl;
    dl.SetTamanhoMaximo(1 << 20);
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kConcluido);
    EXPECT_EQ(Ler(Destino()), Gerado(0, 1 << 20));
}

// An answer to the update query, and what the check reads of it.
struct CasoConsulta {
    const char* nome;
    Resposta resposta;
    const char* esperado;
};

// The answer of the update query is a few lines: one past its bound fails
// at once, and nothing of it stays in the temporary folder.

class RespostaDaConsulta : public Downloader, public ::testing::WithParamInterface<CasoConsulta> {};

TEST_P(RespostaDaConsulta, TakesAFewLinesAtMost) {
    m_servidor.Rota("/update.php", GetParam().resposta);
    DL dl;
    teste::PararAlemDe(dl, 64 << 20);
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/update.php")), QString::fromUtf8(GetParam().esperado));
    EXPECT_NE(dl.Estado(), DL::kCancelado);
    EXPECT_FALSE(dl.ExpirouTempo());
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
    EXPECT_LT(m_servidor.Enviados("/update.php"), 64 << 20);
}

QByteArray LinhaNoFimDe(qint64 tamanho) {
    const QByteArray fim = "\r\n!*!x!*!2.3.0!*!y";
    return QByteArray(tamanho - fim.size(), 'x') + fim;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaDaConsulta,
    ::testing::Values(CasoConsulta{"AtTheBound", Resposta{.corpo = LinhaNoFimDe(64 * 1024)}, "!*!x!*!2.3.0!*!y\r\n"},
                      CasoConsulta{"OneBytePastTheBound", Resposta{.corpo = LinhaNoFimDe(64 * 1024 + 1)}, ""},
                      CasoConsulta{"PastTheBoundWithoutSize",
                                   Resposta{.corpo = LinhaNoFimDe(64 * 1024 + 1), .enviarTamanho = false}, ""},
                      CasoConsulta{"HugeAnnounced", Resposta{.tamanhoAnunciado = 400LL << 20, .gerar = kSemFim}, ""},
                      CasoConsulta{"Endless", Resposta{.enviarTamanho = false, .gerar = kSemFim}, ""},
                      CasoConsulta{"EndlessChunked", Resposta{.gerar = kSemFim, .emPedacos = true}, ""}),
    teste::PeloNome());

// However busy the window's thread is, the download holds no more than a
// bounded part of the answer in memory: the network stops reading meanwhile.
TEST_F(Downloader, BusyWindowDoesNotMakeTheDownloadPileUpInMemory) {
    m_servidor.Rota("/inst", Resposta{.gerar = kSemFim});
    DL dl;
    QObject barra;
    const qint64 antes = MemoriaResidente();
    qint64 pico = antes;
    int avisos = 0;
    QObject::connect(&dl, &DL::Progress, [&](qint64 lidos, qint64, const QString&) {
        pico = std::max(pico, MemoriaResidente());
        // Once, the window is busy for a long while (a slow repaint, a loaded machine).
        if (++avisos == 5) QThread::msleep(700);
        if (lidos > (96 << 20)) dl.Interromper();
    });
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kCancelado);
    EXPECT_LT(pico - antes, 48 << 20) << "MB held: " << (pico - antes) / (1 << 20);
    EXPECT_TRUE(Arquivos("Documentos").isEmpty()) << "stopping removes what has arrived";
}

TEST_F(Downloader, TransferBrokenOffLateIsAFailureAndLeavesNoFile) {
    // 197 and 199 of 200 announced bytes, then the server hangs up.
    for (int enviados : {197, 199}) {
        const QString caminho = QStringLiteral("/corte%1").arg(enviados);
        Resposta r{.corpo = Corpo(enviados), .tamanhoAnunciado = 200};
        m_servidor.Rota(caminho, r);
        DL dl;
        QObject barra;
        EXPECT_EQ(dl.Download(m_servidor.Url(caminho), Destino(), &barra), DL::kFalhou) << enviados;
        EXPECT_EQ(dl.Percentual(), enviados == 197 ? 98 : 100);
        EXPECT_FALSE(QFile::exists(Destino()));
        EXPECT_TRUE(Arquivos("Documentos").isEmpty()) << Arquivos("Documentos").join(", ").toStdString();
    }
}

// The notices themselves, delivered as the download facility sends them.
struct CasoPercentual {
    const char* nome;
    qint64 lidos;
    qint64 total;
    int percentual;
    int estado;
};

class PercentualTabela : public Downloader, public ::testing::WithParamInterface<CasoPercentual> {};

TEST_P(PercentualTabela, LastNoticeDecidesWhetherTheFileTakesItsPlace) {
    const CasoPercentual& c = GetParam();
    Escrever(Destino(), "antigo");
    m_servidor.Rota("/parado", Resposta{.travar = true});
    // A whole file as the download facility hands it over.
    const plat::PrivateFolder pasta(Pasta("Documentos"));
    auto pronto = plat::NewFile::Create(pasta.fd(), pasta.realPath(), QStringLiteral("pronto"), QStringLiteral(".part"));
    ASSERT_TRUE(pronto && pronto->Write("conteudo", 8));
    DL dl;
    QTimer::singleShot(0, &dl, [&] {
        DownloadAssincrono* facility = dl.findChild<DownloadAssincrono*>();
        emit facility->Progresso(QStringLiteral("Id"), c.lidos, c.total);
        emit facility->Concluido(QStringLiteral("Id"), c.lidos, pronto.get());
    });
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/parado"), Destino(), &barra), c.estado);
    EXPECT_EQ(dl.Percentual(), c.percentual);
    EXPECT_EQ(barra.property("Value").toInt(), 0) << "set before the notices came";
    // A download that is not done leaves the file that stood there as it was.
    EXPECT_EQ(Ler(Destino()), QByteArray(c.estado == DL::kConcluido ? "conteudo" : "antigo"));
}

INSTANTIATE_TEST_SUITE_P(Casos, PercentualTabela,
                         ::testing::Values(CasoPercentual{"HalfRoundsToEvenBelow", 197, 200, 98, DL::kFalhou},
                                           CasoPercentual{"JustAboveHalfRoundsUp", 199, 200, 100, DL::kConcluido},
                                           CasoPercentual{"Whole", 200, 200, 100, DL::kConcluido},
                                           CasoPercentual{"NinetyNine", 199, 201, 99, DL::kFalhou},
                                           // Nothing read or no size: the percentage keeps its value.
                                           CasoPercentual{"NothingRead", 0, 200, 0, DL::kFalhou},
                                           CasoPercentual{"AnswerWithoutSize", 200, 0, 0, DL::kFalhou},
                                           // Does not fit: kept as well.
                                           CasoPercentual{"TooLargeToFit", 400000, 1, 0, DL::kFalhou}),
                         teste::PeloNome());

TEST_F(Downloader, ExistingFileIsReplaced) {
    Escrever(Destino(), "instalador antigo, bem mais comprido que o novo");
    m_servidor.Rota("/inst", Resposta{200, "novo"});
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kConcluido);
    EXPECT_EQ(Ler(Destino()), QByteArray("novo"));
    EXPECT_EQ(Arquivos("Documentos"), QStringList{"ZemboVelmor.exe"});
}

TEST_F(Downloader, NoHalfFileStandsAtTheDestinationWhileItRuns) {
    Escrever(Destino(), "antigo");
    m_servidor.Rota("/inst", Resposta{.corpo = Corpo(600), .pedaco = 200, .intervaloMs = 150});
    DL dl;
    QObject barra;
    bool sempreAntigo = true;
    QObject::connect(&dl, &DL::Progress, [&](qint64 lidos, qint64, const QString&) {
        if (lidos < 600 && Ler(Destino()) != QByteArray("antigo")) sempreAntigo = false;
    });
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kConcluido);
    EXPECT_TRUE(sempreAntigo);
    EXPECT_EQ(Ler(Destino()), Corpo(600));
}

TEST_F(Downloader, DownloadTimesOutAndIgnoresItsLateNotices) {
    // 50 bytes, then silence while the clock runs past the time-out.
    m_servidor.Rota("/tarde", Resposta{.corpo = Corpo(100), .pedaco = 50, .aoSoltar = true});
    DL dl;
    QObject barra;
    QObject::connect(&dl, &DL::Progress, &dl, [&dl] { AvancarEmSeguida(&dl, 1.5); });
    EXPECT_EQ(dl.Download(m_servidor.Url("/tarde"), Destino(), &barra, QStringLiteral("Id"), 1), DL::kFalhou);
    EXPECT_TRUE(dl.ExpirouTempo());
    EXPECT_EQ(dl.Percentual(), 50);
    // The transfer is over: the rest is offered, nobody takes it.
    EXPECT_TRUE(m_servidor.TodasFechadas());
    m_servidor.Soltar();
    // Notices that come late are ignored, the whole file included.
    const plat::PrivateFolder pasta(Pasta("Documentos"));
    auto tarde = plat::NewFile::Create(pasta.fd(), pasta.realPath(), QStringLiteral("tarde"), QStringLiteral(".part"));
    ASSERT_TRUE(tarde && tarde->Write("x", 1));
    DownloadAssincrono* facility = dl.findChild<DownloadAssincrono*>();
    emit facility->Progresso(QStringLiteral("Id"), 100, 100);
    emit facility->Concluido(QStringLiteral("Id"), 100, tarde.get());
    EXPECT_EQ(dl.Estado(), DL::kRodando);
    EXPECT_EQ(dl.Percentual(), 50);
    tarde.reset();
    EXPECT_FALSE(QFile::exists(Destino()));
    EXPECT_TRUE(Arquivos("Documentos").isEmpty()) << Arquivos("Documentos").join(", ").toStdString();
}

TEST_F(Downloader, CompletedControlAnswersTheOldStateAtOnce) {
    m_servidor.Rota("/inst", Resposta{200, "x"});
    m_servidor.Rota("/parado", Resposta{.travar = true});
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kConcluido);
    // The server never answers: the second call ended without a time-out.
    EXPECT_EQ(dl.Download(m_servidor.Url("/parado"), Pasta("Documentos") + "/outro", &barra), DL::kConcluido);
    EXPECT_FALSE(dl.ExpirouTempo());
}

TEST_F(Downloader, RefusedAddressesBringNoNoticeAndTimeOut) {
    // Plain HTTP away from this machine, another scheme, and nothing at all.
    for (const QString& endereco : {QStringLiteral("http://zarnip.example.com/inst.exe"),
                                    QStringLiteral("ftp://127.0.0.1/inst.exe"), QString()}) {
        DL dl;
        QObject barra;
        int avisos = 0;
        QObject::connect(&dl, &DL::Progress, &dl, [&] { ++avisos; });
        AvancarEmSeguida(&dl, 1.5);
        const double antes = plat::Clock();
        EXPECT_EQ(dl.Download(endereco, Destino(), &barra, QStringLiteral("Id"), 1), DL::kFalhou);
        EXPECT_GE(plat::Clock() - antes, 1.0) << "ended before its time-out";
        EXPECT_TRUE(dl.ExpirouTempo());
        EXPECT_EQ(avisos, 0);
    }
    EXPECT_TRUE(Arquivos("Documentos").isEmpty());
    EXPECT_TRUE(m_servidor.Pedidos().isEmpty());
}

TEST_F(Downloader, AddressWithALineBreakIsUsedWithoutIt) {
    m_servidor.Rota("/inst", Resposta{200, "x"});
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst") + "\r\n", Destino(), &barra), DL::kConcluido);
    EXPECT_EQ(m_servidor.Pedidos(), QStringList{"/inst"});
}

TEST_F(Downloader, HttpsPeerWithoutATrustedCertificateIsRefused) {
    ServidorLocal seguro(true);
    seguro.Rota("/inst", Resposta{200, "x"});
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(seguro.Url("/inst"), Destino(), &barra), DL::kFalhou);
    EXPECT_FALSE(dl.ExpirouTempo());
    EXPECT_FALSE(QFile::exists(Destino()));
    EXPECT_TRUE(seguro.Pedidos().isEmpty()) << "no request may pass an untrusted handshake";
}

TEST_F(Downloader, RedirectOffTheHostIsRefused) {
    m_servidor.Rota("/inst", Resposta{.status = 302,
                                      .cabecalhosExtras = "Location: http://localhost:" +
                                                          QByteArray::number(m_servidor.Porta()) + "/outro\r\n"});
    m_servidor.Rota("/outro", Resposta{200, "x"});
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kFalhou);
    EXPECT_EQ(m_servidor.Contar("/outro"), 0);
    EXPECT_FALSE(QFile::exists(Destino()));
}

TEST_F(Downloader, RedirectOnTheSameHostIsFollowed) {
    m_servidor.Rota("/inst", Resposta{.status = 302, .cabecalhosExtras = "Location: /novo?v=2\r\n"});
    m_servidor.Rota("/novo", Resposta{200, "novo"});
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kConcluido);
    EXPECT_EQ(Ler(Destino()), QByteArray("novo"));
    EXPECT_EQ(m_servidor.Pedidos(), (QStringList{"/inst", "/novo?v=2"}));
}

TEST_F(Downloader, RedirectsGoOnAFewTimesAtMost) {
    m_servidor.Rota("/volta", Resposta{.status = 307, .cabecalhosExtras = "Location: /volta\r\n"});
    DL dl;
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/volta")), QString());
    EXPECT_FALSE(dl.ExpirouTempo()) << "it ended by itself";
    EXPECT_EQ(m_servidor.Contar("/volta"), 1 + limites::kRedirecionamentos);
    EXPECT_TRUE(m_servidor.TodasFechadas());
}

// Answers as servers write them, byte for byte, each fetched both as the
// update check and as the installer: the framings HTTP/1.1 allows are read,
// anything else is no answer, and the installer already in place keeps what
// it held unless a whole answer of stated size takes its place.
struct CasoCru {
    const char* nome;
    QByteArray bruto;
    const char* esperado;            // what the check reads; "" for no answer
    const char* instalado = nullptr;  // what the installer's path then holds; nullptr: the old installer
    const char* desvio = nullptr;     // a path that answers "linha" too (where a redirect may lead)
};

class RespostaCrua : public Downloader, public ::testing::WithParamInterface<CasoCru> {};

TEST_P(RespostaCrua, ReadOnlyWhenWellFramed) {
    const CasoCru& c = GetParam();
    m_servidor.Rota("/resposta", Resposta{.bruto = c.bruto});
    if (c.desvio) m_servidor.Rota(QString::fromLatin1(c.desvio), Resposta{200, "linha"});
    DL consulta;
    EXPECT_EQ(consulta.GetConteudo(m_servidor.Url("/resposta")), QString::fromUtf8(c.esperado));
    EXPECT_FALSE(consulta.ExpirouTempo()) << "it ended by itself";
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();

    const QByteArray antigo = "instalador antigo";
    Escrever(Destino(), antigo);
    DL dl;
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/resposta"), Destino(), &barra), c.instalado ? DL::kConcluido : DL::kFalhou);
    EXPECT_FALSE(dl.ExpirouTempo()) << "it ended by itself";
    EXPECT_EQ(Ler(Destino()), c.instalado ? QByteArray(c.instalado) : antigo);
    EXPECT_EQ(Arquivos("Documentos"), QStringList{"ZemboVelmor.exe"});
}

QByteArray Redireciona(const QByteArray& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaCrua,
    ::testing::Values(
        CasoCru{"Sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nlinha", "linha\r\n", "linha"},
        CasoCru{"BytesPastTheStatedSizeIgnored", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nabcdef", "ab\r\n", "ab"},
        CasoCru{"CutShortOfItsSize", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nlinha", ""},
        CasoCru{"SameSizeTwice", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\ncontent-length: 5, 5\r\n\r\nlinha", "linha\r\n", "linha"},
        CasoCru{"TwoSizes", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nlinha!", ""},
        CasoCru{"SizeWithSign", "HTTP/1.1 200 OK\r\nContent-Length: +5\r\n\r\nlinha", ""},
        // A size is a number: its leading zeros do not count, its value does.
        CasoCru{"SizeWithLeadingZeros", "HTTP/1.1 200 OK\r\nContent-Length: 0000000000000000000005\r\n\r\nlinha", "linha\r\n",
                "linha"},
        CasoCru{"SizePastSixtyFourBits", "HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551621\r\n\r\nlinha", ""},
        CasoCru{"EndsWithTheConnection", "HTTP/1.0 200 OK\r\n\r\nlinha", "linha\r\n"},
        CasoCru{"LineFeedsAlone", "HTTP/1.1 200 OK\nContent-Length: 5\n\nlinha", "linha\r\n", "linha"},
        CasoCru{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nlin\r\n2;x=y\r\nha\r\n0\r\nX-Fim: 1\r\n\r\n",
                "linha\r\n"},
        CasoCru{"ChunkedInUpperCaseHex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n",
                "0123456789\r\n"},
        CasoCru{"ChunkSizesWithLeadingZeros",
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n00000000000000000005\r\nlinha\r\n00000000000000000000\r\n\r\n",
                "linha\r\n"},
        CasoCru{"ChunkedCutShort", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nlinha\r\n", ""},
        CasoCru{"ChunkWithoutItsLineBreak", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nlinha\r\n0\r\n\r\n", ""},
        CasoCru{"ChunkSizeNotHex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nlinha\r\n0\r\n\r\n", ""},
        CasoCru{"ChunkSizePastSixtyFourBits", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000005\r\nlinha\r\n0\r\n\r\n",
                ""},
        // Chunks came with HTTP/1.1: an HTTP/1.0 answer that names them is badly framed.
        CasoCru{"ChunkedInHttp10", "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nlinha\r\n0\r\n\r\n", ""},
        CasoCru{"CompressedFraming", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n5\r\nlinha\r\n0\r\n\r\n", ""},
        CasoCru{"InterimAnswersFirst",
                "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\nX: y\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nlinha",
                "linha\r\n", "linha"},
        // Only 1xx answers are interim: a status below 100 is no answer at all.
        CasoCru{"StatusBelowOneHundred", "HTTP/1.1 099 X\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nlinha", ""},
        CasoCru{"SwitchOfProtocol", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\nlinha", ""},
        CasoCru{"NoData", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nlinha", ""},
        CasoCru{"EmptyWithSize", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", ""},
        CasoCru{"FoldedHeaderLine", "HTTP/1.1 200 OK\r\nX-A: b\r\n c\r\nContent-Length: 5\r\n\r\nlinha", ""},
        CasoCru{"HeaderLineWithoutColon", "HTTP/1.1 200 OK\r\nContent-Length 5\r\n\r\nlinha", ""},
        CasoCru{"FourDigitStatus", "HTTP/1.1 2000 OK\r\nContent-Length: 5\r\n\r\nlinha", ""},
        CasoCru{"AnotherProtocol", "HTTP/2.0 200 OK\r\nContent-Length: 5\r\n\r\nlinha", ""},
        CasoCru{"RedirectWithoutPlace", "HTTP/1.1 302 Found\r\nContent-Length: 5\r\n\r\nlinha", ""},
        CasoCru{"HeaderPastItsBound",
                "HTTP/1.1 200 OK\r\nX-A: " + QByteArray(limites::kCabecalhoResposta, 'a') + "\r\nContent-Length: 5\r\n\r\nlinha", ""},
        // A redirect's place is checked as the server wrote it, relative or not.
        CasoCru{"RedirectRelative", Redireciona("novo?v=2"), "linha\r\n", "linha", "/novo"},
        CasoCru{"RedirectPercentEncoded", Redireciona("/%FF"), "linha\r\n", "linha", "/%FF"},
        CasoCru{"RedirectWithBlankAndControl", Redireciona("/a b\x01"), "", nullptr, "/a%20b%01"},
        CasoCru{"RedirectWithByteAbove127", Redireciona("/\xFF"), "", nullptr, "/%C3%BF"},
        CasoCru{"RedirectNotStrict", Redireciona("/a{b}"), "", nullptr, "/a%7Bb%7D"}),
    teste::PeloNome());

TEST_F(Downloader, CancelEndsTheWaitAndNothingIsWritten) {
    m_servidor.Rota("/parado", Resposta{.corpo = Corpo(100), .travarApos = 10});
    DL dl;
    EXPECT_FALSE(dl.CancelDownload());
    EXPECT_EQ(dl.Estado(), DL::kRodando);
    bool cancelado = false;
    QObject::connect(&dl, &DL::Progress, [&](qint64, qint64, const QString&) {
        if (!cancelado) cancelado = dl.CancelDownload(QStringLiteral("Id"));
    });
    QObject barra;
    EXPECT_EQ(dl.Download(m_servidor.Url("/parado"), Destino(), &barra), DL::kCancelado);
    EXPECT_TRUE(cancelado);
    // Nothing of the transfer reaches the control afterwards.
    EXPECT_TRUE(m_servidor.TodasFechadas());
    EXPECT_EQ(dl.Estado(), DL::kCancelado);
    EXPECT_TRUE(Arquivos("Documentos").isEmpty());
}

// A request dropped by CancelDownload leaves nothing behind that the next
// one on the same control would follow: that one gets its own answer.
TEST_F(Downloader, CancelledRequestLeavesNothingToTheNextOne) {
    m_servidor.Rotas("/update.php", {Resposta{.corpo = "!*!x!*!2.3.0!*!y", .travarApos = 5}, Resposta{200, "!*!x!*!2.4.0!*!z"}});
    DL dl;
    bool cancelado = false;
    QObject::connect(&dl, &DL::Progress, [&](qint64, qint64, const QString&) {
        if (!cancelado) cancelado = dl.CancelDownload();
    });
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/update.php")), QString());
    ASSERT_TRUE(cancelado);
    EXPECT_EQ(dl.GetConteudo(m_servidor.Url("/update.php")), QStringLiteral("!*!x!*!2.4.0!*!z\r\n"));
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
}

// A request dropped before the event loop has turned (the window closed by
// an event already waiting) never opens its connection.
TEST_F(Downloader, RequestDroppedBeforeItsConnectionBeganOpensNone) {
    m_servidor.Rota("/inst", Resposta{200, "x"});
    DL dl;
    QObject barra;
    QTimer::singleShot(0, &dl, [&dl] { dl.Interromper(); });
    EXPECT_EQ(dl.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kCancelado);
    // The server takes connections in the order they were opened: once it
    // has answered a later one, it has seen every earlier one.
    DL depois;
    EXPECT_EQ(depois.Download(m_servidor.Url("/inst"), Destino(), &barra), DL::kConcluido);
    EXPECT_TRUE(m_servidor.TodasFechadas());
    EXPECT_EQ(m_servidor.Conexoes(), 1);
    EXPECT_EQ(m_servidor.Contar("/inst"), 1);
}

// Over HTTPS an answer without a stated size ends with the connection only
// when the server closes its TLS stream (close_notify); a stream that just
// stops may have been cut on the way ("2.3.1" of "2.3.10"). An answer whose
// end its size or its last chunk marks does not need it.
class FimTls : public Downloader, public ::testing::WithParamInterface<CasoConsulta> {};

TEST_P(FimTls, AnswerWithoutSizeNeedsTheServersClose) {
    const teste::CertificadoDeTesteConfiavel confiavel;
    ServidorLocal seguro(true);
    seguro.Rota("/update.php", GetParam().resposta);
    DL dl;
    EXPECT_EQ(dl.GetConteudo(seguro.Url("/update.php")), QString::fromUtf8(GetParam().esperado));
    EXPECT_FALSE(dl.ExpirouTempo()) << "it ended by itself";
    EXPECT_EQ(seguro.Contar("/update.php"), 1);
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FimTls,
    ::testing::Values(
        CasoConsulta{"ClosedByTheServer", Resposta{.corpo = "!*!x!*!2.3.10!*!y", .enviarTamanho = false}, "!*!x!*!2.3.10!*!y\r\n"},
        CasoConsulta{"StreamCut", Resposta{.corpo = "!*!x!*!2.3.1", .enviarTamanho = false, .cortar = true}, ""},
        CasoConsulta{"SizedThenStreamCut", Resposta{.corpo = "!*!x!*!2.3.10!*!y", .cortar = true}, "!*!x!*!2.3.10!*!y\r\n"},
        CasoConsulta{"ChunkedThenStreamCut", Resposta{.corpo = "!*!x!*!2.3.10!*!y", .emPedacos = true, .cortar = true},
                "!*!x!*!2.3.10!*!y\r\n"}),
    teste::PeloNome());

TEST_F(Downloader, ControlKeepsItsSize) {
    QWidget janela;
    DL dl(&janela);
    dl.resize(2000 / 15, 1000 / 15);
    EXPECT_EQ(dl.size(), QSize(33, 33));
    EXPECT_FALSE(dl.isVisibleTo(&janela));
}

struct CasoArquivo {
    const char* nome;
    const char* conteudo;
    const char* esperado;
};

class LerArquivoTabela : public AmbienteUpdate, public ::testing::WithParamInterface<CasoArquivo> {};

TEST_P(LerArquivoTabela, LastLineWithCrLfAndTheFileIsGone) {
    const QString caminho = Pasta("tmp") + "/temp01.dat";
    Escrever(caminho, GetParam().conteudo);
    EXPECT_EQ(DL::LerArquivo(caminho), QString::fromUtf8(GetParam().esperado));
    EXPECT_FALSE(QFile::exists(caminho));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LerArquivoTabela,
    ::testing::Values(CasoArquivo{"TwoLines", "a\r\nb\r\n", "b\r\n"}, CasoArquivo{"EmptyFile", "", ""},
                      CasoArquivo{"NoLineBreak", "a", "a\r\n"}, CasoArquivo{"LoneCrEndsALine", "a\rb", "b\r\n"},
                      CasoArquivo{"EmptyLastLine", "a\r\n\r\n", "\r\n"}, CasoArquivo{"OnlyALineBreak", "\r\n", "\r\n"},
                      CasoArquivo{"CrThenCrLf", "a\r\r\n", "\r\n"},
                      // A lone LF does not end a line.
                      CasoArquivo{"LoneLfDoesNotEndALine", "a\nb\n", "a\nb\n\r\n"},
                      CasoArquivo{"LfStartsTheLastLine", "a\r\n\nb", "\nb\r\n"},
                      CasoArquivo{"Utf8Text", "versão\r\n", "versão\r\n"}),
    teste::PeloNome());

TEST_F(Downloader, LerArquivoOfAMissingOrHiddenFileIsEmpty) {
    EXPECT_EQ(DL::LerArquivo(Pasta("tmp") + "/nao-existe"), QString());
    Escrever(Pasta("tmp") + "/.oculto", "a\r\n");
    EXPECT_EQ(DL::LerArquivo(Pasta("tmp") + "/.oculto"), QString());
    EXPECT_EQ(DL::LerArquivo(Pasta("tmp")), QString());
}

}  // namespace
}  // namespace zembo

#include "dl_test.moc"
