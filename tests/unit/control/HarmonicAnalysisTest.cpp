// The harmonic analysis against a transform worked out here independently, and
// what the page draws and shows of its result.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "control/core/HarmonicAnalysis.h"
#include "toolkit/core/Cp1254.h"

namespace izleme {
namespace {

using Samples = std::array<double, 64>;
constexpr double kPi = std::numbers::pi;

// Peak amplitude of order k: |Σ x[i]·e^(-j·2πik/64)| · 2 / 64, evaluated in
// long double with the angle taken afresh for every sample.
double reference(const Samples& x, int k) {
    // The 64-point transform at one order, scaled by 2 / 64, turns a sinusoid of peak A at that
    // order into A, because its bin sums to A · 64 / 2.
    std::complex<long double> sum = 0;
    for (int i = 0; i < 64; ++i)
        sum += static_cast<long double>(x[static_cast<std::size_t>(i)]) *
               std::polar(1.0L, -2.0L * std::numbers::pi_v<long double> * i * k / 64.0L);
    return static_cast<double>(std::abs(sum) * 2.0L / 64.0L);
}

// Sum of sinusoids (order, peak amplitude, phase), optionally rounded to integers as the relay sends them.
Samples wave(std::initializer_list<std::array<double, 3>> parts, bool rounded) {
    Samples x{};
    for (int i = 0; i < 64; ++i) {
        double v = 0;
        for (const auto& [order, amplitude, phase] : parts)
            v += amplitude * std::sin(order * 2.0 * kPi * i / 64.0 + phase);
        // Rounding to whole numbers adds an error of at most 0.5 per sample, and this spreads over
        // every order.
        x[static_cast<std::size_t>(i)] = rounded ? std::round(v) : v;
    }
    return x;
}

void expectMatchesReference(const Samples& x, const char* name) {
    const Magnitudes m = harmonicMagnitudes(x);
    // Orders run from 1 to kHarmonicOrders, and order k is at index k − 1. Each magnitude must be
    // within 1e-9 of the reference.
    for (int k = 1; k <= kHarmonicOrders; ++k)
        EXPECT_NEAR(m[static_cast<std::size_t>(k - 1)], reference(x, k), 1e-9) << name << " order " << k;
}

TEST(HarmonicAnalysis, AConstantHasNoHarmonic) {
    Samples x;
    // A constant lands only in the zero-order bin, which is not among orders 1 to 31, so every
    // magnitude is near zero.
    x.fill(100.0);
    for (double m : harmonicMagnitudes(x)) EXPECT_NEAR(m, 0.0, 1e-11);
}

TEST(HarmonicAnalysis, ASinusoidShowsItsPeakAmplitudeAtItsOrderOnly) {
    struct Case {
        int order;
        double amplitude;
        double phase;
    };
    // Order 31, one below half the 64 samples, is the highest checked. With whole cycles on the
    // grid, every other order cancels up to floating error.
    const Case cases[] = {{1, 100, 0}, {1, 37.5, 1.2}, {3, 20, -0.7}, {5, 12, 2.5},
                          {7, 8, 0.3}, {13, 50, 3.0},  {30, 3, 0.9},  {31, 64, -2.0}};
    for (const Case& c : cases) {
        const Samples x = wave({{double(c.order), c.amplitude, c.phase}}, false);
        const Magnitudes m = harmonicMagnitudes(x);
        for (int k = 1; k <= kHarmonicOrders; ++k) {
            const double expected = k == c.order ? c.amplitude : 0.0;
            EXPECT_NEAR(m[static_cast<std::size_t>(k - 1)], expected, 1e-9)
                << "order " << c.order << " phase " << c.phase << " at " << k;
        }
    }
}

TEST(HarmonicAnalysis, RoundedSamplesMatchTheReference) {
    expectMatchesReference(wave({{1, 100, 0}, {5, 12, 0.3}, {7, 7, -0.2}}, true), "fundamental with 5th and 7th");
    expectMatchesReference(wave({{1, 100, 0}, {3, 20, 0}}, true), "fundamental with 3rd");
    Samples ramp;
    // The samples follow (i % 17) · 7 − 60, from −60 to 52. They are no short sum of sinusoids and
    // are checked against the reference order by order.
    for (int i = 0; i < 64; ++i) ramp[static_cast<std::size_t>(i)] = (i % 17) * 7 - 60;
    expectMatchesReference(ramp, "arbitrary samples");
    // The 5th and 7th come out within the rounding to whole counts.
    const Magnitudes m = harmonicMagnitudes(wave({{1, 100, 0}, {5, 12, 0.3}, {7, 7, -0.2}}, true));
    // Index 0 is the fundamental, index 4 the 5th order and index 6 the 7th.
    EXPECT_NEAR(m[0], 100, 0.2);
    EXPECT_NEAR(m[4], 12, 0.2);
    EXPECT_NEAR(m[6], 7, 0.2);
}

TEST(HarmonicAnalysis, ListShowsTwoDecimalsAndKeepsTheGeneralFormatsValues) {
    Magnitudes m{};
    m[0] = 99.29959731234567;
    m[1] = 0.5;
    m[2] = 1e-7;
    m[4] = 20.106;
    m[5] = 123.456789;
    struct Case {
        char separator;
        std::array<const char*, 6> texts;
    };
    // Every text has two decimals: 99.2996 gives 99,30, 1e-7 and the untouched m[3] give 0,00,
    // 20.106 gives 20,11 and 123.456789 gives 123,46. Only the separator differs between the
    // cases.
    const Case cases[] = {{',', {"99,30", "0,50", "0,00", "0,00", "20,11", "123,46"}},
                          {'.', {"99.30", "0.50", "0.00", "0.00", "20.11", "123.46"}}};
    for (const Case& c : cases) {
        const HarmonicList list = harmonicList(m, c.separator);
        for (std::size_t k = 0; k < c.texts.size(); ++k) EXPECT_EQ(list.texts[k], c.texts[k]) << c.separator << k;
        // The chart, headline and distortion keep the magnitudes, not the rounded texts.
        EXPECT_DOUBLE_EQ(list.values[0], 99.2995973123457);
        EXPECT_DOUBLE_EQ(list.values[2], 1e-7);
        EXPECT_DOUBLE_EQ(list.values[5], 123.456789);
    }
}

TEST(HarmonicAnalysis, TotalHarmonicDistortion) {
    Magnitudes m{};
    m[0] = 100;
    // With the fundamental alone the distortion is present and zero; with m[0] = 0 there is none.
    EXPECT_EQ(thdPercent(m), 0.0);
    m[4] = 3;
    m[6] = 4;
    ASSERT_TRUE(thdPercent(m));
    // √(3² + 4²) = 5 against a fundamental of 100 gives 5 %.
    EXPECT_DOUBLE_EQ(*thdPercent(m), 5.0);
    m[0] = 50;
    m[30] = 12;  // the last order counts too
    // √(3² + 4² + 12²) = 13 against 50 gives 26 %.
    EXPECT_DOUBLE_EQ(*thdPercent(m), 26.0);
    m[0] = 0;
    EXPECT_FALSE(thdPercent(m));

    // The text keeps one decimal. 4.25 is exact in binary and its half is rounded up to 4,3. No
    // distortion shows as a dash.
    EXPECT_EQ(thdText(4.25, ','), "THD: %4,3");
    EXPECT_EQ(thdText(4.2, ','), "THD: %4,2");
    EXPECT_EQ(thdText(123.04, '.'), "THD: %123.0");
    EXPECT_EQ(thdText(std::nullopt, ','), "THD: -");
}

TEST(HarmonicChart, BarHeights) {
    struct Case {
        double magnitude, fundamental;
        int height;
    };
    // Every case fits magnitude × fundamental ÷ 4, rounded half to even and capped at the 171
    // passed in: 6.8 × 100 ÷ 4 = 170, 2 × 10 ÷ 4 = 5 and 3 × 2 ÷ 4 = 1.5 → 2. A NaN magnitude or a
    // zero fundamental gives 0, and an overflowing product gives the cap.
    const Case cases[] = {
        {100, 100, 171},  // the fundamental's own bar reaches the top
        {6.9, 100, 171},  // above 6.84 is cut off at 171
        {6.8, 100, 170},
        {2, 10, 5},
        {1, 2, 0},   // 0.5 goes to the even 0
        {3, 2, 2},   // 1.5 to 2
        {5, 2, 2},   // 2.5 to 2
        {20, 0, 0},  // a fundamental of 0 draws nothing
        {std::nan(""), 10, 0},
        {1e300, 1e300, 171},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barHeight(c.magnitude, c.fundamental, 171), c.height) << c.magnitude << " x " << c.fundamental;

    // barRect takes the order, magnitude, fundamental and full height. Bars are 5 wide at 7-pixel
    // steps from 5, so order 31 starts at 5 + 30 · 7 = 215. The top is the full height less the
    // bar: 171 − 5 = 166 for 2 against 10.
    const Bar first = barRect(1, 40, 40, 171);
    EXPECT_EQ(first.left, 5);
    EXPECT_EQ(first.right, 10);
    EXPECT_EQ(first.top, 171 - 171);
    EXPECT_EQ(first.bottom, 171);
    const Bar last = barRect(31, 2, 10, 171);
    EXPECT_EQ(last.left, 215);
    EXPECT_EQ(last.right, 220);
    EXPECT_EQ(last.top, 166);
}

TEST(HarmonicChart, HeadlineAndCornerLabels) {
    // The headline comes back in CP1254 and is converted to UTF-8 before the comparison. The value
    // is padded to three integer digits with two decimals (099,93 and 005.50) and grows past them
    // (1234,57).
    EXPECT_EQ(cp1254::toUtf8(headlineText(headlinePrefix(1, false), 99.926, ',')), "V1 için H1: 099,93");
    EXPECT_EQ(cp1254::toUtf8(headlineText(headlinePrefix(3, true), 5.5, '.')), "I3 için H1: 005.50");
    EXPECT_EQ(cp1254::toUtf8(headlineText(headlinePrefix(2, true), 1234.567, ',')), "I2 için H1: 1234,57");
    EXPECT_EQ(cornerLabel(1, false), "");
    EXPECT_EQ(cornerLabel(1, true), "");
    EXPECT_EQ(cornerLabel(2, false), "V2");
    EXPECT_EQ(cornerLabel(3, true), "I3");
}

TEST(HarmonicChart, OrderSelectorTexts) {
    struct Case {
        const char* typed;
        std::optional<int> order;
    };
    // Empty text, text that is not wholly a number, and an overflowing number fall back to order
    // 1. A number outside 1 to 31 selects nothing, and a leading space is accepted.
    const Case cases[] = {{"1", 1},   {"5", 5},  {"31", 31}, {"2", 2},   {" 7", 7},  {"", 1},
                          {"abc", 1}, {"3x", 1}, {"0", {}},  {"32", {}}, {"-1", {}}, {"99999999999999999999", 1}};
    for (const Case& c : cases) EXPECT_EQ(selectedOrder(c.typed), c.order) << '"' << c.typed << '"';
}

}  // namespace
}  // namespace izleme
