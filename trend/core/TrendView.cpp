/*
 * Turns the operator's window choice and any zoom into the time range the trend shows, and maps
 * time ranges to reading indexes of a DeviceHistory. kWindows holds each window's caption and
 * span. TrendView::range takes the zoom first, then a span ending at nowMs, and for Tümü the
 * extent of the history itself. zoomTo clips a drag to the range shown now, so it needs the same
 * history and clock that range uses.
 */
#include "trend/core/TrendView.h"

#include <algorithm>

namespace izleme {
namespace {

constexpr std::int64_t kMinute = 60'000;

constexpr std::array<TrendWindowChoice, 5> kWindows{{
    {TrendWindow::Last15Minutes, "Son 15 dk", 15 * kMinute},
    {TrendWindow::LastHour, "Son 1 saat", 60 * kMinute},
    {TrendWindow::Last8Hours, "Son 8 saat", 8 * 60 * kMinute},
    {TrendWindow::Last24Hours, "Son 24 saat", 24 * 60 * kMinute},
    {TrendWindow::All, "Tümü", 0},
}};

// A window missing from the table falls back to 0, the same as Tümü.
std::int64_t spanOf(TrendWindow window) {
    for (const TrendWindowChoice& c : kWindows)
        if (c.window == window) return c.spanMs;
    return 0;
}

}  // namespace

const std::array<TrendWindowChoice, 5>& trendWindows() { return kWindows; }

void TrendView::setWindow(TrendWindow window) {
    window_ = window;
    zoom_.reset();
}

bool TrendView::zoomTo(std::int64_t a, std::int64_t b, const DeviceHistory& history, std::int64_t nowMs) {
    const TimeRange shown = range(history, nowMs);
    // The drag is clipped to the shown range. With 0..60000 shown, a drag from 50000 to 70000
    // becomes 50000..60000. A drag that misses the range ends up with toMs below fromMs, and the
    // width test then rejects it.
    TimeRange z{std::max(std::min(a, b), shown.fromMs), std::min(std::max(a, b), shown.toMs)};
    if (z.toMs - z.fromMs < kMinimumZoomMs) return false;
    zoom_ = z;
    return true;
}

TimeRange TrendView::range(const DeviceHistory& history, std::int64_t nowMs) const {
    if (zoom_) return *zoom_;
    if (window_ != TrendWindow::All) return {nowMs - spanOf(window_), nowMs};
    // With an empty history the range is the last kShortestAllMs up to now; nowMs 100000 gives
    // 90000..100000.
    if (history.empty()) return {nowMs - kShortestAllMs, nowMs};
    const std::int64_t to = std::max(history.lastTime(), nowMs);
    // The range starts at the first reading, or earlier when the history covers less than
    // kShortestAllMs. A first reading at 95000 with to at 100000 gives 90000..100000.
    return {std::min(history.firstTime(), to - kShortestAllMs), to};
}

IndexRange readingsIn(const DeviceHistory& history, const TimeRange& range) {
    // An inverted range yields the empty range {0, 0}.
    if (range.toMs < range.fromMs) return {};
    return {history.lowerBound(range.fromMs), history.upperBound(range.toMs)};
}

std::optional<std::size_t> nearestReading(const DeviceHistory& history, std::int64_t ms) {
    if (history.empty()) return std::nullopt;
    const std::size_t after = history.lowerBound(ms);
    // A time at or before the first reading, or after the last, snaps to that end reading.
    if (after == 0) return 0;
    if (after == history.size()) return history.size() - 1;
    const std::int64_t before = ms - history.timeAt(after - 1);
    const std::int64_t later = history.timeAt(after) - ms;
    // A tie goes to the earlier reading. ms 1500 between readings at 1000 and 2000 gives before
    // 500 and later 500, so after - 1 is chosen. An exact match gives later 0 and picks after.
    return later < before ? after : after - 1;
}

}  // namespace izleme
