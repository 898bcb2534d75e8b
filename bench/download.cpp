// The installer download against a local server answering 100 MB:
// - throughput of the downloader's Download, against curl fetching the same
//   answer from the same server in the same run (goal: ratio 0.8 or better;
//   Download also syncs the file to disk before its rename, curl does not);
// - the memory it holds: peak resident set above what the process held
//   before, with an idle window and with a window that is busy now and then
//   (goal: a few megabytes, never the size of the answer; the program as a
//   whole stays far below 200 MB);
// - the processor time the waiting thread spends, during the transfer and
//   during a stall (goal: near zero, not a spinning core);
// - how soon closing the update window stops a download that never ends
//   (goal: well within a second, until the server sees the connection
//   closed and nothing of the download is held any more);
// - the longest the about window goes without handling its events while it
//   checks against a broken server, its message box shown for real (goal:
//   well within a second);
// - how soon a check whose answer never ends or never comes lets its
//   transfer go: from the message to the server seeing the connection closed
//   and no file of it held (goal: well within 2 s), and the processor time
//   of the whole process in the second after (goal: near zero): headers and
//   then nothing, a header that trickles in (both end by their 8 s
//   time-out), and headers, a header line or "100 Continue" answers sent as
//   fast as the connection takes them, for ever;
// - how soon closing the about window ends a check that waits for a server
//   that never answers (goal: well within a second, against its 8 s time-out);
// - how soon the update window reports an installer address off the maker's
//   host, and a completed downloader answers a second Download (goal: well
//   within a second, against their 30 s and 8 s time-outs).
#include "platform/msgbox.h"
#include "platform/timing.h"
#include "tests/update/servidor_local.h"
#include "update/dl.h"
#include "update/frm_sobre.h"
#include "update/frm_up.h"
#include "update/utilitarios.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using zembo::teste::Resposta;
using zembo::teste::ServidorLocal;

constexpr qint64 kTamanho = 100LL << 20;
constexpr double kMiB = 1024.0 * 1024.0;

double CpuDestaThread() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double Relogio() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// A line of /proc/self/status, in bytes ("VmRSS", "VmHWM").
qint64 Status(const char* campo) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(qstrlen(campo) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Starts a new peak of the resident set ("5" to clear_refs); false when the
// system does not let us.
bool NovoPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

int AbertosEm(const QString& pasta) {
    int n = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(pasta + u'/')) ++n;
    return n;
}

struct Contexto {
    ServidorLocal servidor;
    QTemporaryDir pasta;
    QString curl = QStandardPaths::findExecutable("curl");
    std::vector<double> razoes;  // curl time / Download time, one per pair of runs

    Contexto() {
        // Made up as it is sent: the server holds none of it.
        servidor.Rota("/grande.exe", Resposta{.gerar = kTamanho});
        servidor.Rota("/parado.exe", Resposta{.travar = true});
        servidor.Rota("/sem-fim.exe", Resposta{.enviarTamanho = false, .gerar = zembo::teste::kSemFim});
        servidor.Rota("/pequeno.exe", Resposta{200, "x"});
        QDir(pasta.path()).mkpath("Documentos");
        QDir(pasta.path()).mkpath("config");
        QDir(pasta.path()).mkpath("tmp");
        qputenv("XDG_CONFIG_HOME", (pasta.path() + "/config").toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (pasta.path() + "/Documentos").toUtf8());
        qputenv("TEMP", (pasta.path() + "/tmp").toUtf8());
        qputenv("ZEMBO_UPDATE_SERVER", servidor.Base().toUtf8());
    }

    QString Documentos() const { return pasta.path() + "/Documentos"; }

    // One download with the downloader; wall seconds, the waiting thread's
    // processor seconds in cpu, the peak memory above the start in pico.
    // ocupado: the window is busy for that many ms on every tenth notice.
    double ComDL(double& cpu, qint64& pico, int ocupado = 0) const {
        const QString destino = Documentos() + "/ZemboVelmor.exe";
        zembo::DL dl;
        QObject barra;
        int avisos = 0;
        QObject::connect(&dl, &zembo::DL::Progress, [&] {
            if (ocupado > 0 && ++avisos % 10 == 0) QThread::msleep(ocupado);
        });
        NovoPico();
        const qint64 antes = Status("VmRSS");
        const double t0 = Relogio(), c0 = CpuDestaThread();
        const int r = dl.Download(servidor.Url("/grande.exe"), destino, &barra, "Id", 30);
        const double t = Relogio() - t0;
        cpu = CpuDestaThread() - c0;
        pico = Status("VmHWM") - antes;
        const bool ok = r == zembo::DL::kConcluido && QFile(destino).size() == kTamanho;
        QFile::remove(destino);
        return ok ? t : -1.0;
    }

