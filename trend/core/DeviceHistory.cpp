// The readings of one device, in chunks of compact columns.
#include "trend/core/DeviceHistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace izleme {
namespace {

// The int32 minimum marks a gap, so store() keeps a count only when it lies strictly above this
// value; a count equal to it makes the series fall back to doubles.
constexpr std::int32_t kGap = std::numeric_limits<std::int32_t>::min();
constexpr auto kSeries = static_cast<std::size_t>(kReadingSeriesCount);

// 10 to the series' decimals: a value times this is its whole count.
const std::array<double, kSeries>& scales() {
    // Built once, on the first call; a series with 2 decimals gets 100.
    static const auto table = [] {
        std::array<double, kSeries> s{};
        for (std::size_t i = 0; i < kSeries; ++i) s[i] = std::pow(10.0, readingSeries()[i].decimals);
        return s;
    }();
    return table;
}

}  // namespace

// Only the last chunk can be partly filled, because add() starts a new chunk only when the last
// one is full; locate() depends on this.
struct DeviceHistory::Chunk {
    std::array<std::int64_t, kChunkReadings> times;
    // counts[series][i]: the whole count of the series' last decimal place, kGap for a gap.
    std::array<std::array<std::int32_t, kChunkReadings>, kSeries> counts;
    // The values of a series that did not fit its count, for the whole chunk; null while they all fit.
    std::array<std::unique_ptr<double[]>, kSeries> wide;
    // The lowest and highest value of each series in the chunk (low > high: none yet).
    std::array<double, kSeries> low;
    std::array<double, kSeries> high;
    std::size_t used = 0;

    // The first value sets both low and high, and low > high marks a series that holds no value
    // yet.
    Chunk() {
        low.fill(std::numeric_limits<double>::infinity());
        high.fill(-std::numeric_limits<double>::infinity());
    }

    double value(std::size_t series, std::size_t i) const {
        if (wide[series]) return wide[series][i];
        const std::int32_t c = counts[series][i];
        // The value is the count over the scale: a count of 2345 at 2 decimals reads back as
        // 23.45.
        return c == kGap ? std::numeric_limits<double>::quiet_NaN() : c / scales()[series];
    }

    // Stores value v of a series at i; returns the bytes this took beyond the chunk.
    std::size_t store(std::size_t series, std::size_t i, double v) {
        std::size_t grown = 0;
        if (!wide[series]) {
            if (std::isnan(v)) {
                counts[series][i] = kGap;
                return 0;
            }
            // Rounds to the series' decimals: 23.456 at 2 decimals becomes 2345.6, which rounds to
            // 2346.
            const double scaled = std::round(v * scales()[series]);
            // NaN was handled above; infinity and counts outside the range fail this test and go
            // to the doubles below.
            if (scaled > static_cast<double>(kGap) &&
                scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
                counts[series][i] = static_cast<std::int32_t>(scaled);
                return 0;
            }
            // Too large for a count (or not finite): the chunk keeps this series as doubles.
            wide[series] = std::make_unique<double[]>(kChunkReadings);
            grown = kChunkReadings * sizeof(double);
            // Slots 0..i-1 are copied from their counts; later slots are written straight to the
            // doubles, because wide is now set.
            for (std::size_t k = 0; k < i; ++k) {
                const std::int32_t c = counts[series][k];
                wide[series][k] = c == kGap ? std::numeric_limits<double>::quiet_NaN() : c / scales()[series];
            }
        }
        // Doubles are still rounded to the decimals; when v times the scale overflows to infinity,
        // the raw v is kept instead.
        wide[series][i] = std::isnan(v) ? v : std::round(v * scales()[series]) / scales()[series];
        if (!std::isfinite(wide[series][i])) wide[series][i] = v;
        return grown;
    }

    // The bytes of the chunk, with its series kept as doubles.
    std::size_t bytes() const {
        std::size_t total = sizeof(Chunk);
        for (const auto& w : wide)
            if (w) total += kChunkReadings * sizeof(double);
        return total;
    }
};

