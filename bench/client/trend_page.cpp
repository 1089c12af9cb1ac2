// The trend page with 16 series of 100,000 readings each, on the offscreen
// platform in a page of fixed size: a redraw of the whole span, the longest
// time the window stands still per reading while readings arrive every 5 s
// (the handler and the redraw that follows it), and the export of the
// 100,000 readings to a CSV file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

#include "bench/client/Probe.h"
#include "bench/client/QtBenchMain.h"
#include "registers/ui/ClientModel.h"
#include "server/ui/DeviceSelection.h"
#include "trend/ui/TrendPage.h"

using namespace izleme;
using namespace izleme::bench;

namespace {

constexpr std::int64_t kStart = 1'700'000'000'000;
constexpr int kFilledSeries = 16;
constexpr int kReadings = 100'000;

Reading readingNumber(std::int64_t i) {
    Reading r;
    r.arrivalMs = kStart + i * 5000;
    r.values.fill(std::numeric_limits<double>::quiet_NaN());
    for (int s = 0; s < kFilledSeries; ++s)
        r.values[static_cast<std::size_t>(s)] =
            std::round((100.0 * (s + 1) + 10.0 * std::sin(0.002 * static_cast<double>(i) + s)) * 10) / 10;
    return r;
}

// A shown trend page of 1100 x 600 pixels with 16 series ticked and the whole span shown.
struct Trend {
    ClientModel model;
    DeviceSelection selection;
    QWidget sheet;
    TrendPage* page = nullptr;
    std::int64_t now = kStart;

    Trend() {
        sheet.resize(1100, 600);
        page = new TrendPage(model, selection, &sheet);
        page->setClock([this] { return now; });
        model.setActiveSerialText(QStringLiteral("12001"));
        for (int s = 0; s < kFilledSeries; ++s) page->trendSeries->item(s)->setCheckState(Qt::Checked);
        page->trendWindow->setCurrentIndex(page->trendWindow->findText(QStringLiteral("Tümü")));
        for (std::int64_t i = 0; i < kReadings; ++i)
            emit model.readingArrived(QStringLiteral("12001"), readingNumber(i));
        now = kStart + (kReadings - 1) * 5000;
        sheet.show();
        QCoreApplication::processEvents();
        page->redraw();
    }
};

void redrawWholeSpan(benchmark::State& state) {
    Trend t;
    for (auto _ : state) t.page->redraw();
    state.counters["store_MB"] = static_cast<double>(t.page->history().bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(redrawWholeSpan)->Unit(benchmark::kMillisecond);

// Each arrival: the model's signal reaches the page, then the redraw that the
// timer does at its next tick. The figure is the longest of them.
void stallPerArrival(benchmark::State& state) {
    Trend t;
    std::int64_t i = kReadings;
    std::vector<double> samples;
    std::vector<double> cpu;  // the processor's time, which other programs on a busy machine do not stretch
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuStart = std::clock();
        emit t.model.readingArrived(QStringLiteral("12001"), readingNumber(i));
        t.now = kStart + i * 5000;
        t.page->redraw();
        samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        ++i;
    }
    const Spread s = spreadOf(samples);
    state.counters["median_ms"] = s.median;
    state.counters["longest_ms"] = s.max;
    state.counters["cpu_median_ms"] = spreadOf(cpu).median;
    state.counters["cpu_longest_ms"] = spreadOf(cpu).max;
}
BENCHMARK(stallPerArrival)->Unit(benchmark::kMillisecond)->Iterations(60);

void exportCsv100000(benchmark::State& state) {
    Trend t;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("egilim.csv"));
    for (auto _ : state) {
        const QString error = t.page->exportTo(path);
        if (!error.isEmpty()) state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(exportCsv100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
