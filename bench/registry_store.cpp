// The stored options and hall of fame with large files around them: a record
// saved while the registry file holds a value of 1 MiB (goal: well under
// 100 ms), a record saved to the settings store while the registry cannot be
// written (same goal), the same save made the old way (twenty saves of one value each),
// and a registry file of 100 MiB opened, read by the table, saved at the
// close and at a record (goal: each ends, in seconds). Every run works in a
// temporary XDG configuration folder of its own.
#include "game/scoring.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {

using plat::reg::Root;

double Clock() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// A registry of its own, with a stored hall of fame and options, and one
// more value of the given size in another key.
class Store {
public:
    explicit Store(qsizetype bigValueBytes) {
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        zembo::module1() = zembo::Module1{};
        // Ten games won, each saved as the table saves a record.
        for (int k = 1; k <= zembo::kHallSize; ++k) SaveRecord(QString("Jogador %1").arg(k), 110 - 10 * k);
        zembo::GravarOpcoes();
        if (bigValueBytes > 0) {
            QByteArray text(bigValueBytes, Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
            plat::reg::Key key;
            plat::reg::CreateKey(Root::CurrentUser, "Software\\Outro Programa", key);
            plat::reg::SetValue(key, "Dados", plat::reg::kRegSz, text.constData(),
                                static_cast<std::uint32_t>(text.size() + 1));
            plat::reg::CloseKey(key);
        }
        zembo::LerConfiguracao();
    }

    qint64 FileBytes() const { return QFileInfo(plat::reg::RootFile(Root::CurrentUser).Path()).size(); }

    // A record as the table saves it at the end of a game; each one beats
    // the last, so every save changes all twenty values.
    void SaveRecord() {
        const int score = ++score_;
        SaveRecord(QString("Recorde %1").arg(score), score);
    }

    static void SaveRecord(const QString& name, int score) {
        auto& m = zembo::module1();
        zembo::InsereRecorde(m, zembo::PosicaoNoRecorde(m, score), name, score);
        zembo::GravarRecorde(name, score);
    }

    // The same twenty values written one by one, each its own save.
    void SaveHallValueByValue() {
        const auto& m = zembo::module1();
        const int turn = ++score_;
        for (int k = 1; k <= zembo::kHallSize; ++k) {
            zembo::GravaValorReg(Root::CurrentUser, zembo::ChaveHallDaFama(), "n" + QString::number(k),
                                 QString("Vez %1 %2").arg(turn).arg(m.recnomes[k]));
            zembo::GravaValorReg(Root::CurrentUser, zembo::ChaveHallDaFama(), "p" + QString::number(k),
                                 QString::number(turn));
        }
    }

private:
    QTemporaryDir dir_;
    int score_ = 100;
};

void BM_RecordSave(benchmark::State& state) {
    Store store(state.range(0));
    for (auto _ : state) store.SaveRecord();
    state.counters["file_MiB"] = static_cast<double>(store.FileBytes()) / (1 << 20);
}
BENCHMARK(BM_RecordSave)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same record saves while the registry cannot be written (its folder is
// a file): each goes to the settings store.
void BM_RecordSaveToSettingsStore(benchmark::State& state) {
    Store store(0);
    const QString folder = QFileInfo(plat::reg::RootFile(Root::CurrentUser).Path()).absolutePath();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    blocker.open(QIODevice::WriteOnly);
    for (auto _ : state) store.SaveRecord();
}
BENCHMARK(BM_RecordSaveToSettingsStore)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_HallSavedValueByValue(benchmark::State& state) {
    Store store(state.range(0));
    for (auto _ : state) store.SaveHallValueByValue();
    state.counters["file_MiB"] = static_cast<double>(store.FileBytes()) / (1 << 20);
}
BENCHMARK(BM_HallSavedValueByValue)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(5);

// A file of 100 MiB: the table opens (reads the hall and the options), sets a
// record, and closes (saves the options). Each step timed on its own.
void BM_HundredMiBFile(benchmark::State& state) {
    Store store(100 << 20);
    double load = 0, record = 0, close = 0;
    for (auto _ : state) {
        double t = Clock();
        zembo::LerConfiguracao();
        load += Clock() - t;
        t = Clock();
        store.SaveRecord();
        record += Clock() - t;
        zembo::module1().tipot = zembo::module1().tipot % 8 + 1;
        t = Clock();
        zembo::GravarOpcoes();
        close += Clock() - t;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000 * load / n;
    state.counters["record_ms"] = 1000 * record / n;
    state.counters["close_ms"] = 1000 * close / n;
    state.counters["file_MiB"] = static_cast<double>(store.FileBytes()) / (1 << 20);
}
BENCHMARK(BM_HundredMiBFile)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
