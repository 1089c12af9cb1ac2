/*
 * Turns a consumption display's registers from the register table into the masked text its LED
 * shows. A display reads either a four-register counter or a signed 32-bit register pair,
 * beginning at its first register. An invalid row, or any of those registers holding no value,
 * gives the mask with each digit as a dash. A reading that fails to combine gives nothing, so the
 * caller keeps its current text.
 */
#include "energy/core/ConsumptionTotals.h"

#include "registers/core/RegisterReadings.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme {
namespace {

// Counter displays span four consecutive registers and the others two, e.g. firstRegister 10
// checks 10 to 13 or 10 to 11.
int registerCount(const ConsumptionDisplay& d) { return d.reading == ConsumptionDisplay::Reading::Counter ? 4 : 2; }

}  // namespace

std::string consumptionPlaceholder(const ConsumptionDisplay& display, char decimalSeparator) {
    std::string text;
    // Keeps the mask's length and the position of its point: "##.00" with ',' gives "--,--".
    for (char c : display.mask) text += c == '.' ? decimalSeparator : '-';
    return text;
}

std::optional<std::string> consumptionText(const RegisterTable& table, int row, const ConsumptionDisplay& display,
                                           char decimalSeparator) {
    if (!RegisterTable::isValidRow(row)) return consumptionPlaceholder(display, decimalSeparator);
    const ValueRow values = table.values(row);
    for (int r = display.firstRegister; r < display.firstRegister + registerCount(display); ++r) {
        if (holdsNoValue(values[static_cast<std::size_t>(r)])) return consumptionPlaceholder(display, decimalSeparator);
    }
    const std::optional<std::int64_t> reading = display.reading == ConsumptionDisplay::Reading::Counter
                                                    ? fourRegisterCounter(values, display.firstRegister)
                                                    : pairReading(values, display.firstRegister, PairCode::S32);
    if (!reading) return std::nullopt;
    // The reading is divided by the display's divisor before masking, e.g. 123456 with divisor
    // 1000 becomes 123.456.
    return formatMask(static_cast<double>(*reading) / display.divisor, display.mask, decimalSeparator);
}

}  // namespace izleme
