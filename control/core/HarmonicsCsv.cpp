/*
 * Builds the harmonics export text. It writes a header row (phase, quantity, distortion, H1..H31),
 * then one line per row in the order given. The distortion is recomputed from each row's
 * magnitudes, and every number is written with two decimals.
 */
#include "control/core/HarmonicsCsv.h"

#include <limits>
#include <vector>

#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

constexpr int kDecimals = 2;  // the value boxes' "0.00"

}  // namespace

std::string harmonicsCsvTable(std::span<const HarmonicsRow> rows, char decimalSeparator) {
    std::vector<std::string> header{"Faz", "Büyüklük", "THD (%)"};
    for (int k = 1; k <= kHarmonicOrders; ++k) header.push_back("H" + std::to_string(k));
    std::string text = csvLine(header);
    for (const HarmonicsRow& row : rows) {
        std::vector<std::string> fields{std::to_string(row.phase), row.current ? "Akım" : "Gerilim"};
        const std::optional<double> thd = thdPercent(row.magnitudes);
        fields.push_back(
            csvNumber(thd.value_or(std::numeric_limits<double>::quiet_NaN()), kDecimals, decimalSeparator));
        for (double m : row.magnitudes) fields.push_back(csvNumber(m, kDecimals, decimalSeparator));
        text += csvLine(fields);
    }
    return text;
}

}  // namespace izleme