DeviceHistory::DeviceHistory() = default;
DeviceHistory::~DeviceHistory() = default;
DeviceHistory::DeviceHistory(DeviceHistory&&) noexcept = default;
DeviceHistory& DeviceHistory::operator=(DeviceHistory&&) noexcept = default;

void DeviceHistory::add(const Reading& reading) {
    // A new chunk is added when there is none or the last one is full; bytes_ counts its fixed
    // size here.
    if (chunks_.empty() || chunks_.back()->used == kChunkReadings) {
        chunks_.push_back(std::make_unique<Chunk>());
        bytes_ += sizeof(Chunk);
    }
    Chunk& chunk = *chunks_.back();
    const std::size_t i = chunk.used;
    // Times never go back: with the newest reading at 5000 and this one at 4000, it is kept at
    // 5000.
    chunk.times[i] = size_ > 0 ? std::max(reading.arrivalMs, lastTime()) : reading.arrivalMs;
    for (std::size_t s = 0; s < kSeries; ++s) {
        bytes_ += chunk.store(s, i, reading.values[s]);
        // Low and high come from the kept, rounded value, so the shortcut in valueSpan() agrees
        // with the values read one by one.
        const double kept = chunk.value(s, i);
        if (std::isnan(kept)) continue;
        chunk.low[s] = std::min(chunk.low[s], kept);
        chunk.high[s] = std::max(chunk.high[s], kept);
    }
    ++chunk.used;
    ++size_;
}

// start_ counts the readings dropped from the first chunk. Once it reaches a full chunk's size,
// that chunk is freed: dropping 1500 from 0 frees the first chunk and leaves start_ at 476. The
// last, partly filled chunk goes only through the reset when the history is empty.
void DeviceHistory::dropOldest(std::size_t count) {
    count = std::min(count, size_);
    size_ -= count;
    start_ += count;
    std::size_t whole = 0;
    while (whole < chunks_.size() && start_ >= chunks_[whole]->used && chunks_[whole]->used == kChunkReadings) {
        start_ -= kChunkReadings;
        bytes_ -= chunks_[whole]->bytes();
        ++whole;
    }
    chunks_.erase(chunks_.begin(), chunks_.begin() + static_cast<std::ptrdiff_t>(whole));
    if (size_ == 0) {
        chunks_.clear();
        start_ = 0;
        bytes_ = 0;
    }
}

std::size_t DeviceHistory::locate(std::size_t i, std::size_t& offset) const {
    // start_ 476 and i 600 give position 1076, which is chunk 1, offset 52.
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

// A range whose first is at or past its last gives nothing.
std::optional<ValueSpan> DeviceHistory::valueSpan(int series, std::size_t first, std::size_t last) const {
    const auto s = static_cast<std::size_t>(series);
    if (s >= kSeries) return std::nullopt;
    last = std::min(last, size_);
    ValueSpan span{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (std::size_t i = first; i < last;) {
        std::size_t offset = 0;
        const Chunk& chunk = *chunks_[locate(i, offset)];
        const std::size_t here = std::min(chunk.used - offset, last - i);
        // Only a whole chunk starting at offset 0 uses its noted low and high. A first chunk with
        // dropped readings has a nonzero offset and is scanned instead, because its noted values
        // still include the dropped ones.
        if (offset == 0 && here == chunk.used) {
            // Every reading of the chunk is in the range: its own lowest and highest.
            span.low = std::min(span.low, chunk.low[s]);
            span.high = std::max(span.high, chunk.high[s]);
        } else {
            for (std::size_t k = offset; k < offset + here; ++k) {
                const double v = chunk.value(s, k);
                if (std::isnan(v)) continue;
                span.low = std::min(span.low, v);
                span.high = std::max(span.high, v);
            }
        }
        i += here;
    }
    // Low is above high when every reading in the range is a gap.
    if (span.low > span.high) return std::nullopt;
    return span;
}

// The binary search works because add() keeps times non-decreasing. With times 10, 20, 20, 30 and
// ms 20, lowerBound() gives 1 and upperBound() gives 3.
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

}  // namespace izleme
