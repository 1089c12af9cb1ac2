/*
 * Computes one series' statistics between two trend markers from a DeviceHistory, reading it by
 * index through lowerBound and upperBound and treating NaN values as gaps. seriesStats scans the
 * readings between the markers for minimum, maximum and mean, then calls valueAtMarker once for
 * each marker to fill the marker values and their difference.
 */
#include "trend/core/TrendStats.h"

#include <algorithm>
#include <cmath>

namespace izleme {

std::optional<double> valueAtMarker(const DeviceHistory& history, int series, std::int64_t markerMs) {
    // Walks back from the first reading after the marker. For example, with times 1000, 2000 and
    // 3000 and the marker at 2500, upperBound gives 2, so index 1 (2000) is tried first, then
    // index 0. Testing i > 0 and reading i - 1 keeps the unsigned index from wrapping.
    for (std::size_t i = history.upperBound(markerMs); i > 0; --i) {
        const double v = history.valueAt(series, i - 1);
        if (!std::isnan(v)) return v;
    }
    return std::nullopt;
}

SeriesStats seriesStats(const DeviceHistory& history, int series, std::int64_t marker1Ms, std::int64_t marker2Ms) {
    SeriesStats stats;
    // The markers may come in either order; lowerBound of the earlier time and upperBound of the
    // later one make both marker times inclusive in [first, last).
    const std::size_t first = history.lowerBound(std::min(marker1Ms, marker2Ms));
    const std::size_t last = history.upperBound(std::max(marker1Ms, marker2Ms));
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double v = history.valueAt(series, i);
        if (std::isnan(v)) continue;
        // The first non-gap value seeds minimum and maximum, so their 0 defaults never take part
        // in a comparison.
        if (stats.count == 0) {
            stats.minimum = stats.maximum = v;
        } else {
            stats.minimum = std::min(stats.minimum, v);
            stats.maximum = std::max(stats.maximum, v);
        }
        sum += v;
        ++stats.count;
    }
    // With no values, mean keeps its default 0, so callers must check count.
    if (stats.count > 0) stats.mean = sum / static_cast<double>(stats.count);
    stats.atFirst = valueAtMarker(history, series, marker1Ms);
    stats.atSecond = valueAtMarker(history, series, marker2Ms);
    if (stats.atFirst && stats.atSecond) stats.difference = *stats.atSecond - *stats.atFirst;
    return stats;
}

}  // namespace izleme
