// Checks and downloads killed in the middle of their transfer leave nothing
// behind: their files have no name until they are whole, and where the file
// system gives every file a name, the next check or download removes what
// a process that is gone left, and nothing else.
#include "sem_tmpfile.h"

#include "ambiente_servidor.h"
#include "cliques.h"
#include "filho.h"
#include "nomes.h"
#include "servidor_local.h"

#include "update/frm_sobre.h"
#include "update/frm_up.h"
#include "update/utilitarios.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteComServidor;
using teste::kFalhaDownload;
using teste::kUltima;
using teste::Resposta;

struct CasoSistema {
    const char* nome;
    bool semArquivoSemNome;  // the file system names every file from the start
};

class Morto : public AmbienteComServidor, public ::testing::WithParamInterface<CasoSistema> {
protected:
    // Runs the update tool until pronto holds, then kills it (SIGKILL) and
    // waits for it to be gone. False when it ended before. What stood in
    // pasta just before the kill goes to vistos.
    bool MatarDurante(const std::function<bool()>& pronto, const QString& pasta, QStringList& vistos) {
        QProcess filho;
        filho.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/update_atualizar"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (GetParam().semArquivoSemNome) env.insert(teste::kSemTmpfile, "1");
        filho.setProcessEnvironment(env);
        filho.start();
        // A guard against a hang, counted in turns.
        for (int vez = 0; !pronto() && filho.state() != QProcess::NotRunning && vez < 1200; ++vez)
            filho.waitForFinished(50);
        const bool aTempo = filho.state() != QProcess::NotRunning && pronto();
        vistos = Arquivos(pasta);
        m_filho = QString::number(filho.processId());
        filho.kill();
        filho.waitForFinished();
        return aTempo;
    }

    // While the transfer runs, its file has no name, or one of its own that
    // tells which process made it.
    void ConferirNomes(const QStringList& vistos, const QString& antigos, const QString& prefixo, const QString& sufixo) {
        QStringList esperados;
        if (!antigos.isEmpty()) esperados << antigos;
        if (GetParam().semArquivoSemNome) {
            ASSERT_EQ(vistos.size(), esperados.size() + 1) << vistos.join(", ").toStdString();
            for (const QString& nome : vistos) {
                if (nome == antigos) continue;
                EXPECT_TRUE(nome.startsWith(prefixo + u'.' + m_filho + u'.') && nome.endsWith(sufixo)) << nome.toStdString();
            }
            return;
        }
        EXPECT_EQ(vistos, esperados);
    }

    QString m_filho;  // the id of the last child killed
};

TEST_P(Morto, ChecksKilledMidTransferLeaveNothingOnceTheNextOneRan) {
    m_servidor.Rota("/update.php", Resposta{.corpo = "!*!x!*!2.2.0!*!a!*!", .travarApos = 5});
    for (int k = 1; k <= 3; ++k) {
        // Killed once the answer has begun to come.
        QStringList vistos;
        ASSERT_TRUE(MatarDurante([&] { return m_servidor.Enviados("/update.php") >= 5 * k; }, "tmp", vistos)) << "check " << k;
        // Each check removes what the one before left.
        ConferirNomes(vistos, QString(), "temp01", ".dat");
    }
    m_servidor.Rota("/update.php", Resposta{200, "!*!x!*!2.2.0!*!a!*!"});
    FrmSobre frm;
    frm.show();
    teste::Clicar(frm.findChild<QLabel*>("Label10"));
    EXPECT_EQ(Mensagens(), QStringList{kUltima});
    EXPECT_EQ(m_servidor.Contar("/update.php"), 4);
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
}

