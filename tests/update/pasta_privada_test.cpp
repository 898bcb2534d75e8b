// The answer of the check and the installer are written only into folders
// that no one but the player (or root) can change, and only the installer
// that was written is ever started: with the temporary or documents folder
// where another user can write, the update fails before anything is asked
// of the server, and their answer is never read, their program never run.
// Running as root, "another user" is nobody; otherwise the cases that need
// a folder of another user are skipped.
#include "ambiente_servidor.h"
#include "cliques.h"
#include "filho.h"
#include "nomes.h"
#include "servidor_local.h"

#include "update/dl.h"
#include "update/frm_sobre.h"
#include "update/frm_up.h"
#include "update/utilitarios.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteComServidor;
using teste::kFalhaDownload;
using teste::kSemConexao;
using teste::kUltima;
using teste::Resposta;

bool Root() { return ::geteuid() == 0; }

class PastasDeOutros : public AmbienteComServidor {
protected:
    // A folder under the test's own, with exactly this mode.
    QString Fazer(const QString& nome, mode_t modo) {
        const QString caminho = Pasta(nome);
        EXPECT_TRUE(QDir().mkpath(caminho));
        Modo(caminho, modo);
        return caminho;
    }
    static void Modo(const QString& caminho, mode_t modo) {
        EXPECT_EQ(::chmod(QFile::encodeName(caminho).constData(), modo), 0) << caminho.toStdString();
    }
    // Gives a file or folder to the other user (when we are root).
    static void DeOutro(const QString& caminho) {
        if (Root()) {
            EXPECT_EQ(::chown(QFile::encodeName(caminho).constData(), teste::kNinguem, teste::kNinguem), 0);
        }
    }
};

class PastaTabela;

// Where the folder stands and who may change it. montar makes it under the
// test's folder (and may move the home) and returns its path.
struct CasoPasta {
    const char* nome;
    std::function<QString(PastaTabela&)> montar;
    bool segura;
    bool precisaDeOutroUsuario = false;
};

class PastaTabela : public PastasDeOutros, public ::testing::WithParamInterface<CasoPasta> {
public:
    using PastasDeOutros::DeOutro;
    using PastasDeOutros::Definir;
    using PastasDeOutros::Fazer;
    using PastasDeOutros::Pasta;

protected:
    void SetUp() override {
        PastasDeOutros::SetUp();
        if (GetParam().precisaDeOutroUsuario && !Root()) GTEST_SKIP() << "a folder of another user needs root";
    }
};

TEST_P(PastaTabela, CheckUsesTheTemporaryFolderOnlyWhenItIsPrivate) {
    Definir("TEMP", GetParam().montar(*this));
    m_servidor.Rota("/update.php", Resposta{200, "!*!x!*!2.2.0!*!a!*!"});
    FrmSobre frm;
    frm.show();
    teste::Clicar(frm.findChild<QLabel*>("Label10"));
    EXPECT_EQ(Mensagens(), QStringList{GetParam().segura ? kUltima : kSemConexao});
    EXPECT_EQ(m_servidor.Contar("/update.php"), GetParam().segura ? 1 : 0);
}

