// The export of the meter page's readout: the six indexes cut from it by
// their OBIS codes, in full and as numbers, then the readout itself line by
// line as it was received.
#pragma once

#include <string>
#include <string_view>

namespace izleme::meter {

// The header row with the indexes' units ("Aktif 1.8.0 (kWh)", ...), the row
// of index values, an empty line, "Okunan Veriler", then one line per line of
// the readout (code page 1254 in, UTF-8 out, empty lines kept). An index
// runs from its code's "(" to the "*" or ")" after it; a decimal number is
// written with decimalSeparator and the digits as the meter sent them, any
// other text as it is, an index whose code did not occur as an empty field.
std::string meterReadoutCsvTable(std::string_view readout, char decimalSeparator);

// The value of one index as written: see above. Nothing when the code does
// not occur.
std::string indexField(std::string_view readout, std::string_view code, char decimalSeparator);

}  // namespace izleme::meter
