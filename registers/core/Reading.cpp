// One reading of a compensation relay's instantaneous values.
#include "registers/core/Reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "registers/core/InstantValues.h"
#include "registers/core/RegisterReadings.h"
#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

using enum SeriesUnit;

// The position of an entry is its index in Reading::values and its column in every CSV, so
// inserting one shifts every later column; display is looked up by name in instantDisplays().
constexpr std::array<ReadingSeries, kReadingSeriesCount> kSeries{{
    {"V1", "V1", Volt, 1},
    {"V2", "V2", Volt, 1},
    {"V3", "V3", Volt, 1},
    {"I1", "akm1", Ampere, 3},
    {"I2", "akm2", Ampere, 3},
    {"I3", "akm3", Ampere, 3},
    {"P1", "kW1", KiloWatt, 4},
    {"P2", "Kw2", KiloWatt, 4},
    {"P3", "kW3", KiloWatt, 4},
    {"Q1", "kr1", KiloVar, 4},
    {"Q2", "kr2", KiloVar, 4},
    {"Q3", "kr3", KiloVar, 4},
    {"S1", "KVA1", KiloVoltAmpere, 4},
    {"S2", "KVA2", KiloVoltAmpere, 4},
    {"S3", "KVA3", KiloVoltAmpere, 4},
    {"P toplam", "toplamaktif", KiloWatt, 4},
    {"Q toplam", "toplamreaktif", KiloVar, 4},
    {"S toplam", "toplamgorunen", KiloVoltAmpere, 4},
    {"cos φ1", "Cos1", PowerFactor, 3},
    {"cos φ2", "Cos2", PowerFactor, 3},
    {"cos φ3", "Cos3", PowerFactor, 3},
    {"Frekans", "Fr", Hertz, 2},
    {"Sıcaklık", "sicaklik", Celsius, 0},
}};

// nullptr when no display has the name; readingOf then skips that series, leaving it NaN in every
// reading.
const InstantDisplay* displayNamed(std::string_view name) {
    for (const InstantDisplay& display : instantDisplays()) {
        if (display.name == name) return &display;
    }
    return nullptr;
}

// The display of each series, looked up once.
const std::array<const InstantDisplay*, kReadingSeriesCount>& seriesDisplays() {
    // Built on the first call only; later calls return the same array of pointers.
    static const auto displays = [] {
        std::array<const InstantDisplay*, kReadingSeriesCount> found{};
        for (std::size_t i = 0; i < kSeries.size(); ++i) found[i] = displayNamed(kSeries[i].display);
        return found;
    }();
    return displays;
}

}  // namespace

const std::array<ReadingSeries, kReadingSeriesCount>& readingSeries() { return kSeries; }

std::string_view unitText(SeriesUnit unit) {
    switch (unit) {
        case Volt:
            return "V";
        case Ampere:
            return "A";
        case KiloWatt:
            return "kW";
        case KiloVar:
            return "kVAr";
        case KiloVoltAmpere:
            return "kVA";
        case PowerFactor:
            return "";
        case Hertz:
            return "Hz";
        case Celsius:
            return "°C";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

Reading readingOf(const RegisterTable& table, int row, int first, int count, std::int64_t arrivalMs) {
    Reading reading;
    reading.arrivalMs = arrivalMs;
    // Every series that the loop below does not fill stays NaN, a gap.
    reading.values.fill(std::numeric_limits<double>::quiet_NaN());
    if (!RegisterTable::isValidRow(row) || count <= 0) return reading;
    const ValueRow values = table.values(row);
    // The highest register the reply stored: first 10 and count 6 give last 15.
    const int last = first + count - 1;
    for (std::size_t i = 0; i < kSeries.size(); ++i) {
        const InstantDisplay* display = seriesDisplays()[i];
        if (display == nullptr) continue;
        const int reg = display->firstRegister;
        // Both registers of the pair must lie in the stored range: with first 10 and last 15, a
        // series starting at 15 is skipped because 16 is outside.
        if (reg < first || reg + 1 > last) continue;
        const auto at = static_cast<std::size_t>(reg);
        if (holdsNoValue(values[at]) || holdsNoValue(values[at + 1])) continue;
        const std::optional<std::int64_t> pair = pairReading(values, reg, display->code);
        if (!pair) continue;
        // pairReading combines the two registers according to the display's code, and the divisor
        // scales that integer, so a divisor of 10 turns 2305 into 230.5.
        reading.values[i] = static_cast<double>(*pair) / display->divisor;
    }
    return reading;
}

bool holdsAnyValue(const Reading& reading) {
    // A reading whose values are all NaN gives false.
    return std::any_of(reading.values.begin(), reading.values.end(), [](double v) { return !std::isnan(v); });
}

std::vector<std::string> readingHeaderFields() {
    std::vector<std::string> fields;
    fields.reserve(kSeries.size() + 1);
    fields.emplace_back("Zaman");
    for (const ReadingSeries& series : kSeries) {
        std::string field(series.caption);
        // Only the power factor has empty unit text, so "cos φ1" gets no parentheses while "V1"
        // becomes "V1 (V)".
        if (const std::string_view unit = unitText(series.unit); !unit.empty()) {
            field += " (";
            field += unit;
            field += ')';
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

std::vector<std::string> readingFields(const Reading& reading, const std::string& timeText, char decimalSeparator) {
    std::vector<std::string> fields;
    fields.reserve(kSeries.size() + 1);
    fields.push_back(timeText);
    for (std::size_t i = 0; i < kSeries.size(); ++i) {
        // Same order as readingHeaderFields, so each value lands under its own caption.
        fields.push_back(csvNumber(reading.values[i], kSeries[i].decimals, decimalSeparator));
    }
    return fields;
}

}  // namespace izleme
