#include "control/core/RelayValues.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "registers/core/SingleDecoder.h"
#include "toolkit/core/DateTimeText.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme {
namespace {

using Byte = std::optional<std::uint8_t>;

// The 24 bytes of the registers; a register that does not hold a 16-bit word
// (the no-value mark -1 among them) gives two bytes without a value.
std::array<Byte, 2 * kRelayRegisterCount> cells(std::span<const double, kRelayRegisterCount> registers) {
    std::array<Byte, 2 * kRelayRegisterCount> out{};
    for (std::size_t r = 0; r < registers.size(); ++r) {
        const double v = registers[r];
        if (!(v >= 0.0 && v <= 65535.0) || v != std::floor(v)) continue;
        const auto word = static_cast<unsigned>(v);
        out[2 * r] = static_cast<std::uint8_t>(word >> 8);
        out[2 * r + 1] = static_cast<std::uint8_t>(word & 0xFF);
    }
    return out;
}

// A calendar field on its width: its digits padded with "0", or dashes.
std::string field(Byte b, std::size_t width, int offset = 0) {
    if (!b) return std::string(width, '-');
    std::string digits = std::to_string(*b + offset);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string currentText(double amperes, char decimalSeparator) { return formatMask(amperes, "0.0", decimalSeparator); }

// The digit runs of a text cut at sep, each of 1..maxDigits digits; nothing
// when the text is not of that shape. Blanks around the text are dropped.
std::optional<std::vector<std::string_view>> digitFields(std::string_view text, char sep, std::size_t maxDigits) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(sep, start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part.size() > maxDigits) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        out.push_back(part);
        if (end == text.size()) return out;
        start = end + 1;
    }
}

int valueOf(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

char relayOutputByte(bool role1, bool role2, bool role3) {
    return static_cast<char>((role1 ? 16 : 0) | (role2 ? 32 : 0) | (role3 ? 64 : 0));
}

RelayRegisterTexts relayRegisterTexts(std::span<const double, kRelayRegisterCount> registers, char decimalSeparator) {
    const auto c = cells(registers);
    RelayRegisterTexts t;
    t.saat = field(c[2], 2) + ":" + field(c[1], 2) + ":" + field(c[0], 2);
    t.trh = field(c[3], 2) + "." + field(c[6], 2) + "." + field(c[7], 4, 2000);
    for (std::size_t i = 0; i < t.akim.size(); ++i) {
        const std::size_t at = 8 + 4 * i;
        if (c[at] && c[at + 1] && c[at + 2] && c[at + 3])
            t.akim[i] = currentText(decodeSingle(*c[at], *c[at + 1], *c[at + 2], *c[at + 3]), decimalSeparator);
        else
            t.akim[i].assign(1, '-');
    }
    return t;
}

std::string relayCurrentText(std::string_view relayText, char decimalSeparator) {
    std::optional<double> amperes = parseNumber(relayText, '.');
    if (!amperes) amperes = parseNumber(relayText, ',');
    if (!amperes || !std::isfinite(*amperes)) return std::string(relayText);
    return currentText(*amperes, decimalSeparator);
}

std::string relayDateText(std::string_view relayText) {
    const auto f = digitFields(relayText, '.', 4);
    if (!f || f->size() != 3) return std::string(relayText);
    const std::string_view day = (*f)[0], month = (*f)[1], year = (*f)[2];
    // Day and month on one or two digits; the year of the century on two, or in full on four.
    if (day.size() > 2 || month.size() > 2 || year.size() == 1 || year.size() == 3) return std::string(relayText);
    const int fullYear = year.size() == 2 ? 2000 + valueOf(year) : valueOf(year);
    return formatShortDate(fullYear, valueOf(month), valueOf(day));
}

std::string relayTimeText(std::string_view relayText) {
    const auto f = digitFields(relayText, ':', 2);
    if (!f || f->size() != 3) return std::string(relayText);
    return formatLongTime(valueOf((*f)[0]), valueOf((*f)[1]), valueOf((*f)[2]));
}

}  // namespace izleme
