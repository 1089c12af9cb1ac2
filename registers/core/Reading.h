// One reading of a compensation relay's instantaneous values: the time it
// arrived and the value of every series plotted and exported (three voltages,
// currents, active, reactive and apparent powers and their totals, three
// cos φ, frequency, temperature). A value that did not arrive with the
// reading is NaN: a gap, never a zero. The series table is the one list that
// the trend, the exports and the recordings share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registers/core/RegisterTable.h"

namespace izleme {

enum class SeriesUnit { Volt, Ampere, KiloWatt, KiloVar, KiloVoltAmpere, PowerFactor, Hertz, Celsius };

struct ReadingSeries {
    std::string_view caption;  // UTF-8: "V1", "I1", "P toplam", "cos φ1", "Frekans", ...
    std::string_view display;  // objectName of the instantaneous values display it comes from
    SeriesUnit unit;
    int decimals;  // places that keep the register value exact
};

inline constexpr int kReadingSeriesCount = 23;

const std::array<ReadingSeries, kReadingSeriesCount>& readingSeries();

// The unit as written after a value or on an axis ("V", "A", "kW", "kVAr",
// "kVA", "" for cos φ, "Hz", "°C"), UTF-8.
std::string_view unitText(SeriesUnit unit);

struct Reading {
    std::int64_t arrivalMs = 0;  // ms since 1970-01-01 UTC
    std::array<double, kReadingSeriesCount> values{};
};

// The reading that a register reply storing registers first .. first +
// count - 1 of row brought, stamped arrivalMs. A series whose registers were
// not among them, hold the no-value mark or cannot be read is NaN.
Reading readingOf(const RegisterTable& table, int row, int first, int count, std::int64_t arrivalMs);

// True when at least one series of the reading holds a value.
bool holdsAnyValue(const Reading& reading);

// The CSV header row of readings: "Zaman", then "<caption> (<unit>)" per
// series ("cos φ1" without unit).
std::vector<std::string> readingHeaderFields();

// One CSV row of a reading: timeText (csvTime of its arrival), then every
// series with its decimals and decimalSeparator, empty for a gap.
std::vector<std::string> readingFields(const Reading& reading, const std::string& timeText, char decimalSeparator);

}  // namespace izleme
