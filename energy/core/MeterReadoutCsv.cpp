/*
 * Writes the meter page's readout export: the six indexes found by their codes through findCode,
 * then every line of the raw readout as a one-field row. An index value runs from just after its
 * code up to the first '*', ')', CR or LF. A plain decimal gets the chosen separator; any other
 * text goes out converted from code page 1254.
 */
#include "energy/core/MeterReadoutCsv.h"

#include <array>
#include <vector>

#include "energy/core/MeterReadout.h"
#include "toolkit/core/Cp1254.h"
#include "toolkit/core/Csv.h"

namespace izleme::meter {
namespace {

// What the page's displays name each index, with the unit beside them.
constexpr std::array<std::string_view, kIndexCount> kCaptions{
    "Aktif 1.8.0 (kWh)", "İndüktif 5.8.0 (kVArLh)", "Kapasitif 8.8.0 (kVArCh)",
    "T1 1.8.1 (kWh)",    "T2 1.8.2 (kWh)",          "T3 1.8.3 (kWh)",
};

// Accepts an optional leading '-', digits and at most one '.', with at least one digit: "-12.5"
// and ".5" pass, while "1.2.3", "-" and "" fail.
bool isDecimal(std::string_view text) {
    std::size_t digits = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!(c == '-' && i == 0)) {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace

std::string indexField(std::string_view readout, std::string_view code, char decimalSeparator) {
    const std::optional<std::size_t> at = findCode(readout, code);
    if (!at) return {};
    std::string_view value = readout.substr(*at + code.size());
    // When none of those characters follows, find_first_of gives npos and the value runs to the
    // end of the readout.
    value = value.substr(0, value.find_first_of("*)\r\n"));
    if (!isDecimal(value)) return cp1254::toUtf8(value);
    std::string text(value);
    // Only the point is replaced and the digits stay as sent: "000123.40" with ',' stays
    // "000123,40".
    if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
    return text;
}

std::string meterReadoutCsvTable(std::string_view readout, char decimalSeparator) {
    std::vector<std::string> header(kCaptions.begin(), kCaptions.end());
    std::vector<std::string> values;
    for (const IndexCode& index : kIndexCodes) values.push_back(indexField(readout, index.code, decimalSeparator));
    // The kCsvLineEnd on its own makes the empty line between the values and the title row.
    std::string text = csvLine(header) + csvLine(values) + std::string(kCsvLineEnd) + csvLine({"Okunan Veriler"});

    // Lines end with CR LF, LF or a lone CR, as the text box reads them.
    std::size_t start = 0;
    while (start < readout.size()) {
        const std::size_t end = readout.find_first_of("\r\n", start);
        const std::string_view line = readout.substr(start, end == std::string_view::npos ? end : end - start);
        text += csvLine({cp1254::toUtf8(line)});
        if (end == std::string_view::npos) break;
        // CR LF is stepped over as one line end, and a lone CR or LF as one: "a\r\n\nb" gives the
        // rows "a", "" and "b". A trailing line end adds no row, because the loop stops at the end
        // of the readout.
        start = end + (readout.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return text;
}

}  // namespace izleme::meter
