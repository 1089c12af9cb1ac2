// The date-range energy reply of a device ("reaktifenerji" for an analyzer
// relay, "tedassycal" for a meter): the counters at two dates, the inductive
// and capacitive ratios between them and their penalty classes, as the
// date-range panel shows them. Texts are code page 1254 bytes.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "energy/core/PenaltyClass.h"

namespace izleme::energy {

// The reply's fields after its keyword: serial, first date, last date, A1, A2,
// I1, I2, C1, C2 (active, inductive and capacitive counters at each date).
using RangeFields = std::array<std::string_view, 9>;

// The mask of every counter and ratio display: two decimals, no leading zero.
inline constexpr std::string_view rangeMask = "##.00";

struct RatioShown {
    double percent = 0;
    std::string text;  // "##.00" under the locale decimal separator
    PenaltyClass penalty = PenaltyClass::Normal;
};

struct RangeShown {
    std::string statusText;  // "<serial> Cihazının <first> ve <last> tarihleri arası ..."
    // The counters A1, A2, I1, I2, C1, C2 as far as they converted, each divided
    // by the divisor and under "##.00"; fewer than six when one failed.
    std::vector<std::string> counters;
    // Inductive, then capacitive; nothing when a counter failed to convert or
    // when the active counter did not grow between the dates, so that neither
    // an earlier reply's ratio nor a "NORMAL" that measured nothing stays
    // beside these counters.
    std::optional<std::array<RatioShown, 2>> ratios;
};

// Reads a reply. Counters are decimal numbers under decimalSeparator; shown
// counters are divided by displayDivisor (1000 for watt-hours), ratios come
// from the counters as received. When A2 is not above A1 (no consumption, a
// counter reset, readings of a range that holds none) there is no ratio.
RangeShown readRangeReply(const RangeFields& fields, double displayDivisor, char decimalSeparator);

// A calendar day.
struct CivilDay {
    int year = 0;
    int month = 0;
    int day = 0;
    friend auto operator<=>(const CivilDay&, const CivilDay&) = default;
};

// Why a date range cannot hold readings and is not asked for, as the status
// line says it: "İlk tarih son tarihten sonra olamaz." when the first date is
// after the last, otherwise "Son tarih bugünden sonra olamaz." when the last
// date is after today. Nothing when the range may be asked for (both dates on
// one day included).
std::optional<std::string> rangeRefusal(CivilDay first, CivilDay last, CivilDay today);

// The alarm text for a ratio in "CEZA":
// "<serial> Seri Nolu cihaz CEZA sınırında: İndüktif oran %<ratio text>".
std::string penaltyAlarmText(std::string_view serial, RatioSide side, std::string_view ratioText);

}  // namespace izleme::energy
