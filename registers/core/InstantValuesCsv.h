// The export of the instantaneous values page: the values its displays show
// now, as one reading of the series that the trend and the recordings share,
// so that an export and a recording have the same columns.
#pragma once

#include <optional>
#include <string>

#include "registers/core/Reading.h"
#include "registers/core/RegisterTable.h"

namespace izleme {

// The reading that row holds now, stamped with the newest arrival among the
// registers of its values (the table's clock when none is marked arrived).
// Nothing when no series holds a value (or the row is outside 1..250).
std::optional<Reading> shownReading(const RegisterTable& table, int row);

// The header row with units ("Zaman", "V1 (V)", ...), then the reading's
// row: timeText, every series with its decimals, empty where a value did
// not arrive.
std::string instantValuesCsvTable(const Reading& reading, const std::string& timeText, char decimalSeparator);

}  // namespace izleme
