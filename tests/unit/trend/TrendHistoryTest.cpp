// The history the trend keeps: values as they came, gaps as gaps, each device
// its own, and the bounds that make the oldest readings go first.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "trend/core/TrendHistory.h"

namespace izleme {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kChunk = DeviceHistory::kChunkReadings;

// A reading at ms with every series a gap but those given (series, value).
Reading readingAt(std::int64_t ms, std::initializer_list<std::pair<int, double>> values = {}) {
    Reading r;
    r.arrivalMs = ms;
    r.values.fill(kGap);
    for (const auto& [series, value] : values) r.values[static_cast<std::size_t>(series)] = value;
    return r;
}

// V1 = i / 10 at time i, so every reading says where it came from.
Reading numbered(std::int64_t i) { return readingAt(i, {{0, static_cast<double>(i) / 10.0}}); }

TEST(DeviceHistory, KeepsEveryValueAtItsSeriesDecimalsAndGapsAsGaps) {
    DeviceHistory h;
    Reading r = readingAt(1'700'000'000'000);
    // Values a float would change at their decimals (kW with 4 places above 1677 kW).
    r.values[0] = 230.4;        // V1
    r.values[3] = 1234.567;     // I1, 3 places
    r.values[15] = 2000.1234;   // P toplam
    r.values[16] = -1500.0001;  // Q toplam
    r.values[18] = -0.998;      // cos φ1
    r.values[21] = 49.98;       // Frekans
    r.values[22] = 0;           // Sıcaklık: a zero that arrived is a zero
    h.add(r);
    ASSERT_EQ(h.size(), 1u);
    const Reading back = h.readingAt(0);
    EXPECT_EQ(back.arrivalMs, r.arrivalMs);
    for (std::size_t s = 0; s < r.values.size(); ++s) {
        SCOPED_TRACE(s);
        if (std::isnan(r.values[s])) {
            EXPECT_TRUE(std::isnan(back.values[s]));
        } else {
            EXPECT_EQ(back.values[s], r.values[s]);
        }
        const double single = h.valueAt(static_cast<int>(s), 0);
        EXPECT_TRUE(single == back.values[s] || (std::isnan(single) && std::isnan(back.values[s])))
            << "valueAt and readingAt agree";
    }
}

TEST(DeviceHistory, ValuesTooLargeForTheCompactCountStayExactWithTheirChunk) {
    DeviceHistory h;
    h.add(readingAt(1, {{0, 230.4}}));
    h.add(readingAt(2));                      // V1 a gap
    h.add(readingAt(3, {{0, 429496729.5}}));  // the largest a register pair holds, above a 32-bit count
    h.add(readingAt(4, {{0, -214748364.9}}));
    h.add(readingAt(5, {{0, 231.0}}));
    EXPECT_EQ(h.valueAt(0, 0), 230.4);
    EXPECT_TRUE(std::isnan(h.valueAt(0, 1)));
    EXPECT_EQ(h.valueAt(0, 2), 429496729.5);
    EXPECT_EQ(h.valueAt(0, 3), -214748364.9);
    EXPECT_EQ(h.valueAt(0, 4), 231.0);
    EXPECT_TRUE(std::isnan(h.valueAt(1, 2))) << "other series keep their gaps";
}

TEST(DeviceHistory, TimesNeverGoBackWhenTheClockIsSetBack) {
    DeviceHistory h;
    h.add(numbered(5000));
    h.add(numbered(4000));
    EXPECT_EQ(h.timeAt(1), 5000);
    EXPECT_EQ(h.valueAt(0, 1), 400.0) << "the reading itself is kept";
}

TEST(DeviceHistory, DroppingTheOldestKeepsTheRestInOrderAcrossChunks) {
    struct Case {
        std::size_t added;
        std::size_t dropped;
    };
    const Case cases[] = {
        {10, 3}, {kChunk, kChunk - 1}, {kChunk + 1, kChunk}, {3 * kChunk + 7, kChunk + 5}, {2 * kChunk, 2 * kChunk},
        {5, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.added << " added, " << c.dropped << " dropped");
        DeviceHistory h;
        for (std::size_t i = 0; i < c.added; ++i) h.add(numbered(static_cast<std::int64_t>(i)));
        h.dropOldest(c.dropped);
        const std::size_t left = c.added > c.dropped ? c.added - c.dropped : 0;
        ASSERT_EQ(h.size(), left);
        for (std::size_t i = 0; i < left; ++i) {
            const auto want = static_cast<std::int64_t>(c.dropped + i);
            ASSERT_EQ(h.timeAt(i), want);
            ASSERT_EQ(h.valueAt(0, i), static_cast<double>(want) / 10.0);
        }
        // More readings after the drop follow the kept ones.
        h.add(numbered(1'000'000));
        EXPECT_EQ(h.lastTime(), 1'000'000);
        EXPECT_EQ(h.size(), left + 1);
    }
}

TEST(DeviceHistory, GivesBackTheMemoryOfDroppedChunks) {
    DeviceHistory h;
    for (std::size_t i = 0; i < 3 * kChunk; ++i) h.add(numbered(static_cast<std::int64_t>(i)));
    const std::size_t full = h.bytes();
    h.dropOldest(kChunk - 1);
    EXPECT_EQ(h.bytes(), full) << "a chunk still in use stays";
    h.dropOldest(1);
    EXPECT_LT(h.bytes(), full);
    EXPECT_GT(h.bytes(), full / 2);
}

TEST(DeviceHistory, BoundsFindTheReadingsOfATime) {
    DeviceHistory h;
    for (const std::int64_t t : {10, 20, 20, 30}) h.add(numbered(t));
    EXPECT_EQ(h.lowerBound(5), 0u);
    EXPECT_EQ(h.lowerBound(20), 1u);
    EXPECT_EQ(h.upperBound(20), 3u);
    EXPECT_EQ(h.lowerBound(31), 4u);
    EXPECT_EQ(h.upperBound(30), 4u);
}

TEST(DeviceHistory, ValueSpansAgreeWithEveryReadingInTheirRange) {
    // Values that rise and fall, a gap every seventh reading, a chunk's worth dropped and then some.
    DeviceHistory h;
    const auto value = [](std::size_t i) { return i % 7 == 3 ? kGap : static_cast<double>((i * 37) % 1000) / 10.0; };
    for (std::size_t i = 0; i < 4 * kChunk + 100; ++i) h.add(readingAt(static_cast<std::int64_t>(i), {{0, value(i)}}));
    h.dropOldest(kChunk + 17);
    const std::size_t dropped = kChunk + 17;
    struct Case {
        std::size_t first, last;
    };
    const Case cases[] = {{0, h.size()}, {0, 1},
                          {5, kChunk},   {kChunk - 17, 2 * kChunk - 17},
                          {100, 2500},   {h.size() - 3, h.size()},
                          {10, 10},      {h.size() - 1, h.size() + 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (std::size_t i = c.first; i < std::min(c.last, h.size()); ++i) {
            const double v = value(dropped + i);
            if (std::isnan(v)) continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        const auto span = h.valueSpan(0, c.first, c.last);
        ASSERT_EQ(span.has_value(), low <= high);
        if (span) {
            EXPECT_EQ(span->low, low);
            EXPECT_EQ(span->high, high);
        }
    }
    EXPECT_FALSE(h.valueSpan(1, 0, h.size()).has_value()) << "a series that never came";
    // One reading, a gap: no span.
    EXPECT_FALSE(h.valueSpan(0, 3 - dropped % 7 + 7, 3 - dropped % 7 + 8).has_value());
}

TEST(TrendHistory, EachDeviceKeepsItsOwnReadings) {
    TrendHistory t;
    t.add("12001", readingAt(1000, {{0, 230.1}}));
    t.add("12002", readingAt(1500, {{0, 228.0}}));
    t.add("12001", readingAt(2000, {{0, 231.2}}));
    EXPECT_EQ(t.deviceCount(), 2u);
    ASSERT_EQ(t.of("12001").size(), 2u);
    EXPECT_EQ(t.of("12001").valueAt(0, 1), 231.2);
    ASSERT_EQ(t.of("12002").size(), 1u);
    EXPECT_EQ(t.of("12002").valueAt(0, 0), 228.0);
    EXPECT_TRUE(t.of("99999").empty());
    EXPECT_EQ(t.deviceCount(), 2u) << "asking for a device does not make one";
}

TEST(TrendHistory, AFullDeviceDropsItsOwnOldestFirst) {
    TrendHistory t(TrendLimits{5, std::numeric_limits<std::size_t>::max()});
    for (int i = 0; i < 8; ++i) t.add("12001", numbered(i));
    t.add("12002", numbered(100));
    const DeviceHistory& h = t.of("12001");
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(h.firstTime(), 3);
    EXPECT_EQ(h.lastTime(), 7);
    EXPECT_EQ(t.of("12002").size(), 1u);
}

TEST(TrendHistory, OverTheTotalTheOldestReadingsOfAllDevicesGoFirst) {
    // The bytes of two devices holding three chunks in all: A two, B one.
    TrendHistory probe;
    for (std::size_t i = 0; i < 2 * kChunk; ++i) probe.add("A", numbered(static_cast<std::int64_t>(i)));
    probe.add("B", numbered(100'000));
    TrendHistory t(TrendLimits{100'000, probe.bytes()});
    for (std::size_t i = 0; i < 2 * kChunk; ++i) t.add("A", numbered(static_cast<std::int64_t>(i)));
    for (std::size_t i = 0; i < kChunk; ++i) t.add("B", numbered(static_cast<std::int64_t>(100'000 + i)));
    EXPECT_EQ(t.of("A").size(), 2 * kChunk) << "B's chunk filled up without a new one";
    EXPECT_LE(t.bytes(), t.limits().maxBytes);
    // B's next reading takes a fourth chunk: A's oldest (older than all of B's) go.
    t.add("B", numbered(200'000));
    EXPECT_LE(t.bytes(), t.limits().maxBytes);
    ASSERT_EQ(t.of("A").size(), kChunk);
    EXPECT_EQ(t.of("A").firstTime(), static_cast<std::int64_t>(kChunk));
    EXPECT_EQ(t.of("B").size(), kChunk + 1);
    EXPECT_EQ(t.of("B").lastTime(), 200'000);
    // Once A is gone, B's own oldest go.
    for (std::size_t i = 1; i <= 2 * kChunk; ++i) t.add("B", numbered(static_cast<std::int64_t>(200'000 + i)));
    EXPECT_TRUE(t.of("A").empty());
    EXPECT_LE(t.bytes(), t.limits().maxBytes);
    EXPECT_EQ(t.of("B").lastTime(), static_cast<std::int64_t>(200'000 + 2 * kChunk));
    EXPECT_GT(t.of("B").firstTime(), 100'000);
}

TEST(TrendHistory, TheReadingJustAddedStaysEvenAloneOverTheTotal) {
    TrendHistory t(TrendLimits{100, 1});
    t.add("12001", numbered(1));
    t.add("12001", numbered(2));
    ASSERT_EQ(t.of("12001").size(), 1u);
    EXPECT_EQ(t.of("12001").lastTime(), 2);
}

}  // namespace
}  // namespace izleme
