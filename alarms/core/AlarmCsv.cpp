/*
 * Builds the alarm history CSV text: the heading lines, one header row, then one row per history
 * entry from row 0 (the newest) down. Each text field is converted from code page 1254 to UTF-8,
 * and each time carries the local offset of its own moment.
 */
#include "alarms/core/AlarmCsv.h"

#include "toolkit/core/Cp1254.h"

namespace izleme {

std::string alarmHistoryCsv(const AlarmHistory& history, CsvHeading heading,
                            const std::function<int(std::int64_t)>& utcOffsetAt) {
    if (heading.title.empty()) heading.title = "Alarm Geçmişi";
    std::string out = csvHeadingLines(heading);
    out += csvLine({"Zaman", "Seri No", "Cihaz", "Tür", "Açıklama", "Onaylandı"});
    for (std::size_t row = 0; row < history.size(); ++row) {
        const AlarmEntry& e = history.at(row);
        out +=
            csvLine({csvTime(e.timeMs, utcOffsetAt(e.timeMs)), cp1254::toUtf8(e.serial), cp1254::toUtf8(e.deviceName),
                     cp1254::toUtf8(alarmKindText(e.kind)), cp1254::toUtf8(e.text), e.acknowledged ? "Evet" : "Hayır"});
    }
    return out;
}

}  // namespace izleme
