/*
 * Builds the instantaneous values export from the register table. shownReading gathers every
 * series of a device row into one Reading and stamps it with the newest arrival among the
 * registers behind its present values. instantValuesCsvTable writes that Reading as a header line
 * and one data line.
 */
#include "registers/core/InstantValuesCsv.h"

#include <algorithm>
#include <cmath>

#include "registers/core/InstantValues.h"
#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

// Linear search by display name; nothing when no display has that name, and such a series is then
// left out of the stamp.
std::optional<int> firstRegisterOf(std::string_view display) {
    for (const InstantDisplay& d : instantDisplays()) {
        if (d.name == display) return d.firstRegister;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Reading> shownReading(const RegisterTable& table, int row) {
    if (!RegisterTable::isValidRow(row)) return std::nullopt;
    Reading reading = readingOf(table, row, 0, kRegisterCount, 0);
    if (!holdsAnyValue(reading)) return std::nullopt;
    std::optional<std::int64_t> newest;
    for (std::size_t i = 0; i < readingSeries().size(); ++i) {
        if (std::isnan(reading.values[i])) continue;
        const std::optional<int> first = firstRegisterOf(readingSeries()[i].display);
        if (!first) continue;
        // A series value comes from a register pair, so the arrival of each register in the pair
        // can be the newest.
        for (int reg : {*first, *first + 1}) {
            if (const auto at = table.arrivedAt(row, reg)) newest = std::max(newest.value_or(*at), *at);
        }
    }
    reading.arrivalMs = newest.value_or(table.now());
    return reading;
}

std::string instantValuesCsvTable(const Reading& reading, const std::string& timeText, char decimalSeparator) {
    return csvLine(readingHeaderFields()) + csvLine(readingFields(reading, timeText, decimalSeparator));
}

}  // namespace izleme
