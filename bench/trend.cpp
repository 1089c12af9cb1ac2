// The trend's history: adding one reading to a device's history (at its bound
// of 100,000, where every reading also drops the oldest; and across many
// devices at the total bound), the bytes that 100,000 readings take, and the
// export text of 100,000 readings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/core/Csv.h"
#include "trend/core/TrendExport.h"
#include "trend/core/TrendHistory.h"

namespace {

using namespace izleme;

constexpr std::int64_t kStart = 1'700'000'000'000;
constexpr int kFilledSeries = 16;

// Reading i: 16 series with plausible values, the rest gaps.
Reading readingNumber(std::int64_t i) {
    Reading r;
    r.arrivalMs = kStart + i * 5000;
    r.values.fill(std::numeric_limits<double>::quiet_NaN());
    for (int s = 0; s < kFilledSeries; ++s)
        r.values[static_cast<std::size_t>(s)] =
            std::round((230.0 + 10.0 * std::sin(0.001 * static_cast<double>(i + s))) * 10) / 10;
    return r;
}

// Readings made beforehand, so that the loops measure the history alone.
struct Samples {
    std::vector<Reading> readings;
    Samples() {
        for (std::int64_t i = 0; i < 1024; ++i) readings.push_back(readingNumber(i));
    }
    Reading at(std::int64_t i) const {
        Reading r = readings[static_cast<std::size_t>(i % 1024)];
        r.arrivalMs = kStart + i * 5000;
        return r;
    }
};

void addReadingFullDevice(benchmark::State& state) {
    const Samples samples;
    TrendHistory history;
    const std::string serial = "12001";
    std::int64_t i = 0;
    for (; i < 100'000; ++i) history.add(serial, samples.at(i));
    for (auto _ : state) history.add(serial, samples.at(i++));
    state.counters["readings"] = static_cast<double>(history.of(serial).size());
}
BENCHMARK(addReadingFullDevice)->Unit(benchmark::kMicrosecond);

// 30 devices of 100,000 readings would take more than the total bound: at
// the bound, every reading added drops the oldest of all.
void addReadingAtTheTotalBound(benchmark::State& state) {
    const Samples samples;
    std::vector<std::string> serials;
    for (int d = 0; d < 30; ++d) serials.push_back(std::to_string(12000 + d));
    TrendHistory history;
    std::int64_t i = 0;
    while (history.bytes() < history.limits().maxBytes - (1u << 20)) {
        for (const std::string& serial : serials) history.add(serial, samples.at(i));
        ++i;
    }
    std::size_t d = 0;
    for (auto _ : state) {
        history.add(serials[d], samples.at(i));
        if (++d == serials.size()) {
            d = 0;
            ++i;
        }
    }
    state.counters["MB"] = static_cast<double>(history.bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(addReadingAtTheTotalBound)->Unit(benchmark::kMicrosecond);

void memoryOf100000Readings(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        TrendHistory history;
        for (std::int64_t i = 0; i < 100'000; ++i) history.add("12001", readingNumber(i));
        bytes = history.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(memoryOf100000Readings)->Unit(benchmark::kMillisecond)->Iterations(1);

void exportText100000(benchmark::State& state) {
    TrendHistory history;
    for (std::int64_t i = 0; i < 100'000; ++i) history.add("12001", readingNumber(i));
    const DeviceHistory& h = history.of("12001");
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = trendCsv(h, IndexRange{0, h.size()}, CsvHeading{}, ',',
                                          [](std::int64_t ms) { return csvTime(ms, 3 * 3600); });
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
}
BENCHMARK(exportText100000)->Unit(benchmark::kMillisecond);

}  // namespace
