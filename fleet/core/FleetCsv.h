// The rows the fleet table shows, as the program's one CSV format writes
// them: the heading lines, a header row with units, then one line per row in
// the order shown. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fleet/core/FleetTable.h"
#include "toolkit/core/Csv.h"

namespace izleme::fleet {

// "Hatta", "Hatta değil", "Yanıt yok", or empty before any request.
std::string lineStateText(LineState state);

// timeText writes a reply time (ms since 1970, UTC) as the file's time;
// ratios go with two decimals under decimalSeparator.
std::string fleetCsv(const FleetTable& table, const CsvHeading& heading, char decimalSeparator,
                     const std::function<std::string(std::int64_t)>& timeText);

}  // namespace izleme::fleet
