/*
 * Builds the trend CSV: the heading lines titled kTrendExportTitle, the reading header row, then
 * one row per reading in the range, with times written by the caller's timeText.
 */
#include "trend/core/TrendExport.h"

#include <algorithm>

namespace izleme {

std::string trendCsv(const DeviceHistory& history, IndexRange readings, CsvHeading heading, char decimalSeparator,
                     const std::function<std::string(std::int64_t)>& timeText) {
    heading.title = std::string(kTrendExportTitle);
    std::string text = csvHeadingLines(heading);
    text += csvLine(readingHeaderFields());
    // A range past the history is cut at size(); a first beyond that gives no rows.
    const std::size_t last = std::min(readings.last, history.size());
    text.reserve(text.size() + (last - std::min(readings.first, last)) * 200);
    for (std::size_t i = readings.first; i < last; ++i) {
        const Reading reading = history.readingAt(i);
        text += csvLine(readingFields(reading, timeText(reading.arrivalMs), decimalSeparator));
    }
    return text;
}

}  // namespace izleme
