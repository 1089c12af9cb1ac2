// What part of a device's history the trend shows: the time window the
// operator chose ("Son 15 dk" .. "Tümü"), a zoom dragged on the time axis
// inside it, and the readings that fall in the range shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "trend/core/DeviceHistory.h"

namespace izleme {

enum class TrendWindow { Last15Minutes, LastHour, Last8Hours, Last24Hours, All };

struct TrendWindowChoice {
    TrendWindow window;
    std::string_view caption;  // UTF-8, as the combo shows it
    std::int64_t spanMs;       // 0 for "Tümü"
};

// The windows in the order the combo offers them.
const std::array<TrendWindowChoice, 5>& trendWindows();

struct TimeRange {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    bool contains(std::int64_t ms) const { return ms >= fromMs && ms <= toMs; }
    bool operator==(const TimeRange&) const = default;
};

// The narrowest zoom: a drag narrower than this is taken as a click.
inline constexpr std::int64_t kMinimumZoomMs = 1000;
// "Tümü" shows at least this much time up to now, also with one reading or none.
inline constexpr std::int64_t kShortestAllMs = 10'000;

class TrendView {
public:
    TrendWindow window() const { return window_; }
    // Choosing a window ends the zoom.
    void setWindow(TrendWindow window);

    // Zooms to the times between a and b (either order), inside the range
    // shown now; false (and nothing changes) when they are less than
    // kMinimumZoomMs apart or miss the range shown.
    bool zoomTo(std::int64_t a, std::int64_t b, const DeviceHistory& history, std::int64_t nowMs);
    bool zoomed() const { return zoom_.has_value(); }
    // Back to the whole window.
    void showAll() { zoom_.reset(); }

    // The range of times shown at nowMs: the zoom when zoomed, else the last
    // span of the window up to nowMs, or for "Tümü" the first reading to the
    // newest (or nowMs when later), at least kShortestAllMs.
    TimeRange range(const DeviceHistory& history, std::int64_t nowMs) const;

private:
    TrendWindow window_ = TrendWindow::LastHour;
    std::optional<TimeRange> zoom_;
};

// The readings [first, last) of a history whose times fall in range.
struct IndexRange {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t size() const { return last - first; }
};
IndexRange readingsIn(const DeviceHistory& history, const TimeRange& range);

// The reading nearest ms (the earlier on a tie); nothing for an empty history.
std::optional<std::size_t> nearestReading(const DeviceHistory& history, std::int64_t ms);

}  // namespace izleme