    double ComCurl() const {
        const QString destino = pasta.path() + "/curl.exe";
        const double t0 = Relogio();
        const int r = QProcess::execute(curl, {"-s", "-f", "-o", destino, servidor.Url("/grande.exe")});
        const double t = Relogio() - t0;
        const bool ok = r == 0 && QFile(destino).size() == kTamanho;
        QFile::remove(destino);
        return ok ? t : -1.0;
    }
};

Contexto* g_ctx = nullptr;

// Download and curl take turns (the order swapping every time), so that
// whatever the machine does meanwhile weighs on both alike.
void BM_DownloadVsCurl(benchmark::State& state) {
    if (g_ctx->curl.isEmpty()) {
        state.SkipWithError("curl is not installed");
        for (auto _ : state) {
        }
        return;
    }
    double somaDl = 0, somaCurl = 0, cpu = 0;
    qint64 picoMaior = 0;
    int vez = 0;
    for (auto _ : state) {
        double cpuDl = 0, dl = 0, curl = 0;
        qint64 pico = 0;
        if (vez++ % 2 == 0) {
            dl = g_ctx->ComDL(cpuDl, pico);
            curl = g_ctx->ComCurl();
        } else {
            curl = g_ctx->ComCurl();
            dl = g_ctx->ComDL(cpuDl, pico);
        }
        if (dl <= 0 || curl <= 0) {
            state.SkipWithError("a download failed");
            break;
        }
        state.SetIterationTime(dl);
        somaDl += dl;
        somaCurl += curl;
        cpu += cpuDl;
        picoMaior = std::max(picoMaior, pico);
        g_ctx->razoes.push_back(curl / dl);
    }
    state.SetBytesProcessed(state.iterations() * kTamanho);
    state.counters["curl_MBps"] = vez * (kTamanho / kMiB) / somaCurl;
    state.counters["wait_cpu_share"] = cpu / somaDl;
    state.counters["peak_rss_growth_MB"] = picoMaior / kMiB;
}
BENCHMARK(BM_DownloadVsCurl)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// The same download while the window is busy for 50 ms on every tenth
// notice: slower, but its memory stays where it was.
void BM_DownloadWithBusyWindow(benchmark::State& state) {
    qint64 picoMaior = 0;
    for (auto _ : state) {
        double cpu = 0;
        qint64 pico = 0;
        const double t = g_ctx->ComDL(cpu, pico, 50);
        if (t <= 0) {
            state.SkipWithError("the download failed");
            break;
        }
        state.SetIterationTime(t);
        picoMaior = std::max(picoMaior, pico);
    }
    state.SetBytesProcessed(state.iterations() * kTamanho);
    state.counters["peak_rss_growth_MB"] = picoMaior / kMiB;
}
BENCHMARK(BM_DownloadWithBusyWindow)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// A server that never answers: the whole wait is idle time.
void BM_StalledWait(benchmark::State& state) {
    double cpu = 0, parede = 0;
    for (auto _ : state) {
        zembo::DL dl;
        QObject barra;
        const double t0 = Relogio(), c0 = CpuDestaThread();
        dl.Download(g_ctx->servidor.Url("/parado.exe"), g_ctx->Documentos() + "/nada", &barra, "Id", 2);
        parede += Relogio() - t0;
        cpu += CpuDestaThread() - c0;
        state.SetIterationTime(Relogio() - t0);
    }
    state.counters["wait_cpu_ms_per_s"] = 1000.0 * cpu / parede;
}
BENCHMARK(BM_StalledWait)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The update window on an answer that never ends: after 20 MB it is closed.
// Times from the close to the end of the window's wait, to the moment the
// server sees the connection closed, and to no file of the download held.
void BM_StopAfterClose(benchmark::State& state) {
    double somaEspera = 0, somaConexao = 0, somaArquivo = 0, pior = 0;
    zembo::LinkAtualizacao() = g_ctx->servidor.Url("/sem-fim.exe");
    plat::SetMsgBoxScript([](const plat::MsgBoxRequest&) { return plat::MsgAnswer::Ok; });
    int caixas = 0;
    plat::SetShownBoxRecorder([&](const plat::ShownBox&) { ++caixas; });
    for (auto _ : state) {
        zembo::FrmUp frm;
        double fechou = 0, conexao = -1, arquivo = -1;
        bool pedido = false;
        QObject::connect(frm.DL1(), &zembo::DL::Progress, &frm, [&](qint64 lidos, qint64, const QString&) {
            if (pedido || lidos < (20 << 20)) return;
            pedido = true;
            QTimer::singleShot(0, &frm, [&] {
                fechou = Relogio();
                frm.close();
            });
        });
        frm.exec();
        const double espera = Relogio() - fechou;
        // What the window no longer waits for: the network and the file.
        while ((conexao < 0 || arquivo < 0) && Relogio() - fechou < 5.0) {
            QCoreApplication::processEvents();
            if (conexao < 0 && g_ctx->servidor.Abertas() == 0) conexao = Relogio() - fechou;
            if (arquivo < 0 && AbertosEm(g_ctx->Documentos()) == 0) arquivo = Relogio() - fechou;
        }
        if (conexao < 0 || arquivo < 0 || caixas > 0) {
            state.SkipWithError("the download went on after the window closed");
            break;
        }
        state.SetIterationTime(std::max(conexao, arquivo));
        somaEspera += espera;
        somaConexao += conexao;
        somaArquivo += arquivo;
        pior = std::max({pior, espera, conexao, arquivo});
    }
    plat::SetShownBoxRecorder(nullptr);
    plat::SetMsgBoxScript(nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["window_wait_ends_ms"] = 1000.0 * somaEspera / n;
    state.counters["server_sees_close_ms"] = 1000.0 * somaConexao / n;
    state.counters["file_gone_ms"] = 1000.0 * somaArquivo / n;
    state.counters["worst_ms"] = 1000.0 * pior;
}
BENCHMARK(BM_StopAfterClose)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The about window's check against a broken server, with the real message
// box: the longest gap between two turns of its event handling, and the
// peak memory above the start.
void Checar(benchmark::State& state, const Resposta& resposta) {
    g_ctx->servidor.Rota("/update.php", resposta);
    double piorGap = 0;
    qint64 picoMaior = 0;
    for (auto _ : state) {
        zembo::FrmSobre frm;
        frm.show();
        double ultimo = Relogio(), gap = 0;
        QTimer pulso;
        QObject::connect(&pulso, &QTimer::timeout, [&] {
            const double agora = Relogio();
            gap = std::max(gap, agora - ultimo);
            ultimo = agora;
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) caixa->accept();
        });
        pulso.start(10);
        NovoPico();
        const qint64 antes = Status("VmRSS");
        const double t0 = Relogio();
        QLabel* atualizar = frm.findChild<QLabel*>("Label10");
        const QPointF meio(atualizar->width() / 2.0, atualizar->height() / 2.0);
        QMouseEvent aperta(QEvent::MouseButtonPress, meio, atualizar->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(atualizar, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, meio, atualizar->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(atualizar, &solta);
        state.SetIterationTime(Relogio() - t0);
        piorGap = std::max(piorGap, gap);
        picoMaior = std::max(picoMaior, Status("VmHWM") - antes);
    }
    state.counters["longest_stall_ms"] = 1000.0 * piorGap;
    state.counters["peak_rss_growth_MB"] = picoMaior / kMiB;
}

void BM_Check400MBAnswer(benchmark::State& state) { Checar(state, Resposta{.gerar = 400LL << 20}); }
void BM_CheckEndlessAnswer(benchmark::State& state) {
    Checar(state, Resposta{.enviarTamanho = false, .gerar = zembo::teste::kSemFim});
}
// Just within the answer's bound: a raw offer line of 60 KB, line feeds in it.
void BM_CheckLongLine(benchmark::State& state) {
    QByteArray linha = "x!*!2.3.0!*!";
    while (linha.size() < 60 * 1024) linha += QByteArray(99, 'a') + '\n';
    Checar(state, Resposta{.corpo = linha});
}
BENCHMARK(BM_Check400MBAnswer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEndlessAnswer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLongLine)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Clicks a label the way the user does.
void Clicar(QWidget* w) {
    const QPointF meio(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, w->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, w->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

// Handles events until the server sees no connection open and nothing is
// held in the temporary folder; seconds since desde, or -1 after 10 s.
double AteSoltar(double desde) {
    const QString tmp = g_ctx->pasta.path() + "/tmp";
    while (Relogio() - desde < 10.0) {
        QCoreApplication::processEvents();
        if (g_ctx->servidor.Abertas() == 0 && AbertosEm(tmp) == 0) return Relogio() - desde;
        QThread::msleep(1);
    }
    return -1.0;
}

// The whole process's processor time, in seconds.
double CpuDoProcesso() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// The processor time of the whole process while its window's events are
// handled for a second, in seconds per second.
double CpuPorSegundo() {
    const double c0 = CpuDoProcesso(), r0 = Relogio();
    while (Relogio() - r0 < 1.0) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return (CpuDoProcesso() - c0) / (Relogio() - r0);
}

// The check against a server whose answer never ends or never comes: from
// the click to the message, from the message to the transfer let go, and
// the processor time of the whole process in the second after that (the
// window open, its events handled), against a second of the same window
// before the click.
void AteAMensagem(benchmark::State& state, const Resposta& resposta) {
    g_ctx->servidor.Rota("/update.php", resposta);
    double somaMensagem = 0, soma = 0, pior = 0, cpuDepois = 0, cpuAntes = 0;
    qint64 picoMaior = 0;
    for (auto _ : state) {
        zembo::FrmSobre frm;
        frm.show();
        double mensagem = 0;
        plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
            mensagem = Relogio();
            return plat::MsgAnswer::Ok;
        });
        cpuAntes = std::max(cpuAntes, CpuPorSegundo());
        NovoPico();
        const qint64 antes = Status("VmRSS");
        const double clique = Relogio();
        Clicar(frm.findChild<QLabel*>("Label10"));
        const double t = AteSoltar(mensagem);
        if (mensagem == 0 || t < 0) {
            state.SkipWithError("the transfer was kept after the message");
            break;
        }
        cpuDepois = std::max(cpuDepois, CpuPorSegundo());
        state.SetIterationTime(t);
        somaMensagem += mensagem - clique;
        soma += t;
        pior = std::max(pior, t);
        picoMaior = std::max(picoMaior, Status("VmHWM") - antes);
    }
    plat::SetMsgBoxScript(nullptr);
    const double n = std::max<double>(1, state.iterations());
    state.counters["message_after_s"] = somaMensagem / n;
    state.counters["closed_after_message_ms"] = 1000.0 * soma / n;
    state.counters["worst_ms"] = 1000.0 * pior;
    state.counters["cpu_after_ms_per_s"] = 1000.0 * cpuDepois;
    state.counters["cpu_before_ms_per_s"] = 1000.0 * cpuAntes;
    state.counters["peak_rss_growth_MB"] = picoMaior / kMiB;
}

const QByteArray kStatus = "HTTP/1.1 200 OK\r\n";

// Headers, then nothing: the 8 s time-out ends it.
void BM_TimeOutLetsTheTransferGo(benchmark::State& state) {
    AteAMensagem(state, Resposta{.corpo = "!*!x!*!2.3.0!*!a!*!", .travarApos = 0});
}
// A header that trickles in for ever, a byte every 50 ms: the time-out again.
void BM_TimeOutInATricklingHeader(benchmark::State& state) {
    AteAMensagem(state, Resposta{.pedaco = 1, .intervaloMs = 50, .bruto = kStatus, .repetir = "X-Pad: a\r\n"});
}
// Headers as fast as the connection takes them, for ever.
void BM_EndlessHeaderLines(benchmark::State& state) {
    AteAMensagem(state, Resposta{.bruto = kStatus, .repetir = "X-Pad: aaaaaaaaaaaaaaaa\r\n"});
}
void BM_EndlessHeaderLine(benchmark::State& state) {
    AteAMensagem(state, Resposta{.bruto = kStatus + "X-Pad: ", .repetir = QByteArray(4096, 'a')});
}
void BM_EndlessContinue(benchmark::State& state) {
    AteAMensagem(state, Resposta{.bruto = "", .repetir = "HTTP/1.1 100 Continue\r\n\r\n"});
}
BENCHMARK(BM_TimeOutLetsTheTransferGo)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeOutInATricklingHeader)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndlessHeaderLines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndlessHeaderLine)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndlessContinue)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The about window closed 100 ms into a check that the server never answers:
// from the close to the end of the check, and to the transfer let go.
void BM_CloseDuringCheck(benchmark::State& state) {
    g_ctx->servidor.Rota("/update.php", Resposta{.travar = true});
    plat::SetMsgBoxScript([](const plat::MsgBoxRequest&) { return plat::MsgAnswer::Ok; });
    double somaFim = 0, somaSolto = 0, pior = 0;
    for (auto _ : state) {
        zembo::FrmSobre frm;
        frm.show();
        double fechou = 0;
        QTimer::singleShot(100, &frm, [&] {
            fechou = Relogio();
            frm.close();
        });
        Clicar(frm.findChild<QLabel*>("Label10"));
        const double fim = Relogio() - fechou;
        const double solto = AteSoltar(fechou);
        if (fechou == 0 || solto < 0 || frm.DL1()->ExpirouTempo()) {
            state.SkipWithError("the check went on after the window closed");
            break;
        }
        state.SetIterationTime(std::max(fim, solto));
        somaFim += fim;
        somaSolto += solto;
        pior = std::max({pior, fim, solto});
    }
    plat::SetMsgBoxScript(nullptr);
    const double n = std::max<double>(1, state.iterations());
    state.counters["check_ends_ms"] = 1000.0 * somaFim / n;
    state.counters["transfer_gone_ms"] = 1000.0 * somaSolto / n;
    state.counters["worst_ms"] = 1000.0 * pior;
}
BENCHMARK(BM_CloseDuringCheck)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The update window given an installer on another host: from showing it to
// its failure message.
void BM_InstallerOffTheMakersHost(benchmark::State& state) {
    zembo::LinkAtualizacao() = QStringLiteral("http://zarnip.example.com/inst.exe");
    double soma = 0, pior = 0;
    for (auto _ : state) {
        double mensagem = 0;
        plat::SetMsgBoxScript([&](const plat::MsgBoxRequest&) {
            mensagem = Relogio();
            return plat::MsgAnswer::Ok;
        });
        zembo::FrmUp frm;
        const double t0 = Relogio();
        frm.exec();
        if (mensagem == 0) {
            state.SkipWithError("no message");
            break;
        }
        state.SetIterationTime(mensagem - t0);
        soma += mensagem - t0;
        pior = std::max(pior, mensagem - t0);
    }
    plat::SetMsgBoxScript(nullptr);
    state.counters["message_after_ms"] = 1000.0 * soma / std::max<double>(1, state.iterations());
    state.counters["worst_ms"] = 1000.0 * pior;
}
BENCHMARK(BM_InstallerOffTheMakersHost)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A second Download on a downloader that has completed one: it answers with
// that request's state at once, whatever the server does.
void BM_CompletedControlAnswers(benchmark::State& state) {
    const QString destino = g_ctx->Documentos() + "/pequeno.exe";
    double soma = 0, pior = 0;
    for (auto _ : state) {
        zembo::DL dl;
        QObject barra;
        if (dl.Download(g_ctx->servidor.Url("/pequeno.exe"), destino, &barra) != zembo::DL::kConcluido) {
            state.SkipWithError("the first download failed");
            break;
        }
        const double t0 = Relogio();
        dl.Download(g_ctx->servidor.Url("/parado.exe"), destino + ".2", &barra);
        const double t = Relogio() - t0;
        state.SetIterationTime(t);
        soma += t;
        pior = std::max(pior, t);
    }
    QFile::remove(destino);
    state.counters["answer_after_ms"] = 1000.0 * soma / std::max<double>(1, state.iterations());
    state.counters["worst_ms"] = 1000.0 * pior;
}
BENCHMARK(BM_CompletedControlAnswers)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Contexto ctx;
    g_ctx = &ctx;
    if (!NovoPico()) std::printf("Note: the peak memory cannot be reset here; peaks are since the start\n");
    benchmark::RunSpecifiedBenchmarks();
    if (!ctx.razoes.empty()) {
        std::sort(ctx.razoes.begin(), ctx.razoes.end());
        std::printf("Download vs curl throughput ratio, median of %zu pairs: %.2f (lowest %.2f, highest %.2f; goal 0.8 or better)\n",
                    ctx.razoes.size(), ctx.razoes[ctx.razoes.size() / 2], ctx.razoes.front(), ctx.razoes.back());
    }
    std::printf("Peak resident set of the whole run: %.1f MB\n", Status("VmHWM") / kMiB);
    benchmark::Shutdown();
    g_ctx = nullptr;
    return 0;
}
