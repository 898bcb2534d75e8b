// Transfers that would never end by themselves, in the about window's check
// and in the update window: however far the answer got, whatever the server
// keeps sending, the check or download ends with its message, and by then
// its connection is closed and nothing of it is held.
#include "ambiente_servidor.h"
#include "cliques.h"
#include "nomes.h"
#include "relogio_falso.h"
#include "servidor_local.h"

#include "update/dl.h"
#include "update/frm_sobre.h"
#include "update/frm_up.h"
#include "update/utilitarios.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteComServidor;
using teste::kFalhaDownload;
using teste::kSemConexao;
using teste::Resposta;

const QByteArray kStatus = "HTTP/1.1 200 OK\r\n";

// Answers that keep the network busy before their data could ever begin.
struct CasoSemFim {
    const char* nome;
    Resposta resposta;
};

const auto kSemFimNoCabecalho = ::testing::Values(
    CasoSemFim{"HeaderLinesWithoutEnd", Resposta{.bruto = kStatus, .repetir = "X-Pad: aaaaaaaaaaaaaaaa\r\n"}},
    CasoSemFim{"HeaderLineWithoutEnd", Resposta{.bruto = kStatus + "X-Pad: ", .repetir = QByteArray(4096, 'a')}},
    CasoSemFim{"StatusLineWithoutEnd", Resposta{.bruto = "HTTP/1.1 200 ", .repetir = QByteArray(4096, 'a')}},
    CasoSemFim{"ContinueWithoutEnd", Resposta{.bruto = "", .repetir = "HTTP/1.1 100 Continue\r\n\r\n"}});

class Transferencia : public AmbienteComServidor {
protected:
    // Once a megabyte of the answer has gone out (the client is deep in
    // it), the clock runs past any time-out: nothing here waits for one.
    void ExpirarAposUmMega(const QString& caminho, QObject* contexto) {
        auto* vigia = new QTimer(contexto);
        QObject::connect(vigia, &QTimer::timeout, contexto, [this, caminho, vigia] {
            if (m_servidor.Enviados(caminho) < (1 << 20)) return;
            vigia->stop();
            teste::AvancarRelogio(31.0);
        });
        vigia->start(10);
    }
};

class ConsultaSemFim : public Transferencia, public ::testing::WithParamInterface<CasoSemFim> {};

TEST_P(ConsultaSemFim, EndsWithItsConnectionClosed) {
    m_servidor.Rota("/update.php", GetParam().resposta);
    int abertosNaMensagem = -1;
    plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
        abertosNaMensagem = AbertosEm(Pasta("tmp"));
        return plat::MsgAnswer::Ok;
    });
    {
        FrmSobre frm;
        frm.show();
        ExpirarAposUmMega("/update.php", &frm);
        teste::Clicar(frm.findChild<QLabel*>("Label10"));
        EXPECT_EQ(Mensagens(), QStringList{kSemConexao});
        EXPECT_EQ(abertosNaMensagem, 0) << "its file was still held";
        // The window is still open: the check alone let go of the connection.
        EXPECT_TRUE(m_servidor.TodasFechadas()) << "the transfer went on after the check";
        EXPECT_TRUE(frm.isVisible());
    }
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
    EXPECT_EQ(m_servidor.Contar("/update.php"), 1);
}

INSTANTIATE_TEST_SUITE_P(Respostas, ConsultaSemFim, kSemFimNoCabecalho, teste::PeloNome());

class DownloadSemFim : public Transferencia, public ::testing::WithParamInterface<CasoSemFim> {};

TEST_P(DownloadSemFim, EndsWithItsConnectionClosed) {
    Escrever(Pasta("Documentos") + "/ZemboVelmor.exe", "instalador antigo");
    m_servidor.Rota("/inst.exe", GetParam().resposta);
    LinkAtualizacao() = m_servidor.Url("/inst.exe");
    int abertosNaMensagem = -1;
    plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
        abertosNaMensagem = AbertosEm(Pasta("Documentos"));
        return plat::MsgAnswer::Ok;
    });
    FrmUp frm;
    ExpirarAposUmMega("/inst.exe", &frm);
    frm.exec();
    EXPECT_EQ(Mensagens(), QStringList{kFalhaDownload});
    EXPECT_EQ(abertosNaMensagem, 0) << "its file was still held";
    EXPECT_TRUE(m_servidor.TodasFechadas()) << "the transfer went on after the download";
    EXPECT_EQ(Arquivos("Documentos"), QStringList{"ZemboVelmor.exe"});
    EXPECT_EQ(Ler(Pasta("Documentos") + "/ZemboVelmor.exe"), QByteArray("instalador antigo"));
}

INSTANTIATE_TEST_SUITE_P(Respostas, DownloadSemFim, kSemFimNoCabecalho, teste::PeloNome());

// A check that runs out of time ends its transfer wherever it stood: before
// any answer, in the middle of a header that trickles in, after the header,
// in the middle of the data.
struct CasoParado {
    const char* nome;
    Resposta resposta;
    bool aposDados;  // the clock runs out only once some data have come
};

class TempoEsgotado : public AmbienteComServidor, public ::testing::WithParamInterface<CasoParado> {};

TEST_P(TempoEsgotado, EndsItsTransferWhereverItStood) {
    m_servidor.Rota("/update.php", GetParam().resposta);
    FrmSobre frm;
    frm.show();
    int avisos = 0;
    QObject::connect(frm.DL1(), &DL::Progress, &frm, [&] {
        if (++avisos == 1 && GetParam().aposDados) QTimer::singleShot(0, &frm, [] { teste::AvancarRelogio(9.0); });
    });
    auto escuta = m_servidor.AoPedir([&](const QString&) {
        if (!GetParam().aposDados) teste::AvancarRelogio(9.0);
    });
    int abertosNaMensagem = -1;
    plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
        abertosNaMensagem = AbertosEm(Pasta("tmp"));
        return plat::MsgAnswer::Ok;
    });
    teste::Clicar(frm.findChild<QLabel*>("Label10"));
    EXPECT_EQ(Mensagens(), QStringList{kSemConexao});
    EXPECT_TRUE(frm.DL1()->ExpirouTempo());
    EXPECT_EQ(avisos, GetParam().aposDados ? 1 : 0);
    EXPECT_EQ(abertosNaMensagem, 0) << "its file was still held";
    EXPECT_TRUE(m_servidor.TodasFechadas()) << "the connection stayed open";
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(Arquivos("tmp").isEmpty()) << Arquivos("tmp").join(", ").toStdString();
    EXPECT_EQ(m_servidor.Contar("/update.php"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Estados, TempoEsgotado,
    ::testing::Values(
        CasoParado{"NoAnswer", Resposta{.travar = true}, false},
        CasoParado{"HeaderTrickling", Resposta{.pedaco = 1, .intervaloMs = 50, .bruto = kStatus, .repetir = "X-Pad: a\r\n"}, false},
        CasoParado{"HeaderThenNothing", Resposta{.corpo = "!*!x!*!2.3.0!*!a!*!", .travarApos = 0}, false},
        CasoParado{"PartOfTheData", Resposta{.corpo = "!*!x!*!2.3.0!*!a!*!", .travarApos = 5}, true}),
    teste::PeloNome());

}  // namespace
}  // namespace zembo
