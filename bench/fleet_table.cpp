// The fleet table of 10,000 devices: sorting by each column, filtering, and
// one row updated from a date-range reply and moved to its place in a sorted,
// filtered view.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fleet/core/FleetTable.h"

using namespace izleme;
using namespace izleme::fleet;

namespace {

constexpr int kDevices = 10000;

// A list like the generated plants of merkez-sim, with a range reply for
// every relay and meter and a few off line.
FleetTable makeTable() {
    // Index i % 10 picks KLM200 for 0, ZDN100 for 5 and KRT100 otherwise. The name number i·7919
    // mod 10000 scatters the names. Groups hold 50 devices each, so i = 849 is in "Bölge 17".
    FleetTable t;
    const char* models[] = {"KLM200", "KRT100", "KRT100", "KRT100", "KRT100",
                            "ZDN100", "KRT100", "KRT100", "KRT100", "KRT100"};
    const char* names[] = {"Pano", "Koruma", "Sayaç", "Şube", "Işık", "Çarşı", "Ölçüm", "İnce"};
    for (int i = 0; i < kDevices; ++i) {
        const std::string group = "Bölge " + std::to_string(i / 50 + 1);
        const std::string name = std::string(names[i % 8]) + " " + std::to_string(i * 7919 % 10000);
        t.addDevice(group, models[i % 10], name, std::to_string(2000000 + i));
    }
    std::vector<std::string> f(9);
    for (int i = 0; i < kDevices; ++i) {
        // Devices with i % 10 == 0, the KLM200 ones, get no range reply.
        if (i % 10 == 0) continue;
        // Every 97th device is set off line instead of getting a reply. Multiples of 970 were
        // already skipped above.
        if (i % 97 == 0) {
            t.setLine(std::to_string(2000000 + i), LineState::OffLine, i);
            continue;
        }
        f = {std::to_string(2000000 + i),
             std::to_string(1 + i % 28) + ".02.2024",
             "04.03.2024",
             "1000",
             "2000",
             "0",
             std::to_string(i * 13 % 300),
             "0",
             std::to_string(i * 7 % 200)};
        t.rangeReply({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]}, '.', 1700000000000 + i);
    }
    // The view is rebuilt once, after all replies, so every benchmark starts from a built view.
    t.rebuildView();
    return t;
}

void BM_SortByColumn(benchmark::State& state) {
    FleetTable t = makeTable();
    // DenseRange runs this once for each column from 0 to columnCount - 1.
    const auto column = static_cast<Column>(state.range(0));
    bool ascending = true;
    for (auto _ : state) {
        t.sortBy(column, ascending);
        // Alternating the direction means no iteration asks for the order the view already has.
        ascending = !ascending;
        benchmark::DoNotOptimize(t.shown().data());
    }
    state.SetLabel(std::to_string(t.shown().size()) + " rows");
}
BENCHMARK(BM_SortByColumn)->DenseRange(0, columnCount - 1)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state) {
    FleetTable t = makeTable();
    t.sortBy(Column::InductiveRatio, false);
    // There is one filter per field, applied in turn with n % 4, so each iteration changes the
    // filter.
    std::vector<FleetFilter> filters(4);
    filters[0].group = "Bölge 17";
    filters[1].kind = 0;
    filters[2].penalty = FleetFilter::Class::Penalty;
    filters[3].text = "şube 12";
    std::size_t n = 0;
    for (auto _ : state) {
        t.setFilter(filters[n++ % filters.size()]);
        benchmark::DoNotOptimize(t.shown().data());
    }
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

void BM_Filter_None(benchmark::State& state) {
    FleetTable t = makeTable();
    t.sortBy(Column::Name, true);
    for (auto _ : state) {
        // An empty filter measures the view with nothing filtered out.
        t.setFilter({});
        benchmark::DoNotOptimize(t.shown().data());
    }
}
BENCHMARK(BM_Filter_None)->Unit(benchmark::kMillisecond);

// One reply: the row's values and its place in a view sorted by a ratio.
void BM_RowUpdatedFromReply(benchmark::State& state) {
    FleetTable t = makeTable();
    t.sortBy(static_cast<Column>(state.range(0)), true);
    std::vector<std::string> f(9);
    int i = 1;
    for (auto _ : state) {
        // This is a scattered walk over the devices; from 1 it goes 38, then 1185.
        i = (i * 31 + 7) % kDevices;
        // This moves off the devices that got no reply in makeTable. The step stays within range,
        // since the largest multiple of 10 below 10000 is 9990.
        if (i % 10 == 0) ++i;
        f = {std::to_string(2000000 + i),
             "01.03.2024",
             "04.03.2024",
             "1000",
             "2000",
             "0",
             std::to_string(i * 17 % 300),
             "0",
             std::to_string(i * 3 % 200)};
        // Each row that rangeReply returns is placed again in the sorted view, so the timing
        // covers both the update and the move.
        for (int row : t.rangeReply({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]}, '.', i))
            benchmark::DoNotOptimize(t.placeAgain(row));
    }
}
// The two arguments compare a view sorted by a ratio column with one sorted by name.
BENCHMARK(BM_RowUpdatedFromReply)
    ->Arg(static_cast<int>(Column::InductiveRatio))
    ->Arg(static_cast<int>(Column::Name))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
