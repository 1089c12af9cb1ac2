/*
 * Turns a fleet table into CSV text: the heading lines, a fixed twelve-column title line, then one
 * line per row in table.shown() order. Each row gives its group, name, serial, kind, line state
 * and last reply time, then its dates and the two ratio and penalty pairs when present. Absent
 * parts are padded with blanks, so every line keeps twelve fields. Dates and penalty texts are
 * converted from Cp1254 to UTF-8.
 */
#include "fleet/core/FleetCsv.h"

#include <vector>

#include "toolkit/core/Cp1254.h"

namespace izleme::fleet {

std::string lineStateText(LineState state) {
    switch (state) {
        case LineState::OnLine:
            return "Hatta";
        case LineState::OffLine:
            return "Hatta değil";
        case LineState::NoAnswer:
            return "Yanıt yok";
        case LineState::Unknown:
            // An Unknown state gives an empty field; the return after the switch covers values
            // outside the enum.
            return {};
    }
    return {};
}

std::string fleetCsv(const FleetTable& table, const CsvHeading& heading, char decimalSeparator,
                     const std::function<std::string(std::int64_t)>& timeText) {
    std::string out = csvHeadingLines(heading);
    out += csvLine({"Grup", "Cihaz", "Seri No", "Tür", "Hat Durumu", "Son Yanıt", "İlk Tarih", "Son Tarih",
                    "İndüktif Oran (%)", "Kapasitif Oran (%)", "İndüktif Durum", "Kapasitif Durum"});
    for (int r : table.shown()) {
        const FleetRow& row = table.row(r);
        std::vector<std::string> fields{row.group,
                                        row.name,
                                        row.serial,
                                        std::string(kindText(row.kind)),
                                        lineStateText(row.line),
                                        row.lastReplyMs && timeText ? timeText(*row.lastReplyMs) : std::string()};
        if (row.range) {
            fields.push_back(cp1254::toUtf8(row.range->firstDate));
            fields.push_back(cp1254::toUtf8(row.range->lastDate));
        } else {
            // The two blanks stand for the dates, keeping the later columns aligned when a row has
            // no range.
            fields.insert(fields.end(), 2, std::string());
        }
        // Ratios are read only inside a range; index 0 fills the inductive columns and index 1 the
        // capacitive ones, matching the title line.
        if (row.range && row.range->ratios) {
            const auto& ratios = *row.range->ratios;
            fields.push_back(csvNumber(ratios[0].percent, 2, decimalSeparator));
            fields.push_back(csvNumber(ratios[1].percent, 2, decimalSeparator));
            fields.push_back(cp1254::toUtf8(energy::penaltyText(ratios[0].penalty)));
            fields.push_back(cp1254::toUtf8(energy::penaltyText(ratios[1].penalty)));
        } else {
            // The four blanks stand for the two percentages and the two penalty texts.
            fields.insert(fields.end(), 4, std::string());
        }
        out += csvLine(fields);
    }
    return out;
}

}  // namespace izleme::fleet
