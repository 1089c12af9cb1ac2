// The part of a history the trend shows: time windows, zoom, the readings in
// a range and the reading nearest a time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "trend/core/TrendView.h"

namespace izleme {
namespace {

// A fixed moment in milliseconds since the epoch, so every range below is computed against the
// same "now" and not the clock.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kNow = 1'700'000'000'000;

// Readings whose values are all NaN: only their arrival times matter to the view.
DeviceHistory historyAt(std::initializer_list<std::int64_t> times) {
    DeviceHistory h;
    for (const std::int64_t t : times) {
        Reading r;
        r.arrivalMs = t;
        r.values.fill(std::numeric_limits<double>::quiet_NaN());
        h.add(r);
    }
    return h;
}

// The first reading lies 30 hours back, so only All reaches it; Last24Hours must stop 24 hours
// back even though older data exists.
TEST(TrendView, EachWindowEndsNowAndSpansItsTime) {
    const DeviceHistory h = historyAt({kNow - 30 * 60 * kMinute, kNow - kMinute});
    struct Case {
        TrendWindow window;
        const char* caption;
        std::int64_t from;
    };
    const Case cases[] = {
        {TrendWindow::Last15Minutes, "Son 15 dk", kNow - 15 * kMinute},
        {TrendWindow::LastHour, "Son 1 saat", kNow - 60 * kMinute},
        {TrendWindow::Last8Hours, "Son 8 saat", kNow - 8 * 60 * kMinute},
        {TrendWindow::Last24Hours, "Son 24 saat", kNow - 24 * 60 * kMinute},
        {TrendWindow::All, "Tümü", kNow - 30 * 60 * kMinute},
    };
    // The table mirrors trendWindows() entry by entry, so adding a window means adding a case at
    // the same position.
    ASSERT_EQ(trendWindows().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(trendWindows()[i].window, c.window) << "the combo's order";
        EXPECT_EQ(trendWindows()[i].caption, c.caption);
        TrendView v;
        v.setWindow(c.window);
        EXPECT_EQ(v.range(h, kNow), (TimeRange{c.from, kNow}));
    }
}

TEST(TrendView, AllRunsFromTheFirstReadingToTheNewestOrNow) {
    TrendView v;
    v.setWindow(TrendWindow::All);
    // With no readings, or just one, All falls back to kShortestAllMs ending at now.
    EXPECT_EQ(v.range(DeviceHistory{}, kNow), (TimeRange{kNow - kShortestAllMs, kNow})) << "nothing yet";
    EXPECT_EQ(v.range(historyAt({kNow - 5000}), kNow), (TimeRange{kNow - kShortestAllMs, kNow}))
        << "one reading: the shortest span up to now";
    // With two readings All starts at the oldest one, 15 s back, and still ends at now.
    EXPECT_EQ(v.range(historyAt({kNow - 15'000, kNow - 5000}), kNow), (TimeRange{kNow - 15'000, kNow}))
        << "a few readings: from the first";
    // A reading stamped after the local clock (the other's clock runs ahead) stays in view.
    EXPECT_EQ(v.range(historyAt({kNow - 2 * kMinute, kNow + 5000}), kNow),
              (TimeRange{kNow - 2 * kMinute, kNow + 5000}));
}

TEST(TrendView, ZoomStaysInsideTheWindowUntilShowAllOrAnotherWindow) {
    const DeviceHistory h = historyAt({kNow - 10 * kMinute, kNow});
    TrendView v;
    v.setWindow(TrendWindow::Last15Minutes);
    // A span one millisecond short of kMinimumZoomMs is refused and leaves the view unzoomed.
    EXPECT_FALSE(v.zoomTo(kNow - 5000, kNow - 5000 + kMinimumZoomMs - 1, h, kNow)) << "too narrow: a click";
    EXPECT_FALSE(v.zoomed());
    EXPECT_FALSE(v.zoomTo(kNow - 60 * kMinute, kNow - 50 * kMinute, h, kNow)) << "outside the window";
    // Either order; the part outside the window is cut off.
    ASSERT_TRUE(v.zoomTo(kNow + kMinute, kNow - 2 * kMinute, h, kNow));
    EXPECT_TRUE(v.zoomed());
    EXPECT_EQ(v.range(h, kNow), (TimeRange{kNow - 2 * kMinute, kNow}));
    // Unlike a window, a zoom keeps its absolute times when now moves on by ten minutes.
    EXPECT_EQ(v.range(h, kNow + 10 * kMinute), (TimeRange{kNow - 2 * kMinute, kNow})) << "a zoom does not slide";
    // Zooming again narrows the zoom.
    ASSERT_TRUE(v.zoomTo(kNow - kMinute, kNow - 30'000, h, kNow));
    EXPECT_EQ(v.range(h, kNow), (TimeRange{kNow - kMinute, kNow - 30'000}));
    // showAll drops the zoom and returns to the window's full span ending at now.
    v.showAll();
    EXPECT_FALSE(v.zoomed());
    EXPECT_EQ(v.range(h, kNow), (TimeRange{kNow - 15 * kMinute, kNow}));
    ASSERT_TRUE(v.zoomTo(kNow - kMinute, kNow, h, kNow));
    v.setWindow(TrendWindow::All);
    EXPECT_FALSE(v.zoomed()) << "another window ends the zoom";
}

TEST(TrendView, ReadingsInARangeCountBothEnds) {
    const DeviceHistory h = historyAt({100, 200, 300, 400});
    struct Case {
        TimeRange range;
        std::size_t first, last;
    };
    // Each case is a range and the expected half-open index span [first, last). For example {150,
    // 250} holds only the reading at 200, so 1..2, while the reversed {300, 200} is empty and is
    // not sorted as a zoom is.
    const Case cases[] = {{{200, 300}, 1, 3}, {{150, 250}, 1, 2}, {{0, 50}, 0, 0},
                          {{401, 500}, 4, 4}, {{0, 1000}, 0, 4},  {{300, 200}, 0, 0}};
    for (const Case& c : cases) {
        const IndexRange r = readingsIn(h, c.range);
        EXPECT_EQ(r.size(), c.last - c.first) << c.range.fromMs << ".." << c.range.toMs;
        // An empty result's start is not checked, since only its size is pinned down.
        if (r.size() > 0) EXPECT_EQ(r.first, c.first) << c.range.fromMs << ".." << c.range.toMs;
    }
}

TEST(TrendView, TheNearestReadingTakesTheEarlierOnATie) {
    const DeviceHistory h = historyAt({100, 200, 400});
    struct Case {
        std::int64_t at;
        std::size_t nearest;
    };
    // 150 lies exactly midway between 100 and 200 and picks index 0; 300 is midway between 200 and
    // 400 and picks index 1. Times outside the history clamp to the first or last reading.
    const Case cases[] = {{0, 0}, {100, 0}, {149, 0}, {150, 0}, {151, 1}, {300, 1}, {301, 2}, {9999, 2}};
    for (const Case& c : cases) EXPECT_EQ(nearestReading(h, c.at), c.nearest) << c.at;
    // An empty history has no nearest index at all.
    EXPECT_FALSE(nearestReading(DeviceHistory{}, 100).has_value());
}

}  // namespace
}  // namespace izleme
