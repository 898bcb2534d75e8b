// Repaint cost of the progress bar: one full repaint of the update window's
// 290 x 13 bar in each style, and a Value sweep 0..100 set by name as the
// downloader sets it. Goal: well under 50 microseconds a repaint.
#include "controls/progress_bar/progress_bar_xp.h"
#include "platform/gdi/std_picture.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using zembo::ProgressBarXP;

std::unique_ptr<ProgressBarXP> MakeBar(int style, bool text) {
    auto bar = std::make_unique<ProgressBarXP>();
    bar->resize(290, 13);
    bar->show();
    bar->SetColor(0xC56A31);
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(170, 193, 231));
    bar->SetImage(std::make_shared<plat::gdi::StdPicture>(tile));
    bar->SetScrolling(style);
    bar->SetShowText(text);
    bar->SetValue(50);
    return bar;
}

// args: style, text (0/1)
void BM_Repaint(benchmark::State& state) {
    auto bar = MakeBar(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) bar->DrawProgressBar();
    state.SetLabel(state.range(1) ? "with text" : "no text");
}
BENCHMARK(BM_Repaint)->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

// One iteration sets Value 0, 1, ..., 100 by name; "per_repaint" is the time
// of one of those 101 repaints.
void BM_ValueSweep(benchmark::State& state) {
    auto bar = MakeBar(static_cast<int>(state.range(0)), false);
    QObject* generic = bar.get();
    for (auto _ : state) {
        for (int percent = 0; percent <= 100; ++percent) generic->setProperty("Value", percent);
    }
    state.counters["per_repaint"] = benchmark::Counter(static_cast<double>(state.iterations()) * 101,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ValueSweep)->DenseRange(0, 9, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
