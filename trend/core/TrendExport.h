// The text of the trend's CSV export: the heading lines, the header row of
// readings and one row per reading, every series, oldest first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/core/Csv.h"
#include "trend/core/DeviceHistory.h"
#include "trend/core/TrendView.h"

namespace izleme {

// The export's title line.
inline constexpr std::string_view kTrendExportTitle = "Eğilim";

// heading's title is set to kTrendExportTitle; timeText writes an arrival
// time (csvTime with the local offset).
std::string trendCsv(const DeviceHistory& history, IndexRange readings, CsvHeading heading, char decimalSeparator,
                     const std::function<std::string(std::int64_t)>& timeText);

}  // namespace izleme
