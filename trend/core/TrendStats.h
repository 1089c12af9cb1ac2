// What the two markers of the trend say about a series: its minimum, maximum
// and mean over the readings between them (gaps left out), its value at each
// marker and the difference between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "trend/core/DeviceHistory.h"

namespace izleme {

struct SeriesStats {
    std::size_t count = 0;  // values between the markers (gaps not counted)
    double minimum = 0;     // these three only when count > 0
    double maximum = 0;
    double mean = 0;
    std::optional<double> atFirst;     // the value at marker 1
    std::optional<double> atSecond;    // the value at marker 2
    std::optional<double> difference;  // atSecond - atFirst, when both hold one
};

// The series' value at a marker: that of the last reading at or before the
// marker's time that holds a value of the series; nothing when no reading
// before it does.
std::optional<double> valueAtMarker(const DeviceHistory& history, int series, std::int64_t markerMs);

// The statistics of a series between two markers, in either order; the
// readings at the markers' times count.
SeriesStats seriesStats(const DeviceHistory& history, int series, std::int64_t marker1Ms, std::int64_t marker2Ms);

}  // namespace izleme
