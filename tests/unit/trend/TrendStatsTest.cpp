// The statistics between the trend's two markers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "trend/core/TrendStats.h"

namespace izleme {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// V1 (series 0) at times 10, 20, ... with the given values.
DeviceHistory voltages(std::initializer_list<double> values) {
    DeviceHistory h;
    std::int64_t t = 10;
    for (const double v : values) {
        Reading r;
        r.arrivalMs = t;
        r.values.fill(kGap);
        r.values[0] = v;
        h.add(r);
        t += 10;
    }
    return h;
}

TEST(TrendStats, MinimumMaximumAndMeanLeaveGapsOut) {
    // 10:220  20:gap  30:230  40:gap  50:240  60:250
    const DeviceHistory h = voltages({220.0, kGap, 230.0, kGap, 240.0, 250.0});
    const SeriesStats s = seriesStats(h, 0, 20, 50);
    EXPECT_EQ(s.count, 2u);
    EXPECT_EQ(s.minimum, 230.0);
    EXPECT_EQ(s.maximum, 240.0);
    EXPECT_EQ(s.mean, 235.0) << "a gap is not a zero";
    // Marker 1 on a gap holds the value before it; the difference is marker 2 minus marker 1.
    ASSERT_TRUE(s.atFirst.has_value());
    EXPECT_EQ(*s.atFirst, 220.0);
    EXPECT_EQ(*s.atSecond, 240.0);
    EXPECT_EQ(*s.difference, 20.0);
}

TEST(TrendStats, MarkersInEitherOrderCoverTheSameReadings) {
    const DeviceHistory h = voltages({220.0, 221.0, 222.0, 223.0});
    const SeriesStats forward = seriesStats(h, 0, 20, 40);
    const SeriesStats backward = seriesStats(h, 0, 40, 20);
    EXPECT_EQ(forward.count, 3u) << "the readings at the markers count";
    EXPECT_EQ(backward.count, 3u);
    EXPECT_EQ(forward.minimum, backward.minimum);
    EXPECT_EQ(forward.maximum, backward.maximum);
    EXPECT_EQ(forward.mean, 222.0);
    EXPECT_EQ(*forward.difference, 2.0);
    EXPECT_EQ(*backward.difference, -2.0) << "marker 2 minus marker 1";
}

TEST(TrendStats, ASeriesWithoutValuesHasNoStatistics) {
    const DeviceHistory h = voltages({kGap, kGap, 225.0});
    const SeriesStats between = seriesStats(h, 0, 10, 20);
    EXPECT_EQ(between.count, 0u);
    EXPECT_FALSE(between.atFirst.has_value());
    EXPECT_FALSE(between.difference.has_value());
    const SeriesStats other = seriesStats(h, 5, 10, 30);  // a series that never arrived
    EXPECT_EQ(other.count, 0u);
    EXPECT_FALSE(other.atSecond.has_value());
    // A marker before every reading has no value; after all, the last one's.
    EXPECT_FALSE(valueAtMarker(h, 0, 5).has_value());
    EXPECT_EQ(valueAtMarker(h, 0, 1000), 225.0);
}

}  // namespace
}  // namespace izleme
