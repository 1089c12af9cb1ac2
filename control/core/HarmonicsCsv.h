// The export of the harmonics page: for every quantity of a phase that has
// been analysed, its distortion and the magnitudes of orders 1..31, one row
// each, as the page keeps them.
#pragma once

#include <span>
#include <string>

#include "control/core/HarmonicAnalysis.h"

namespace izleme {

struct HarmonicsRow {
    int phase = 1;         // 1..3
    bool current = false;  // voltage, or current
    Magnitudes magnitudes{};
};

// The header row "Faz;Büyüklük;THD (%);H1;...;H31", then one row per
// quantity in the order given: phase, "Gerilim" or "Akım", the distortion in
// percent (empty when the fundamental is 0) and the 31 magnitudes, all with
// two decimals, as the value boxes show them.
std::string harmonicsCsvTable(std::span<const HarmonicsRow> rows, char decimalSeparator);

}  // namespace izleme
