// The alarm history as a CSV export (toolkit/core/Csv.h): the heading lines
// (title "Alarm Geçmişi", operator, export time, program), the header row
// "Zaman;Seri No;Cihaz;Tür;Açıklama;Onaylandı", then one row per entry,
// newest first, each time in ISO 8601 with its UTC offset.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "alarms/core/AlarmHistory.h"
#include "toolkit/core/Csv.h"

namespace izleme {

// utcOffsetAt: the local UTC offset in seconds at a moment (ms since 1970 UTC).
// heading.title is set to "Alarm Geçmişi" when empty. Without the byte-order
// mark, which the file writer puts first.
std::string alarmHistoryCsv(const AlarmHistory& history, CsvHeading heading,
                            const std::function<int(std::int64_t)>& utcOffsetAt);

}  // namespace izleme
