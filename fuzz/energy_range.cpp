// Received text through the reply dispatcher, with the date-range replies
// ("reaktifenerji", "tedassycal") read as their panels read them, under both
// decimal separators. What a panel is told to show is recomputed here from the
// nine fields with code of this target's own: the counters A1, A2, I1, I2, C1,
// C2 as far as they read as numbers, each divided for display and under
// "##.00"; the ratios (I2 - I1) / (A2 - A1) x 100 and (C2 - C1) / (A2 - A1) x
// 100 once all six read and A2 is above A1 (none when the active counter did
// not grow); and each ratio's class from its value rounded half to even
// against the inductive limits 15, 17, 20 and the capacitive limits 10, 12, 15.
#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "energy/core/EnergyRange.h"
#include "server/core/ReplyDispatcher.h"

namespace {

using izleme::energy::PenaltyClass;
using izleme::energy::RangeFields;

bool digit(char c) { return c >= '0' && c <= '9'; }

// A counter as the locale's text-to-number reads it: blanks and control bytes
// around it, an optional sign, digits with at most one decimal separator (at
// least one digit), an optional exponent. `tiny` marks a value too small for a
// normal double, which may be read as zero or as the subnormal value.
struct Counter {
    double value = 0;
    bool tiny = false;
};

std::optional<Counter> readCounter(std::string_view t, char separator) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 0x20) t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 0x20) t.remove_suffix(1);
    std::string c;  // the same number in the C locale's notation
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    std::size_t digits = 0;
    bool nonZero = false;
    for (; i < t.size() && digit(t[i]); ++i, ++digits) c += t[i], nonZero = nonZero || t[i] != '0';
    if (i < t.size() && t[i] == separator) {
        c += '.';
        for (++i; i < t.size() && digit(t[i]); ++i, ++digits) c += t[i], nonZero = nonZero || t[i] != '0';
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += t[i++];
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        if (i == t.size() || !digit(t[i])) return std::nullopt;
        while (i < t.size() && digit(t[i])) c += t[i++];
    }
    if (i != t.size()) return std::nullopt;
    Counter out;
    out.value = std::strtod(c.c_str(), nullptr);
    if (std::isinf(out.value)) return std::nullopt;  // too large for a double
    out.tiny = nonZero && std::fabs(out.value) < DBL_MIN;
    return out;
}

// The exact decimal digits of |x| and the count of them before the point.
struct Exact {
    std::string digits;
    std::size_t integerDigits = 0;
};

Exact exactDigits(double x) {
    static char buf[1500];
    std::snprintf(buf, sizeof buf, "%.1100f", std::fabs(x));
    Exact e;
    for (const char* p = buf; *p; ++p) {
        if (*p == '.')
            e.integerDigits = e.digits.size();
        else
            e.digits += *p;
    }
    return e;
}

// Adds one unit in the last place of a decimal digit string.
void increment(std::string& d, std::size_t& integerDigits) {
    for (std::size_t i = d.size(); i-- > 0;) {
        if (d[i] != '9') {
            ++d[i];
            return;
        }
        d[i] = '0';
    }
    d.insert(d.begin(), '1');
    ++integerDigits;
}

// Keeps `keep` digits of e, rounding half away from zero or half to even.
Exact roundDigits(Exact e, std::size_t keep, bool halfEven) {
    if (keep >= e.digits.size()) return e;
    const std::string rest = e.digits.substr(keep);
    e.digits.resize(keep);
    const bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool half = rest[0] == '5' && !above;
    const bool odd = !e.digits.empty() && (e.digits.back() - '0') % 2 == 1;
    if (above || (half && (!halfEven || odd))) increment(e.digits, e.integerDigits);
    return e;
}

// "##.00": as many integer digits as needed without leading zeros, two
// decimals, a half away from zero, "-" in front of every negative value.
std::string mask(const Exact& exact, bool negative, char separator) {
    const Exact r = roundDigits(exact, exact.integerDigits + 2, false);
    std::string integer = r.digits.substr(0, r.integerDigits);
    const std::size_t firstDigit = integer.find_first_not_of('0');
    integer.erase(0, firstDigit == std::string::npos ? integer.size() : firstDigit);
    std::string fraction = r.digits.substr(r.integerDigits, 2);
    fraction.resize(2, '0');
    return (negative ? "-" : "") + integer + separator + fraction;
}

