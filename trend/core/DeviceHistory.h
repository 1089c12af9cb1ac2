// The readings of one device in the order they arrived, kept compactly for
// the trend: the arrival times and, per series, the value as a whole count
// of the series' last decimal place (the register value itself), in chunks
// of a fixed number of readings so that the oldest go without moving the
// rest. A value that did not arrive is a gap; a series whose values do not
// fit the compact count keeps that chunk's values as doubles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "registers/core/Reading.h"

namespace izleme {

struct ValueSpan {
    double low = 0;
    double high = 0;
};

class DeviceHistory {
public:
    // Readings per chunk: memory is taken and given back in steps of one chunk.
    static constexpr std::size_t kChunkReadings = 1024;

    DeviceHistory();
    ~DeviceHistory();
    DeviceHistory(DeviceHistory&&) noexcept;
    DeviceHistory& operator=(DeviceHistory&&) noexcept;
    DeviceHistory(const DeviceHistory&) = delete;
    DeviceHistory& operator=(const DeviceHistory&) = delete;

    // Appends a reading. Its values are kept at their series' decimals. A
    // reading stamped before the newest one (the clock was set back) is kept
    // at the newest one's time, so that times never go back.
    void add(const Reading& reading);
    // Drops the oldest `count` readings (all when there are fewer).
    void dropOldest(std::size_t count = 1);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Reading i, 0 the oldest. i < size().
    std::int64_t timeAt(std::size_t i) const;
    double valueAt(int series, std::size_t i) const;  // NaN for a gap
    Reading readingAt(std::size_t i) const;
    std::int64_t firstTime() const { return timeAt(0); }  // only when not empty
    std::int64_t lastTime() const { return timeAt(size_ - 1); }

    // The first reading at or after ms, and the first after ms (size() when none).
    std::size_t lowerBound(std::int64_t ms) const;
    std::size_t upperBound(std::int64_t ms) const;

    // The lowest and highest value of a series among readings [first, last),
    // gaps left out; nothing when none of them holds a value. Whole chunks
    // answer from what they noted as their readings came.
    std::optional<ValueSpan> valueSpan(int series, std::size_t first, std::size_t last) const;

    // The bytes of the chunks the history holds.
    std::size_t bytes() const { return bytes_; }

private:
    struct Chunk;
    std::size_t locate(std::size_t i, std::size_t& offset) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t start_ = 0;  // readings already dropped from the first chunk
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace izleme
