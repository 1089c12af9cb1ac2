// Recording one alarm into a full alarm history (10,000 kept, the oldest goes),
// and acknowledging every entry of a full history.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alarms/core/AlarmHistory.h"

using namespace izleme;

namespace {

void fill(AlarmHistory& history) {
    for (std::size_t i = 0; i < history.capacity(); ++i)
        history.record(static_cast<std::int64_t>(i) * 1000, AlarmKind::NoAnswer, std::to_string(100001 + i),
                       "Pano " + std::to_string(i), std::to_string(100001 + i) + " Seri Nolu cihaz cevap vermedi.");
}

void BM_RecordIntoFullHistory(benchmark::State& state) {
    AlarmHistory history;
    fill(history);
    std::int64_t t = 1'000'000'000;
    for (auto _ : state) {
        history.record(++t, AlarmKind::Penalty, "14001",
                       "\xDE"
                       "ube Sayac\xFD",
                       "14001 Seri Nolu cihaz CEZA s\xFDn\xFDr\xFDnda: \xDDnd\xFCktif oran %21,00");
        benchmark::DoNotOptimize(history.at(0));
    }
}
BENCHMARK(BM_RecordIntoFullHistory);

// "Onayla" with none selected on a full history: every entry by its id.
void BM_AcknowledgeFullHistoryById(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        AlarmHistory history;
        fill(history);
        std::vector<std::uint64_t> ids;
        for (std::size_t r = 0; r < history.size(); ++r) ids.push_back(history.at(r).id);
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.acknowledge(ids));
    }
}
BENCHMARK(BM_AcknowledgeFullHistoryById)->Unit(benchmark::kMicrosecond);

}  // namespace
