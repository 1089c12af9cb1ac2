// The fleet window of the real client: its model of 10,000 rows in a shown
// table (sorting by a column, filtering, one row updated from a reply), and a
// ratio scan of about 1,000 devices against merkez-sim over loopback with no
// delay: the client's CPU time per device, the longest stall of the window,
// the wall time, at each in-flight limit.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <ctime>

#include "bench/client/ClientBench.h"
#include "bench/client/QtBenchMain.h"
#include "fleet/core/RatioScan.h"
#include "fleet/ui/FleetModel.h"
#include "fleet/ui/RatioScanRunner.h"
#include "fleet/ui/TFrmOzet.h"

using namespace izleme;
using namespace izleme::bench;

namespace {

constexpr int kRows = 10000;

// A model of 10,000 devices, every relay and meter with a reply, in a shown table.
struct ShownModel {
    FleetModel model;
    QTableView view;
    std::vector<std::string> f = std::vector<std::string>(9);

    ShownModel() {
        const char* models[] = {"KLM200", "KRT100", "KRT100", "KRT100", "KRT100",
                                "ZDN100", "KRT100", "KRT100", "KRT100", "KRT100"};
        for (int i = 0; i < kRows; ++i)
            model.table().addDevice("Bölge " + std::to_string(i / 50 + 1), models[i % 10],
                                    "Pano " + std::to_string(i * 7919 % 10000), std::to_string(2000000 + i));
        for (int i = 0; i < kRows; ++i)
            if (i % 10 != 0) reply(i, i * 13 % 300);
        model.devicesAdded();
        model.flush();
        view.setModel(&model);
        view.resize(1000, 600);
        view.show();
        QCoreApplication::processEvents();
    }
    void reply(int i, int inductive) {
        f = {std::to_string(2000000 + i),
             std::to_string(1 + i % 28) + ".02.2024",
             "04.03.2024",
             "1000",
             "2000",
             "0",
             std::to_string(inductive),
             "0",
             std::to_string(i * 7 % 200)};
        model.rowsChanged(
            model.table().rangeReply({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]}, '.', 1700000000000 + i));
    }
};

void BM_FleetModelSort(benchmark::State& state) {
    ShownModel m;
    bool up = true;
    for (auto _ : state) {
        m.model.sort(static_cast<int>(state.range(0)), up ? Qt::AscendingOrder : Qt::DescendingOrder);
        up = !up;
    }
}
BENCHMARK(BM_FleetModelSort)->DenseRange(0, fleet::columnCount - 1)->Unit(benchmark::kMillisecond);

void BM_FleetModelFilter(benchmark::State& state) {
    ShownModel m;
    m.model.sort(int(fleet::Column::InductiveRatio), Qt::DescendingOrder);
    std::vector<fleet::FleetFilter> filters(3);
    filters[0].group = "BöLGE 17";
    filters[1].penalty = fleet::FleetFilter::Class::Penalty;
    filters[2].text = "pano 12";
    std::size_t n = 0;
    for (auto _ : state) m.model.setFilter(filters[n++ % filters.size()]);
}
BENCHMARK(BM_FleetModelFilter)->Unit(benchmark::kMillisecond);

// One reply: the table's row and its move in the shown, sorted view.
void BM_FleetModelRowFromReply(benchmark::State& state) {
    ShownModel m;
    m.model.sort(static_cast<int>(state.range(0)), Qt::AscendingOrder);
    int i = 1;
    for (auto _ : state) {
        i = (i * 31 + 7) % kRows;
        if (i % 10 == 0) ++i;
        m.reply(i, i * 17 % 300);
    }
}
BENCHMARK(BM_FleetModelRowFromReply)
    ->Arg(int(fleet::Column::InductiveRatio))
    ->Arg(int(fleet::Column::Name))
    ->Unit(benchmark::kMicrosecond);

// A scan of the generated plants: 1,112 of them hold 1,000 relays and meters,
// with the demo's three about 1,003 devices.
void BM_Scan(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    Sim sim({"--seed", "1", "--records-every", "0", "--devices", "1112"});
    ShellFixture shell;
    if (sim.port() == 0 || !logIn(shell, "demo", "demo", sim.port())) {
        state.SkipWithError("no login");
        return;
    }
    shell.ana().CihazOzeti1->trigger();
    TFrmOzet* ozet = shell.forms.FrmOzet;
    if (!spinUntil([&] { return ozet->tblOzet->model()->rowCount() == 1112 + 5; }, 30000)) {
        state.SkipWithError("the fleet window did not fill");
        return;
    }
    ozet->runner().setInFlightLimit(inFlight);
    ozet->dtOzetIlk->setDate(QDate(2024, 3, 1));
    ozet->dtOzetSon->setDate(QDate(2024, 3, 3));
    double wallMs = 0, cpuMs = 0, stallMs = 0, scanStallMs = 0;
    int devices = 0;
    for (auto _ : state) {
        StallProbe probe;
        // The stall while the devices are asked and answered, before the
        // summary and the alarm window at the end.
        QObject context;
        QObject::connect(&ozet->runner(), &RatioScanRunner::deviceDone, &context, [&] {
            if (ozet->runner().scan()->left() == 0) scanStallMs = std::max(scanStallMs, probe.longestStallMs());
        });
        QElapsedTimer wall;
        probe.start();
        wall.start();
        const std::clock_t cpu = std::clock();
        ozet->btnTara->click();
        const bool done = spinUntil([&] { return ozet->btnTara->isEnabled(); }, 300000);
        cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        probe.stop();
        if (!done) {
            state.SkipWithError("the scan did not end");
            return;
        }
        stallMs = std::max(stallMs, probe.longestStallMs());
        devices = ozet->runner().scan()->done();
        state.SetIterationTime(wallMs / 1000);
    }
    state.counters["devices"] = devices;
    state.counters["in_flight"] = inFlight;
    state.counters["cpu_ms_per_device"] = cpuMs / std::max(1, devices);
    state.counters["stall_ms_worst"] = stallMs;
    state.counters["stall_ms_before_summary"] = scanStallMs;
    state.counters["wall_s"] = wallMs / 1000;
    std::printf(
        "scan of %d devices, %d in flight: wall %.1f s, client CPU %.3f ms per device, longest stall %.1f ms "
        "(%.1f ms until the last device answered)\n%s\n",
        devices, inFlight, wallMs / 1000, cpuMs / std::max(1, devices), stallMs, scanStallMs,
        qPrintable(ozet->lblOzetSonuc->text()));
}
BENCHMARK(BM_Scan)->Arg(1)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return izleme::bench::runQtBenchmarks(argc, argv); }