TEST_P(PastaTabela, UpdateUsesTheDocumentsFolderOnlyWhenItIsPrivate) {
    Definir("XDG_DOCUMENTS_DIR", GetParam().montar(*this));
    m_servidor.Rota("/inst.exe", Resposta{404, "nao"});
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    FrmUp frm;
    frm.exec();
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_EQ(m_servidor.Contar("/inst.exe"), GetParam().segura ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PastaTabela,
    ::testing::Values(
        CasoPasta{"PlayersOwn", [](PastaTabela& t) { return t.Fazer("p", 0700); }, true},
        CasoPasta{"OpenToEveryone", [](PastaTabela& t) { return t.Fazer("p", 0777); }, false},
        CasoPasta{"OpenToItsGroup", [](PastaTabela& t) { return t.Fazer("p", 0770); }, false},
        // Others may add files, but not touch the player's.
        CasoPasta{"StickyOpenToEveryone", [](PastaTabela& t) { return t.Fazer("p", 01777); }, true},
        CasoPasta{"InsideAFolderOpenToEveryone",
                  [](PastaTabela& t) {
                      t.Fazer("aberta", 0777);
                      return t.Fazer("aberta/p", 0700);
                  },
                  false},
        CasoPasta{"InsideAStickyFolder",
                  [](PastaTabela& t) {
                      t.Fazer("pegajosa", 01777);
                      return t.Fazer("pegajosa/p", 0700);
                  },
                  true},
        CasoPasta{"LinkToAFolderOpenToEveryone",
                  [](PastaTabela& t) {
                      t.DeOutro(t.Fazer("alheia", 0777));
                      EXPECT_TRUE(QFile::link(t.Pasta("alheia"), t.Pasta("link")));
                      return t.Pasta("link");
                  },
                  false},
        CasoPasta{"AnotherUsersFolder",
                  [](PastaTabela& t) {
                      const QString p = t.Fazer("p", 0755);
                      t.DeOutro(p);
                      return p;
                  },
                  false, true},
        // Their folder, made first in a sticky home like /tmp.
        CasoPasta{"AnotherUsersFolderInAStickyHome",
                  [](PastaTabela& t) {
                      t.Definir("HOME", t.Fazer("pegajosa", 01777));
                      const QString p = t.Fazer("pegajosa/Documents", 0755);
                      t.DeOutro(p);
                      return p;
                  },
                  false, true},
        CasoPasta{"HomeOpenToEveryone",
                  [](PastaTabela& t) {
                      t.Definir("HOME", t.Fazer("casa", 0777));
                      return t.Fazer("casa/p", 0700);
                  },
                  false},
        // Like a careful program, the check stops at the player's home.
        CasoPasta{"OpenOnlyAboveTheHome",
                  [](PastaTabela& t) {
                      t.Fazer("aberta", 0777);
                      t.Definir("HOME", t.Fazer("aberta/casa", 0700));
                      return t.Fazer("aberta/casa/p", 0700);
                  },
                  true}),
    teste::PeloNome());

// Another user's folder behind the player's home, their program ready to
// take the installer's place once it is there: it never runs. Against the
// whole program, in a child process, with the other user at work while the
// player reads that the program will close.
class Ataque : public PastasDeOutros {
protected:
    void SetUp() override {
        PastasDeOutros::SetUp();
        // The other user must reach their folder and their program.
        Modo(m_raiz.path(), 0755);
    }

    // A script that leaves the mark marca when it runs.
    QString Programa(const QString& nome, const QString& marca) {
        const QString caminho = Pasta(nome);
        Escrever(caminho, "#!/bin/sh\necho rodou > '" + marca.toUtf8() + "'\n");
        Modo(caminho, 0755);
        return caminho;
    }

    void Oferecer() {
        m_servidor.Rota("/update.php", Resposta{200, "!*!x!*!2.3.0!*!" + m_servidor.Url("/zv.exe").toUtf8() + "!*!"});
        m_servidor.Rota("/zv.exe", Resposta{200, "#!/bin/sh\necho rodou > '" + Pasta("instalador-rodou").toUtf8() + "'\n"});
    }

    // Runs the update in a child; when it says the program will close, troca
    // runs, and then the player goes on.
    teste::Filho Atualizar(const std::function<void()>& troca) {
        const QString sinal = Pasta("pode-seguir");
        return teste::RodarFilho({{"ESPERAR_NA_MENSAGEM", sinal}}, [&](const QString& linha, QProcess&) {
            if (!linha.startsWith("MSG:O ")) return;
            troca();
            Escrever(sinal, "");
        });
    }
};

const QString kPergunta = QStringLiteral("MSG:Você está utilizando a versão 2.2||Deseja atualizar para a versão 2.3.0 agora?");

TEST_F(Ataque, AnotherUsersProgramNeverRunsFromTheirFolderBehindTheHome) {
    // The player's home leads to a folder of theirs, open to everyone.
    DeOutro(Fazer("alheia", 0777));
    ASSERT_TRUE(QFile::link(Pasta("alheia"), Pasta("casa")));
    Definir("HOME", Pasta("casa"));
    Remover("XDG_DOCUMENTS_DIR");
    Oferecer();
    const QString deles = Programa("deles", Pasta("deles-rodou"));
    bool trocou = false;
    const teste::Filho filho = Atualizar([&] {
        trocou = teste::ComoOutroUsuario(QStringLiteral("/bin/sh"),
                                         {"-c", "cp \"$0\" \"$1.novo\" && mv -f \"$1.novo\" \"$1\"", deles,
                                          Pasta("alheia/ZemboVelmor.exe")});
    });
    EXPECT_EQ(filho.linhas.filter("MSG:"), (QStringList{kPergunta, "MSG:" + kFalhaDownload})) << filho.saida.toStdString();
    EXPECT_FALSE(trocou) << "the installer was written where they could replace it";
    EXPECT_EQ(m_servidor.Contar("/zv.exe"), 0);
    // The program went on to its normal end: it started nothing.
    EXPECT_EQ(filho.codigo, 0) << "a program was started";
    EXPECT_TRUE(filho.linhas.contains("FIM"));
    EXPECT_FALSE(QFile::exists(Pasta("deles-rodou"))) << "their program ran as the player";
}

// In the player's own folder, something put another file where the
// installer was written, after the download: it is not started.
TEST_F(Ataque, OnlyTheInstallerThatWasWrittenIsStarted) {
    Oferecer();
    const QString outro = Programa("outro", Pasta("outro-rodou"));
    const QString instalador = Pasta("Documentos") + "/ZemboVelmor.exe";
    const teste::Filho filho = Atualizar([&] {
        QFile::remove(instalador + ".novo");
        ASSERT_TRUE(QFile::copy(outro, instalador + ".novo"));
        ASSERT_EQ(::rename(QFile::encodeName(instalador + ".novo").constData(), QFile::encodeName(instalador).constData()), 0);
    });
    EXPECT_EQ(filho.linhas.filter("MSG:"),
              (QStringList{kPergunta, "MSG:O Zembo Velmor será fechado para que a atualização seja feita", "MSG:" + kFalhaDownload}))
        << filho.saida.toStdString();
    // The program went on to its normal end: it started nothing.
    EXPECT_EQ(filho.codigo, 0) << "a program was started";
    EXPECT_TRUE(filho.linhas.contains("FIM"));
    EXPECT_FALSE(QFile::exists(Pasta("outro-rodou"))) << "a file the download did not write was started";
}

// The temporary folder leads to a folder of another user: the check asks
// nothing, and the answer they put where the check's answer was is never read.
TEST_F(Ataque, AnotherUsersAnswerIsNeverRead) {
    DeOutro(Fazer("alheia", 0777));
    ASSERT_TRUE(QFile::link(Pasta("alheia"), Pasta("tmp-link")));
    Definir("TEMP", Pasta("tmp-link"));
    Escrever(Pasta("falsa"), "!*!x!*!9.0.0!*!" + m_servidor.Url("/deles.exe").toUtf8() + "!*!\r\n");
    Modo(Pasta("falsa"), 0644);
    m_servidor.Rota("/update.php", Resposta{200, "!*!x!*!2.2.0!*!a!*!"});
    plat::SetMsgBoxScript([](const plat::MsgBoxRequest& r) {
        return r.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::No : plat::MsgAnswer::Ok;
    });
    FrmSobre frm;
    frm.show();
    bool trocou = false;
    // Once the answer is in its place, they put theirs there.
    QObject::connect(frm.DL1(), &DL::Completed, &frm, [&] {
        trocou = teste::ComoOutroUsuario(
            QStringLiteral("/bin/sh"),
            {"-c", "for f in \"$1\"/temp01.*; do cp \"$0\" \"$1/x\" && mv -f \"$1/x\" \"$f\"; done", Pasta("falsa"), Pasta("alheia")});
    });
    teste::Clicar(frm.findChild<QLabel*>("Label10"));
    EXPECT_EQ(Mensagens(), QStringList{kSemConexao});
    EXPECT_EQ(m_servidor.Contar("/update.php"), 0);
    EXPECT_FALSE(trocou);
    EXPECT_EQ(LinkAtualizacao(), QString());
}

}  // namespace
}  // namespace zembo