TEST_P(Morto, DownloadsKilledMidTransferLeaveNothingOnceTheNextOneRan) {
    const QString instalador = Pasta("Documentos") + "/ZemboVelmor.exe";
    Escrever(instalador, "instalador antigo");
    m_servidor.Rota("/update.php", Resposta{200, "!*!x!*!2.3.0!*!" + m_servidor.Url("/zv.exe").toUtf8() + "!*!"});
    m_servidor.Rota("/zv.exe", Resposta{.corpo = QByteArray(200000, 'z'), .travarApos = 1000});
    for (int k = 1; k <= 3; ++k) {
        QStringList vistos;
        ASSERT_TRUE(MatarDurante([&] { return m_servidor.Enviados("/zv.exe") >= 1000 * k; }, "Documentos", vistos))
            << "download " << k;
        ConferirNomes(vistos, "ZemboVelmor.exe", "ZemboVelmor.exe", ".part");
    }
    m_servidor.Rota("/zv.exe", Resposta{404, "nao"});
    LinkAtualizacao() = m_servidor.Url("/zv.exe");
    FrmUp frm;
    frm.exec();
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_EQ(m_servidor.Contar("/zv.exe"), 4);
    EXPECT_EQ(Arquivos("Documentos"), QStringList{"ZemboVelmor.exe"});
    EXPECT_EQ(Ler(instalador), QByteArray("instalador antigo"));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, Morto,
                         ::testing::Values(CasoSistema{"FilesWithoutNames", false},
                                           CasoSistema{"EveryFileNamed", true}),
                         teste::PeloNome());

// What a check removes from the temporary folder: files named as its own
// answers are named, of the player's, left by a process that is gone.
// Everything else stays as it was.
class Sobras : public AmbienteComServidor {};

TEST_F(Sobras, CheckRemovesOnlyWhatItsOwnEndedProcessesLeft) {
    const bool root = ::geteuid() == 0;
    QProcess acabado;
    acabado.start(QStringLiteral("/bin/true"), QStringList());
    ASSERT_TRUE(acabado.waitForStarted());
    const QString morto = QString::number(acabado.processId());
    ASSERT_TRUE(acabado.waitForFinished());
    const QString vivo = QString::number(::getpid());
    struct Entrada {
        QString nome;
        enum Tipo { Arquivo, ArquivoDeOutro, Pasta, Link } tipo;
        bool fica;
    };
    const std::vector<Entrada> entradas = {
        {"temp01." + morto + ".abcDEF.dat", Entrada::Arquivo, false},
        {"temp01." + morto + ".g1H2i3.dat", Entrada::Arquivo, false},
        {"temp01." + vivo + ".abcDEF.dat", Entrada::Arquivo, true},  // a check of this process
        {"temp01.1.abcDEF.dat", Entrada::Arquivo, true},               // a process that runs
        {"temp01." + morto + ".abcDE.dat", Entrada::Arquivo, true},
        {"temp01." + morto + ".abcDEF.dat.bak", Entrada::Arquivo, true},
        {"temp01." + morto + ".abcDEF.part", Entrada::Arquivo, true},
        {"outro." + morto + ".abcDEF.dat", Entrada::Arquivo, true},
        {"temp01.dat", Entrada::Arquivo, true},
        {"temp01.XyZ123.dat", Entrada::Arquivo, true},
        {"temp01." + morto + ".pasta0.dat", Entrada::Pasta, true},
        {"temp01." + morto + ".link00.dat", Entrada::Link, true},
        {"temp01." + morto + ".alheio.dat", Entrada::ArquivoDeOutro, true},
    };
    const QString tmp = Pasta("tmp");
    Escrever(Pasta("alvo"), "alvo do link");
    for (const Entrada& e : entradas) {
        const QString caminho = tmp + u'/' + e.nome;
        switch (e.tipo) {
            case Entrada::Arquivo: Escrever(caminho, "x"); break;
            case Entrada::ArquivoDeOutro:
                Escrever(caminho, "x");
                if (root) {
                    ASSERT_EQ(::chown(QFile::encodeName(caminho).constData(), teste::kNinguem, teste::kNinguem), 0);
                }
                break;
            case Entrada::Pasta: ASSERT_TRUE(QDir().mkdir(caminho)); break;
            case Entrada::Link: ASSERT_TRUE(QFile::link(Pasta("alvo"), caminho)); break;
        }
    }
    m_servidor.Rota("/update.php", Resposta{200, "!*!x!*!2.2.0!*!a!*!"});
    FrmSobre frm;
    frm.show();
    teste::Clicar(frm.findChild<QLabel*>("Label10"));
    EXPECT_EQ(Mensagens(), QStringList{kUltima});

    QStringList esperadas;
    for (const Entrada& e : entradas) {
        // Without root, the "other user's" file is ours, and goes.
        const bool fica = e.fica && (e.tipo != Entrada::ArquivoDeOutro || root);
        if (fica) esperadas << e.nome;
    }
    QStringList vistas = QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    esperadas.sort();
    vistas.sort();
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(Ler(Pasta("alvo")), QByteArray("alvo do link"));
}

}  // namespace
}  // namespace zembo
