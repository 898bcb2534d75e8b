// The installer download: 200 MB from a local server with the downloader's
// Download, against curl fetching the same file from the same server in the
// same run. Reports the throughput of each, their ratio (goal: 0.8 or
// better), and the processor time the waiting thread spends, during the
// transfer and during a stall (goal: near zero, not a spinning core).
#include "tests/update/servidor_local.h"
#include "update/dl.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using zembo::teste::Resposta;
using zembo::teste::ServidorLocal;

constexpr qint64 kTamanho = 200LL << 20;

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

struct Contexto {
    ServidorLocal servidor;
    QTemporaryDir pasta;
    QString curl = QStandardPaths::findExecutable("curl");
    std::vector<double> razoes;  // curl time / Download time, one per pair of runs

    Contexto() {
        QByteArray corpo(kTamanho, '\0');
        for (qint64 i = 0; i < kTamanho; i += 4096) corpo[i] = static_cast<char>(i >> 12);
        servidor.Rota("/grande.exe", Resposta{200, corpo});
        servidor.Rota("/parado.exe", Resposta{.travar = true});
    }

    // One download with the downloader; wall seconds, and the waiting
    // thread's processor seconds in cpu.
    double ComDL(double& cpu) const {
        const QString destino = pasta.path() + "/ZemboVelmor.exe";
        zembo::DL dl;
        QObject barra;
        const double t0 = Relogio(), c0 = CpuDestaThread();
        const int r = dl.Download(servidor.Url("/grande.exe"), destino, &barra, "Id", 30);
        const double t = Relogio() - t0;
        cpu = CpuDestaThread() - c0;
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
    int vez = 0;
    for (auto _ : state) {
        double cpuDl = 0, dl = 0, curl = 0;
        if (vez++ % 2 == 0) {
            dl = g_ctx->ComDL(cpuDl);
            curl = g_ctx->ComCurl();
        } else {
            curl = g_ctx->ComCurl();
            dl = g_ctx->ComDL(cpuDl);
        }
        if (dl <= 0 || curl <= 0) {
            state.SkipWithError("a download failed");
            break;
        }
        state.SetIterationTime(dl);
        somaDl += dl;
        somaCurl += curl;
        cpu += cpuDl;
        g_ctx->razoes.push_back(curl / dl);
    }
    state.SetBytesProcessed(state.iterations() * kTamanho);
    state.counters["curl_MBps"] = vez * (kTamanho / 1048576.0) / somaCurl;
    state.counters["wait_cpu_share"] = cpu / somaDl;
}
BENCHMARK(BM_DownloadVsCurl)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// A server that never answers: the whole wait is idle time.
void BM_StalledWait(benchmark::State& state) {
    double cpu = 0, parede = 0;
    for (auto _ : state) {
        zembo::DL dl;
        QObject barra;
        const double t0 = Relogio(), c0 = CpuDestaThread();
        dl.Download(g_ctx->servidor.Url("/parado.exe"), g_ctx->pasta.path() + "/nada", &barra, "Id", 2);
        parede += Relogio() - t0;
        cpu += CpuDestaThread() - c0;
        state.SetIterationTime(Relogio() - t0);
    }
    state.counters["wait_cpu_ms_per_s"] = 1000.0 * cpu / parede;
}
BENCHMARK(BM_StalledWait)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Contexto ctx;
    g_ctx = &ctx;
    benchmark::RunSpecifiedBenchmarks();
    if (!ctx.razoes.empty()) {
        std::sort(ctx.razoes.begin(), ctx.razoes.end());
        std::printf("Download vs curl throughput ratio, median of %zu pairs: %.2f (lowest %.2f, highest %.2f; goal 0.8 or better)\n",
                    ctx.razoes.size(), ctx.razoes[ctx.razoes.size() / 2], ctx.razoes.front(), ctx.razoes.back());
    }
    benchmark::Shutdown();
    g_ctx = nullptr;
    return 0;
}
