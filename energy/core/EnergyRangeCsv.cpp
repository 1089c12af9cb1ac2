/*
 * Builds the CSV export of one date-range reply: a header row and a single data row. The ratios
 * and their classes come from readRangeReply, so the file agrees with what the panel shows. The
 * six counters are parsed again here, so they keep every decimal the reply carried plus the places
 * the divisor adds, instead of the panel's two. Dates in dd.mm.yyyy form become ISO dates, and the
 * serial and other text are converted from code page 1254 to UTF-8.
 */
#include "energy/core/EnergyRangeCsv.h"

#include <vector>

#include "toolkit/core/Cp1254.h"
#include "toolkit/core/Csv.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme::energy {
namespace {

constexpr int kRatioDecimals = 2;  // the panel's "##.00"

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal places of a counter as received (blanks around it aside).
int decimalsOf(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return 0;
    int places = 0;
    for (std::size_t i = at + 1; i < text.size() && isDigit(text[i]); ++i) ++places;
    return places;
}

// Digits the division moves behind the point: 3 for 1000, 0 for 1.
int placesOfDivisor(double divisor) {
    int places = 0;
    // Counts whole powers of ten, truncating: 1000 gives 3, 1 gives 0, 2500 gives 3 (2500, 250,
    // 25, then 2.5 stops). The cap of 9 bounds the decimals for huge divisors.
    for (double d = divisor; d >= 10 && places < 9; d /= 10) ++places;
    return places;
}

}  // namespace

std::string isoDate(std::string_view date) {
    // Only the exact ten-character shape dd.mm.yyyy is rearranged, digit by digit. The day and
    // month values themselves are not checked.
    const bool shortDate = date.size() == 10 && date[2] == '.' && date[5] == '.' && isDigit(date[0]) &&
                           isDigit(date[1]) && isDigit(date[3]) && isDigit(date[4]) && isDigit(date[6]) &&
                           isDigit(date[7]) && isDigit(date[8]) && isDigit(date[9]);
    if (!shortDate) return cp1254::toUtf8(date);
    std::string iso(date.substr(6, 4));
    iso.append("-").append(date.substr(3, 2)).append("-").append(date.substr(0, 2));
    return iso;
}

std::string energyRangeCsvTable(const RangeReplyCopy& reply, double displayDivisor, char replySeparator,
                                char decimalSeparator) {
    const std::vector<std::string> header{
        "Seri No",
        "Okuma Zamanı",
        "İlk Tarih",
        "Son Tarih",
        "Aktif İlk (kWh)",
        "Aktif Son (kWh)",
        "İndüktif İlk (kVArLh)",
        "İndüktif Son (kVArLh)",
        "Kapasitif İlk (kVArCh)",
        "Kapasitif Son (kVArCh)",
        "İndüktif Oran (%)",
        "İndüktif Durum",
        "Kapasitif Oran (%)",
        "Kapasitif Durum",
    };
    const auto& f = reply.fields;
    // The views point into reply.fields, which outlives this call.
    const RangeFields view{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
    // Parsed with replySeparator, the separator the counters arrived with, not the file's
    // separator.
    const RangeShown shown = readRangeReply(view, displayDivisor, replySeparator);

    std::vector<std::string> row{cp1254::toUtf8(f[0]), reply.arrival, isoDate(f[1]), isoDate(f[2])};
    for (std::size_t i = 3; i < 9; ++i) {
        const std::optional<double> value = parseNumber(f[i], replySeparator);
        if (!value) {
            row.emplace_back();
            continue;
        }
        // For example, a counter "1234,5" under divisor 1000 gets 1 + 3 = 4 decimals, giving
        // 1.2345, so the division loses no digit.
        const int decimals = decimalsOf(f[i], replySeparator) + placesOfDivisor(displayDivisor);
        row.push_back(csvNumber(*value / displayDivisor, decimals, decimalSeparator));
    }
    // Two columns per side, inductive first. Without ratios (a counter failed, or A2 was not above
    // A1) all four fields stay empty.
    for (std::size_t side = 0; side < 2; ++side) {
        if (shown.ratios) {
            const RatioShown& r = (*shown.ratios)[side];
            row.push_back(csvNumber(r.percent, kRatioDecimals, decimalSeparator));
            row.push_back(cp1254::toUtf8(penaltyText(r.penalty)));
        } else {
            row.emplace_back();
            row.emplace_back();
        }
    }
    return csvLine(header) + csvLine(row);
}

}  // namespace izleme::energy
