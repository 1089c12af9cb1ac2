/*
 * Computes the harmonic magnitudes of one 64-sample period with a direct Fourier sum over a shared
 * sine and cosine table. It then turns them into what the page shows: two-decimal texts with the
 * values read back from them, bar geometry, headline and corner labels, the distortion percent and
 * its text, and the order typed into a selector.
 */
#include "control/core/HarmonicAnalysis.h"

#include <cmath>
#include <numbers>

#include "toolkit/core/Cp1254.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme {
namespace {

constexpr int kSamples = 64;

// sin and cos of 2π·m/64 for m = 0..63: every angle of the transform is one of
// these, since (i·k) mod 64 picks the same point of the period.
struct Table {
    std::array<double, kSamples> sin{};
    std::array<double, kSamples> cos{};
    Table() {
        for (int m = 0; m < kSamples; ++m) {
            const double theta = 2.0 * std::numbers::pi * m / kSamples;
            sin[static_cast<std::size_t>(m)] = std::sin(theta);
            cos[static_cast<std::size_t>(m)] = std::cos(theta);
        }
    }
};

// The table is built once, on the first call; a function-local static is initialised once, even
// across threads.
const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

Magnitudes harmonicMagnitudes(std::span<const double, 64> samples) {
    const Table& t = table();
    Magnitudes m{};
    for (int k = 1; k <= kHarmonicOrders; ++k) {
        double s = 0.0;
        double c = 0.0;
        for (int i = 0; i < kSamples; ++i) {
            // The angle index wraps within one period. For example, k = 3 and i = 30 give 90 mod
            // 64 = 26.
            const auto at = static_cast<std::size_t>((i * k) % kSamples);
            const double x = samples[static_cast<std::size_t>(i)];
            s += t.sin[at] * x;
            c += t.cos[at] * x;
        }
        // Dividing by 32, half of the 64 samples, turns the sum's 32·A for a sinusoid of peak A
        // back into A.
        m[static_cast<std::size_t>(k - 1)] = std::sqrt(s * s + c * c) / 32.0;
    }
    return m;
}

HarmonicList harmonicList(const Magnitudes& magnitudes, char decimalSeparator) {
    HarmonicList list;
    for (std::size_t k = 0; k < magnitudes.size(); ++k) {
        list.texts[k] = formatMask(magnitudes[k], "0.00", decimalSeparator);
        const std::string general = formatGeneral(magnitudes[k], decimalSeparator);
        // If the general-format text does not parse back, the raw magnitude is kept.
        list.values[k] = parseNumber(general, decimalSeparator).value_or(magnitudes[k]);
    }
    return list;
}

int barHeight(double magnitude, double fundamental, int chartHeight) {
    // For example, magnitude 2 with fundamental 230 gives 2 × 230 ÷ 4 = 115 px.
    const double h = magnitude * fundamental / 4.0;
    if (!(h > 0.0)) return 0;  // zero, negative or not a number
    // Clipping here also keeps a huge h from overflowing the int cast below.
    if (h >= chartHeight) return chartHeight;
    // A half rounds to even, so 114.5 gives 114 and 115.5 gives 116.
    return static_cast<int>(roundHalfEven(h));
}

Bar barRect(int order, double magnitude, double fundamental, int chartHeight) {
    const int c = order - 1;
    // Order 1 spans x 5..10 and order 31 spans 215..220. The top is the chart height minus the bar
    // height, so bars stand on the bottom edge.
    return {7 * c + 5, 7 * c + 10, chartHeight - barHeight(magnitude, fundamental, chartHeight), chartHeight};
}

std::string headlineText(std::string_view prefix, double fundamental, char decimalSeparator) {
    return std::string(prefix) + formatMask(fundamental, "000.00", decimalSeparator);
}

std::string headlinePrefix(int phase, bool current) {
    const std::string p = std::to_string(phase);
    // If " için H1: " cannot be converted to code page 1254, the ASCII text " icin H1: " is used
    // instead. For example, phase 2 current gives "I2 için H1: ".
    return (current ? "I" : "V") + p + cp1254::fromUtf8(" için H1: ").value_or(" icin H1: ");
}

std::string cornerLabel(int phase, bool current) {
    if (phase <= 1) return {};
    std::string label(1, current ? 'I' : 'V');
    label += std::to_string(phase);
    return label;
}

std::optional<double> thdPercent(const Magnitudes& m) {
    // NaN compares unequal to 0, so the isfinite check is what rejects NaN and infinite
    // fundamentals.
    if (!(m[0] != 0.0) || !std::isfinite(m[0])) return std::nullopt;
    double sum = 0.0;
    for (std::size_t k = 1; k < m.size(); ++k) sum += m[k] * m[k];
    // For example, M1 = 100, M3 = 3 and M5 = 4 give sqrt(9 + 16) ÷ 100 × 100 = 5.
    return std::sqrt(sum) / m[0] * 100.0;
}

std::string thdText(std::optional<double> percent, char decimalSeparator) {
    if (!percent) return "THD: -";
    return "THD: %" + formatMask(*percent, "0.0", decimalSeparator);
}

std::optional<int> selectedOrder(std::string_view typed) {
    const std::optional<std::int64_t> n = parseInteger(typed);
    // Text such as "abc" counts as 1, while "0" or "32" gives nothing.
    const std::int64_t order = n.value_or(1);
    if (order < 1 || order > kHarmonicOrders) return std::nullopt;
    return static_cast<int>(order);
}

}  // namespace izleme
