// Date-range energy replies: counters under "##.00", the two ratios and their
// penalty classes, and what a counter that fails to convert leaves shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "energy/core/EnergyRange.h"

using namespace izleme::energy;

namespace {

struct ClassCase {
    double ratio;
    RatioSide side;
    PenaltyClass expected;
};

// The cases fit rounding the ratio to a whole percent, half to even, before the limits apply.
// Inductive 14.5 rounds to 14 and stays Normal, 14.51 goes to 15 and is Critical, 16.5 goes to 16
// and is still Critical, 19.5 goes to 20 and is Penalty. Capacitive 9.5 goes to 10 and is
// Critical, 14.5 goes to 14 and is Alarm. Values as large as ±1e300 still give a class.
TEST(PenaltyClassTest, RoundsHalfToEvenBeforeComparingWithEachSidesLimits) {
    constexpr auto I = RatioSide::Inductive;
    constexpr auto C = RatioSide::Capacitive;
    const ClassCase cases[] = {
        {14.5, I, PenaltyClass::Normal},   {14.51, I, PenaltyClass::Critical}, {15.0, I, PenaltyClass::Critical},
        {16.5, I, PenaltyClass::Critical}, {16.51, I, PenaltyClass::Alarm},    {17.0, I, PenaltyClass::Alarm},
        {19.49, I, PenaltyClass::Alarm},   {19.5, I, PenaltyClass::Penalty},   {250.0, I, PenaltyClass::Penalty},
        {-35.0, I, PenaltyClass::Normal},  {-1e300, I, PenaltyClass::Normal},  {1e300, I, PenaltyClass::Penalty},
        {8.5, C, PenaltyClass::Normal},    {9.5, C, PenaltyClass::Critical},   {9.6, C, PenaltyClass::Critical},
        {11.5, C, PenaltyClass::Alarm},    {14.5, C, PenaltyClass::Alarm},     {14.51, C, PenaltyClass::Penalty},
        {15.0, C, PenaltyClass::Penalty},  {-0.5, C, PenaltyClass::Normal},    {0.0, C, PenaltyClass::Normal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(penaltyClass(c.ratio, c.side), c.expected) << c.ratio << (c.side == I ? " inductive" : " capacitive");
    }
}

// Each class has a fixed text and an RGB colour.
TEST(PenaltyClassTest, TextsAndColours) {
    const struct {
        PenaltyClass c;
        std::string text;
        Rgb colour;
    } cases[] = {
        {PenaltyClass::Normal, "NORMAL", {0, 255, 0}},
        {PenaltyClass::Critical, "KR\xDDT\xDDK", {255, 255, 0}},
        {PenaltyClass::Alarm, "ALARM", {255, 0, 255}},
        {PenaltyClass::Penalty, "CEZA", {255, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(penaltyText(c.c), c.text);
        EXPECT_EQ(penaltyColour(c.c), c.colour) << c.text;
    }
}

// The ratio as its display shows it, with the class derived from it.
struct ShownRatio {
    std::string text;
    PenaltyClass penalty;
};

// Counters run A1, A2, I1, I2, C1, C2; shownCounters holds only the counters converted before the
// first failure.
struct ReplyCase {
    const char* name;
    std::array<const char*, 6> counters;  // A1, A2, I1, I2, C1, C2
    double divisor;
    char separator;
    std::vector<std::string> shownCounters;
    std::optional<std::array<ShownRatio, 2>> ratios;  // nothing: ratio displays and classes emptied
};

// Fields 0 to 2 are serial, first date and last date; the six counters fill fields 3 to 8.
RangeFields fieldsOf(const std::array<const char*, 6>& counters) {
    RangeFields f{"14001", "04.03.2024", "11.03.2024"};
    for (std::size_t i = 0; i < counters.size(); ++i) f[3 + i] = counters[i];
    return f;
}

// Counters are formatted as "##.00", so a value below one has no leading zero (",00", ".50"). With
// divisor 1000, 123456 is shown as 123.46. The inductive ratio is (I2 - I1) / (A2 - A1) × 100: 150
// / 1000 = 15 %, Critical. A ratio is given only when A2 exceeds A1, and every counter must
// convert. A difference of 1E308 minus -1E308 exceeds the double range, so no ratio is given
// there.
TEST(EnergyRangeTest, CountersRatiosAndClassesOfAReply) {
    using P = PenaltyClass;
    // clang-format off
    const ReplyCase cases[] = {
        {"both critical, the capacitive one by rounding 9.6 up",
         {"1000", "2000", "0", "150", "0", "96"}, 1, ',',
         {"1000,00", "2000,00", ",00", "150,00", ",00", "96,00"},
         std::array<ShownRatio, 2>{{{"15,00", P::Critical}, {"9,60", P::Critical}}}},
        {"watt-hours shown in thousands under a point",
         {"123456", "223456", "1000", "16000", "500", "2500"}, 1000, '.',
         {"123.46", "223.46", "1.00", "16.00", ".50", "2.50"},
         std::array<ShownRatio, 2>{{{"15.00", P::Critical}, {"2.00", P::Normal}}}},
        {"a meter's counters shown as they are",
         {"123456", "124456", "0", "250", "100", "300"}, 1, '.',
         {"123456.00", "124456.00", ".00", "250.00", "100.00", "300.00"},
         std::array<ShownRatio, 2>{{{"25.00", P::Penalty}, {"20.00", P::Penalty}}}},
        {"decimal comma counters under a comma locale",
         {"1000,5", "2000,5", "10", "190", "0", "125"}, 1, ',',
         {"1000,50", "2000,50", "10,00", "190,00", ",00", "125,00"},
         std::array<ShownRatio, 2>{{{"18,00", P::Alarm}, {"12,50", P::Alarm}}}},
        {"inductive counter going back: a negative ratio is normal",
         {"1000", "2000", "500", "400", "0", "0"}, 1, '.',
         {"1000.00", "2000.00", "500.00", "400.00", ".00", ".00"},
         std::array<ShownRatio, 2>{{{"-10.00", P::Normal}, {".00", P::Normal}}}},
        // No active energy between the dates: nothing to set the reactive
        // energy against, so no ratio and no class, never "NORMAL".
        {"no consumption: equal active readings",
         {"2000", "2000", "0", "900", "0", "900"}, 1, '.',
         {"2000.00", "2000.00", ".00", "900.00", ".00", "900.00"}, std::nullopt},
        {"a range that holds no readings: all readings equal",
         {"5000", "5000", "700", "700", "40", "40"}, 1000, ',',
         {"5,00", "5,00", ",70", ",70", ",04", ",04"}, std::nullopt},
        {"swapped dates or a counter reset: A2 below A1",
         {"3000", "2000", "900", "0", "900", "0"}, 1, '.',
         {"3000.00", "2000.00", "900.00", ".00", "900.00", ".00"}, std::nullopt},
        {"the least growth of the active counter still gives ratios",
         {"2000", "2000,5", "0", "0,1", "0", "0"}, 1, ',',
         {"2000,00", "2000,50", ",00", ",10", ",00", ",00"},
         std::array<ShownRatio, 2>{{{"20,00", P::Penalty}, {",00", P::Normal}}}},
        {"a decimal comma under a point locale stops at once",
         {"1000,5", "2000", "0", "150", "0", "96"}, 1, '.', {}, std::nullopt},
        {"a failing counter keeps the counters shown before it",
         {"1000", "2000", "0", "x150", "0", "96"}, 1, '.', {"1000.00", "2000.00", ".00"}, std::nullopt},
        {"an empty last counter (a short reply)",
         {"1000", "2000", "0", "150", "0", ""}, 1, '.',
         {"1000.00", "2000.00", ".00", "150.00", ".00"}, std::nullopt},
        {"differences beyond the double range give no ratio",
         {"-1E308", "1E308", "-1E308", "1E308", "0", "0"}, 1, '.',
         {"-1" + std::string(308, '0') + ".00", "1" + std::string(308, '0') + ".00",
          "-1" + std::string(308, '0') + ".00", "1" + std::string(308, '0') + ".00", ".00", ".00"},
         std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One separator serves both to read the counters and to show them, so "1000,5" under '.'
        // fails at the first counter and nothing is shown.
        const RangeShown shown = readRangeReply(fieldsOf(c.counters), c.divisor, c.separator);
        EXPECT_EQ(shown.counters, c.shownCounters);
        // The ASSERT ends the case when presence differs, before the ratios are dereferenced.
        ASSERT_EQ(shown.ratios.has_value(), c.ratios.has_value());
        if (!c.ratios) continue;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ((*shown.ratios)[i].text, (*c.ratios)[i].text) << i;
            EXPECT_EQ((*shown.ratios)[i].penalty, (*c.ratios)[i].penalty) << i;
        }
    }
}

// The dates appear as received, so an empty last date leaves two spaces between the words around
// it.
TEST(EnergyRangeTest, StatusTextNamesTheDeviceAndTheDatesAsReceived) {
    RangeFields f = fieldsOf({"", "", "", "", "", ""});
    f[0] = "12001";
    f[1] = "01.03.2024";
    f[2] = "";
    EXPECT_EQ(readRangeReply(f, 1000, ',').statusText,
              "12001 Cihaz\xFDn\xFDn 01.03.2024 ve  tarihleri aras\xFD Enerji bilgileri al\xFDn\xFDyor. ");
}

// The ratio is embedded as its display shows it, keeping that text's decimal separator.
TEST(EnergyRangeTest, PenaltyAlarmTextNamesTheSideAndTheRatioAsShown) {
    EXPECT_EQ(penaltyAlarmText("14001", RatioSide::Inductive, "25,00"),
              "14001 Seri Nolu cihaz CEZA s\xFDn\xFDr\xFDnda: \xDDnd\xFCktif oran %25,00");
    EXPECT_EQ(penaltyAlarmText("12001", RatioSide::Capacitive, "15.00"),
              "12001 Seri Nolu cihaz CEZA s\xFDn\xFDr\xFDnda: Kapasitif oran %15.00");
}

// A range is refused before it is asked for when it cannot hold readings.
TEST(EnergyRangeTest, RangesThatCannotHoldReadingsAreRefused) {
    const std::optional<std::string> none;
    const std::string firstAfterLast = "\xDDlk tarih son tarihten sonra olamaz.";
    const std::string lastAfterToday = "Son tarih bug\xFCnden sonra olamaz.";
    // Every case is judged against this fixed day, so the test does not depend on the real date.
    const CivilDay today{2024, 3, 11};
    const struct {
        const char* name;
        CivilDay first, last;
        std::optional<std::string> refusal;
    } cases[] = {
        {"a week up to today", {2024, 3, 4}, {2024, 3, 11}, none},
        {"one day, today", {2024, 3, 11}, {2024, 3, 11}, none},
        {"one day in the past", {2023, 12, 31}, {2023, 12, 31}, none},
        {"across a year end", {2023, 12, 31}, {2024, 1, 1}, none},
        {"first one day after last", {2024, 3, 5}, {2024, 3, 4}, firstAfterLast},
        {"first a month after last, earlier day", {2024, 3, 1}, {2024, 2, 28}, firstAfterLast},
        {"first a year after last", {2024, 1, 1}, {2023, 12, 31}, firstAfterLast},
        {"last tomorrow", {2024, 3, 4}, {2024, 3, 12}, lastAfterToday},
        {"last next month, earlier day", {2024, 3, 4}, {2024, 4, 1}, lastAfterToday},
        {"both in the future", {2024, 3, 12}, {2024, 3, 13}, lastAfterToday},
        {"both wrong: the order is named first", {2024, 3, 20}, {2024, 3, 12}, firstAfterLast},
    };
    // When the first date is after the last and the last is also after today, only the order
    // refusal is returned.
    for (const auto& c : cases) {
        EXPECT_EQ(rangeRefusal(c.first, c.last, today), c.refusal) << c.name;
    }
}

}  // namespace
