// The readings of one device, in chunks of compact columns.
#include "trend/core/DeviceHistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace izleme {
namespace {

constexpr std::int32_t kGap = std::numeric_limits<std::int32_t>::min();
constexpr auto kSeries = static_cast<std::size_t>(kReadingSeriesCount);

// 10 to the series' decimals: a value times this is its whole count.
const std::array<double, kSeries>& scales() {
    static const auto table = [] {
        std::array<double, kSeries> s{};
        for (std::size_t i = 0; i < kSeries; ++i) s[i] = std::pow(10.0, readingSeries()[i].decimals);
        return s;
    }();
    return table;
}

}  // namespace

struct DeviceHistory::Chunk {
    std::array<std::int64_t, kChunkReadings> times;
    // counts[series][i]: the whole count of the series' last decimal place, kGap for a gap.
    std::array<std::array<std::int32_t, kChunkReadings>, kSeries> counts;
    // The values of a series that did not fit its count, for the whole chunk; null while they all fit.
    std::array<std::unique_ptr<double[]>, kSeries> wide;
    std::size_t used = 0;

    double value(std::size_t series, std::size_t i) const {
        if (wide[series]) return wide[series][i];
        const std::int32_t c = counts[series][i];
        return c == kGap ? std::numeric_limits<double>::quiet_NaN() : c / scales()[series];
    }

    void store(std::size_t series, std::size_t i, double v) {
        if (!wide[series]) {
            if (std::isnan(v)) {
                counts[series][i] = kGap;
                return;
            }
            const double scaled = std::round(v * scales()[series]);
            if (scaled > static_cast<double>(kGap) && scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
                counts[series][i] = static_cast<std::int32_t>(scaled);
                return;
            }
            // Too large for a count (or not finite): the chunk keeps this series as doubles.
            wide[series] = std::make_unique<double[]>(kChunkReadings);
            for (std::size_t k = 0; k < i; ++k) {
                const std::int32_t c = counts[series][k];
                wide[series][k] = c == kGap ? std::numeric_limits<double>::quiet_NaN() : c / scales()[series];
            }
        }
        wide[series][i] = std::isnan(v) ? v : std::round(v * scales()[series]) / scales()[series];
        if (!std::isfinite(wide[series][i])) wide[series][i] = v;
    }
};

DeviceHistory::DeviceHistory() = default;
DeviceHistory::~DeviceHistory() = default;
DeviceHistory::DeviceHistory(DeviceHistory&&) noexcept = default;
DeviceHistory& DeviceHistory::operator=(DeviceHistory&&) noexcept = default;

void DeviceHistory::add(const Reading& reading) {
    if (chunks_.empty() || chunks_.back()->used == kChunkReadings) chunks_.push_back(std::make_unique<Chunk>());
    Chunk& chunk = *chunks_.back();
    const std::size_t i = chunk.used;
    chunk.times[i] = size_ > 0 ? std::max(reading.arrivalMs, lastTime()) : reading.arrivalMs;
    for (std::size_t s = 0; s < kSeries; ++s) chunk.store(s, i, reading.values[s]);
    ++chunk.used;
    ++size_;
}

void DeviceHistory::dropOldest(std::size_t count) {
    count = std::min(count, size_);
    size_ -= count;
    start_ += count;
    std::size_t whole = 0;
    while (whole < chunks_.size() && start_ >= chunks_[whole]->used && chunks_[whole]->used == kChunkReadings) {
        start_ -= kChunkReadings;
        ++whole;
    }
    chunks_.erase(chunks_.begin(), chunks_.begin() + static_cast<std::ptrdiff_t>(whole));
    if (size_ == 0) {
        chunks_.clear();
        start_ = 0;
    }
}

std::size_t DeviceHistory::locate(std::size_t i, std::size_t& offset) const {
    const std::size_t at = start_ + i;
    offset = at % kChunkReadings;
    return at / kChunkReadings;
}

std::int64_t DeviceHistory::timeAt(std::size_t i) const {
    std::size_t offset = 0;
    const std::size_t c = locate(i, offset);
    return chunks_[c]->times[offset];
}

double DeviceHistory::valueAt(int series, std::size_t i) const {
    std::size_t offset = 0;
    const std::size_t c = locate(i, offset);
    return chunks_[c]->value(static_cast<std::size_t>(series), offset);
}

Reading DeviceHistory::readingAt(std::size_t i) const {
    std::size_t offset = 0;
    const Chunk& chunk = *chunks_[locate(i, offset)];
    Reading r;
    r.arrivalMs = chunk.times[offset];
    for (std::size_t s = 0; s < kSeries; ++s) r.values[s] = chunk.value(s, offset);
    return r;
}

std::size_t DeviceHistory::lowerBound(std::int64_t ms) const {
    std::size_t lo = 0, hi = size_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (timeAt(mid) < ms)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::size_t DeviceHistory::upperBound(std::int64_t ms) const {
    std::size_t lo = 0, hi = size_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (timeAt(mid) <= ms)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::size_t DeviceHistory::bytes() const {
    std::size_t total = 0;
    for (const auto& chunk : chunks_) {
        total += sizeof(Chunk);
        for (const auto& w : chunk->wide)
            if (w) total += kChunkReadings * sizeof(double);
    }
    return total;
}

}  // namespace izleme
