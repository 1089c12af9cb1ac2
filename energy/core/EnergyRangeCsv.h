// The export of a date-range panel: the two dates, the counters at each,
// the inductive and capacitive ratios between them and their classes, read
// from the reply the panel shows by the panel's own rules.
#pragma once

#include <array>
#include <string>

#include "energy/core/EnergyRange.h"

namespace izleme::energy {

// The reply as the panel keeps it: its nine fields (serial, first date, last
// date, A1, A2, I1, I2, C1, C2; code page 1254) and when it arrived.
struct RangeReplyCopy {
    std::array<std::string, 9> fields;
    std::string arrival;  // csvTime of its arrival
};

// The header row with units, then one row: serial, the reply's arrival, the
// two dates (ISO 8601 "yyyy-mm-dd" when they are "dd.mm.yyyy", else as
// received), the six counters divided by displayDivisor (their received
// decimals kept, three more for a divisor of 1000), the inductive ratio and
// class, the capacitive ratio and class (two decimals, as the panel shows
// them). A counter that did not convert, and a ratio that was not computed,
// is an empty field. replySeparator is the decimal separator the reply's
// counters are read with, decimalSeparator the file's.
std::string energyRangeCsvTable(const RangeReplyCopy& reply, double displayDivisor, char replySeparator,
                                char decimalSeparator);

// "dd.mm.yyyy" as "yyyy-mm-dd"; any other text unchanged.
std::string isoDate(std::string_view date);

}  // namespace izleme::energy
