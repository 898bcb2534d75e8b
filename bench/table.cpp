// The table's costs: shaping a card box, and opening the table with its first
// deal (waits off) against opening an empty window of the same size. The deal
// handles pending events after every step of its animation, so each step
// repaints part of the table: that, not the game's logic, is most of its cost.
#include "game/card_pictures.h"
#include "game/form1.h"
#include "game/support/window_shape.h"
#include "platform/timing.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_GetRegiaoPic(benchmark::State& state) {
    const QImage& card = zembo::FacePicture(13, 1);
    if (card.isNull()) {
        state.SkipWithError("card pictures not found beside the binary");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(zembo::GetRegiaoPic(card, zembo::kVerdeMesa));
}
BENCHMARK(BM_GetRegiaoPic)->Unit(benchmark::kMicrosecond);

void BM_EmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget w;
        w.setFixedSize(800, 600);
        w.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond);

void BM_TableWithFirstDeal(benchmark::State& state) {
    for (auto _ : state) {
        zembo::Form1 table;
        table.show();
        QApplication::processEvents();  // on screen, as the player sees the deal
        table.Activate();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TableWithFirstDeal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZEMBO_NO_SOUND", "1");
    QApplication app(argc, argv);
    plat::SetInstant(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