// The display may first take the value at 17 significant digits (ties to even)
// and round that; either reading is the number under the mask.
bool masked(const std::string& shown, double x, char separator) {
    const Exact e = exactDigits(x);
    if (shown == mask(e, x < 0, separator)) return true;
    const std::size_t lead = e.digits.find_first_not_of('0');
    if (lead == std::string::npos) return false;
    Exact at17 = roundDigits(e, lead + 17, true);
    at17.digits.resize(std::max(at17.digits.size(), at17.integerDigits + 3), '0');
    return shown == mask(at17, x < 0, separator);
}

PenaltyClass classOf(double percent, bool inductive) {
    const double r = std::nearbyint(percent);  // the default rounding: a half to even
    const double critical = inductive ? 15 : 10, alarm = inductive ? 17 : 12, penalty = inductive ? 20 : 15;
    if (r >= penalty) return PenaltyClass::Penalty;
    if (r >= alarm) return PenaltyClass::Alarm;
    if (r >= critical) return PenaltyClass::Critical;
    return PenaltyClass::Normal;
}

void check(const RangeFields& fields, double divisor) {
    for (const char separator : {',', '.'}) {
        const auto shown = izleme::energy::readRangeReply(fields, divisor, separator);

        std::array<double, 6> counter{};
        std::size_t read = 0;
        bool tiny = false;
        for (; read < 6; ++read) {
            const auto c = readCounter(fields[3 + read], separator);
            if (!c) break;
            counter[read] = c->value;
            tiny = tiny || c->tiny;
        }
        if (shown.counters.size() != read) __builtin_trap();
        for (std::size_t i = 0; i < read; ++i) {
            const std::string& text = shown.counters[i];
            const double x = counter[i] / divisor;
            const bool zeroText =
                text == std::string(1, separator) + "00" || text == std::string("-") + separator + "00";
            if (!masked(text, x, separator) && !(tiny && zeroText)) __builtin_trap();
        }
        if (read < 6) {
            if (shown.ratios) __builtin_trap();
            continue;
        }
        // A value below the normal doubles may have been read as zero, which
        // decides whether A2 is above A1: the ratios are not recomputed then.
        if (tiny) continue;

        const auto [a1, a2, i1, i2, c1, c2] = counter;
        if (!(a2 - a1 > 0)) {
            if (shown.ratios) __builtin_trap();
            continue;
        }
        const double inductive = (i2 - i1) / (a2 - a1) * 100;
        const double capacitive = (c2 - c1) / (a2 - a1) * 100;
        if (!std::isfinite(inductive) || !std::isfinite(capacitive)) {
            if (shown.ratios) __builtin_trap();
            continue;
        }
        if (!shown.ratios) __builtin_trap();
        const double expected[2] = {inductive, capacitive};
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& r = (*shown.ratios)[i];
            if (r.percent != expected[i]) __builtin_trap();
            if (!masked(r.text, expected[i], separator)) __builtin_trap();
            if (r.penalty != classOf(expected[i], i == 0)) __builtin_trap();
        }
    }
}

struct RangeReplies : izleme::ReplyHandlers {
    void reaktifenerji(const std::array<std::string_view, 9>& f) override { check(f, 1000); }
    void tedassycal(const std::array<std::string_view, 9>& f) override { check(f, 1); }
};

// The recomputation itself, on the cases the panels are known to show.
bool selfCheck() {
    const auto counter = [](std::string_view t, char s) { return readCounter(t, s).value_or(Counter{-1, true}).value; };
    return masked("123,46", 123456.0 / 1000, ',') && masked("123456.00", 123456.0, '.') && masked(".00", 0, '.') &&
           masked("-5,00", -5, ',') && masked(".13", 0.125, '.') && !masked(".12", 0.125, '.') &&
           masked("15.00", 15, '.') && masked("9.60", 9.6, '.') && counter(" 1,5 ", ',') == 1.5 &&
           !readCounter("1.5", ',') && !readCounter("", '.') && !readCounter("1e", '.') &&
           classOf(9.6, false) == PenaltyClass::Critical && classOf(15, true) == PenaltyClass::Critical &&
           classOf(14.5, true) == PenaltyClass::Normal && classOf(16.5, true) == PenaltyClass::Critical &&
           classOf(19.5, true) == PenaltyClass::Penalty && classOf(11.5, false) == PenaltyClass::Alarm &&
           classOf(14.5, false) == PenaltyClass::Alarm && classOf(-50, true) == PenaltyClass::Normal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool recomputationHolds = selfCheck();
    if (!recomputationHolds || std::fegetround() != FE_TONEAREST) __builtin_trap();
    izleme::ReplyDispatcher dispatcher;
    RangeReplies handlers;
    (void)dispatcher.dispatch(std::string_view(reinterpret_cast<const char*>(data), size), "", handlers);
    return 0;
}
