/*
 * Reads the capacitor stages of one row of a register table: which stages are switched in, from a
 * bit word held across two registers; each stage's power scaled by the transformer ratio; each
 * stage's phase name; and the fields of a command that switches a stage. Missing values give
 * nothing, or a dash text.
 */
#include "control/core/CapacitorStages.h"

#include <cstdint>

#include "registers/core/RegisterReadings.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme {
namespace {

// Round(v) as a 64-bit integer; nothing for the no-value mark or a value that cannot be rounded.
std::optional<std::int64_t> storedInteger(const RegisterTable& table, int row, int reg) {
    const double v = table.value(row, reg);
    if (holdsNoValue(v)) return std::nullopt;
    // The high word is given as 0, so only the one register takes part.
    return registerPair(0.0, v);
}

}  // namespace

std::optional<std::array<bool, kStageCount>> stageStates(const RegisterTable& table, int row) {
    const double low = table.value(row, kStageWordRegister);
    if (holdsNoValue(low)) return std::nullopt;
    // The word's low half is at kStageWordRegister and its high half is one register before it.
    // Only the low half is checked for the no-value mark.
    const std::optional<std::int64_t> word = registerPair(table.value(row, kStageWordRegister - 1), low);
    if (!word) return std::nullopt;
    std::array<bool, kStageCount> in{};
    // Bit n gives entry n. For example, word 5 sets entries 0 and 2.
    for (int n = 0; n < kStageCount; ++n) in[static_cast<std::size_t>(n)] = ((*word >> n) & 1) != 0;
    return in;
}

std::string stagePowerText(const RegisterTable& table, int row, int stage, char decimalSeparator) {
    const std::optional<std::int64_t> ratio = storedInteger(table, row, kTransformerRatioRegister);
    // Stages count from 1, so stage 1 reads kStagePowerRegister itself.
    const double power = table.value(row, kStagePowerRegister - 1 + stage);
    const std::optional<std::uint16_t> word = holdsNoValue(power) ? std::nullopt : registerWord(power);
    // With ',' as the separator, this gives "---,-".
    if (!ratio || !word) return std::string("---") + decimalSeparator + '-';
    // Power is ratio × word ÷ 10000. For example, ratio 40 and word 2500 give 40 × 0.25 = 10.
    return formatMask(static_cast<double>(*ratio) * (*word / 10000.0), "000.0", decimalSeparator);
}

std::optional<std::string> stagePhaseText(const RegisterTable& table, int row, int stage) {
    // Stage 1's phase is at kStagePowerRegister + 14.
    const double v = table.value(row, kStagePowerRegister + 13 + stage);
    // A register with no value gives "-". A value outside 0..4 gives nothing instead.
    if (holdsNoValue(v)) return std::string("-");
    const std::optional<std::int64_t> phase = registerPair(0.0, v);
    if (!phase || *phase < 0 || *phase > 4) return std::nullopt;
    static const char* const names[] = {"off", "r", "s", "t", "rst"};
    return std::string(names[*phase]);
}

std::vector<std::string> stageCommandFields(const std::string& serial, int item, bool on) {
    // Switching on sends "255" and switching off sends "0". The last field is always "0".
    return {serial, std::to_string(item), on ? "255" : "0", "0"};
}

}  // namespace izleme
