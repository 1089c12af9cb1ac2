// Settings coding, the byte split of a register value, the write fields, the
// read-back texts, what a box's text stands for and whether a value read fits
// its box.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "control/core/RelaySettings.h"
#include "registers/core/RegisterTable.h"

namespace izleme {
namespace {

TEST(SettingsBytes, HighAndLowTruncatingTowardZero) {
    const struct {
        std::int64_t value, high, low;
    } cases[] = {
        {2000, 7, 208}, {1, 0, 1},   {18000, 70, 80},   {-950, -3, -182}, {0, 0, 0},
        {255, 0, 255},  {256, 1, 0}, {65535, 255, 255}, {65536, 256, 0},  // the high byte is not limited
        {-256, -1, 0},  {-1, 0, -1},
    };
    for (const auto& c : cases) {
        const ByteSplit b = splitBytes(c.value);
        EXPECT_EQ(b.high, c.high) << c.value;
        EXPECT_EQ(b.low, c.low) << c.value;
        EXPECT_EQ(b.high * 256 + b.low, c.value);
    }
}

TEST(SettingsCoding, ScaledAndRoundedHalfToEven) {
    const struct {
        int reg;
        double value;
        std::int64_t stored;
    } cases[] = {
        {169, 0.950, 950},  {170, 1.0, 1000},   {169, 0.8, 800}, {169, 0.8125, 812},  // 812.5 to even
        {169, 0.8135, 814}, {173, 1800, 18000}, {175, 14, 140},  {179, 0.25, 2},      // 2.5 to even
        {180, 99, 990},     {166, 2000, 2000},  {171, 12, 12},   {168, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeSetting(settingCoding(c.reg), c.value), c.stored) << c.reg;
}

TEST(SettingsWrite, EveryGroupIsItsKeywordAndConsecutiveRegisters) {
    std::vector<int> written;
    for (const SettingsGroup& g : settingsGroups())
        for (int r = g.firstRegister; r < g.firstRegister + g.count; ++r) written.push_back(r);
    EXPECT_EQ(written, (std::vector<int>{166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 179, 180}));
    EXPECT_EQ(settingsGroups()[1].keyword, "cezasiniryaz");
}

TEST(SettingsWrite, PenaltyLimitsCarryNineFieldsAfterTheKeyword) {
    const std::vector<std::int64_t> values{encodeSetting(SettingCoding::Thousandths, 0.950),
                                           encodeSetting(SettingCoding::Thousandths, 1.000), 12, 10};
    EXPECT_EQ(settingsWriteFields("1234", values),
              (std::vector<std::string>{"1234", "3", "182", "3", "232", "0", "12", "0", "10"}));
    const std::vector<std::int64_t> ratios{1, 2000, 1};
    EXPECT_EQ(settingsWriteFields("", ratios), (std::vector<std::string>{"", "0", "1", "7", "208", "0", "1"}));
    const std::vector<std::int64_t> negative{-950};
    EXPECT_EQ(settingsWriteFields("5", negative), (std::vector<std::string>{"5", "-3", "-182"}));
}

// Every setting register belongs to the group that writes it, and each group
// is found by its keyword.
TEST(SettingsTable, EachSettingInTheGroupOfItsKeyword) {
    for (const RelaySetting& s : relaySettings()) {
        const SettingsGroup& g = settingsGroups()[s.group];
        EXPECT_GE(s.reg, g.firstRegister) << s.box;
        EXPECT_LT(s.reg, g.firstRegister + g.count) << s.box;
        EXPECT_EQ(settingsGroup(g.keyword), &g);
        EXPECT_EQ(relaySetting(s.reg), &s);
        EXPECT_EQ(relaySetting(s.key), &s);
    }
    EXPECT_EQ(settingsGroup("tavrsabitiste"), nullptr);
    EXPECT_EQ(relaySetting(176), nullptr);  // received with the others, no setting
    EXPECT_EQ(relaySetting("VT"), nullptr);
}

// The text of a box, with either decimal separator, becomes the register
// value exactly, or says why it cannot be written.
TEST(SettingsEntry, TextToRegisterValueExactly) {
    const struct {
        int reg;
        const char* text;
        EntryProblem problem;
        std::int64_t value;
    } cases[] = {
        {169, "0.95", EntryProblem::None, 950},
        {169, "0,95", EntryProblem::None, 950},
        {169, "0,950", EntryProblem::None, 950},
        {169, " 0.8 ", EntryProblem::None, 800},
        {169, "1", EntryProblem::None, 1000},
        {169, "0,9500", EntryProblem::None, 950},  // zeros after the last digit change nothing
        {169, "0,9505", EntryProblem::TooPrecise, 0},
        {170, "0,5", EntryProblem::OutOfRange, 500},
        {170, "1,001", EntryProblem::OutOfRange, 1001},
        {170, "95", EntryProblem::OutOfRange, 95000},
        {169, "0.9.5", EntryProblem::NotANumber, 0},
        {169, "0,95x", EntryProblem::NotANumber, 0},
        {169, "1e0", EntryProblem::NotANumber, 0},
        {169, "", EntryProblem::Empty, 0},
        {169, ",", EntryProblem::Empty, 0},
        {166, "-", EntryProblem::Empty, 0},
        {167, "2000", EntryProblem::None, 2000},
        {167, "00012", EntryProblem::None, 12},
        {167, "2001", EntryProblem::OutOfRange, 2001},
        {167, "0", EntryProblem::OutOfRange, 0},
        {167, "-5", EntryProblem::OutOfRange, -5},
        {167, "12,0", EntryProblem::None, 12},
        {167, "12,5", EntryProblem::TooPrecise, 0},
        {166, "99999999999999999999999", EntryProblem::OutOfRange, 0},  // no overflow on the way
        {173, "1800", EntryProblem::None, 18000},
        {173, "10", EntryProblem::None, 100},
        {173, "10.5", EntryProblem::TooPrecise, 0},  // the box holds whole seconds
        {173, "1801", EntryProblem::OutOfRange, 18010},
        {180, "0", EntryProblem::None, 0},
        {179, "99", EntryProblem::None, 990},
    };
    for (const auto& c : cases) {
        const SettingEntry e = parseSettingEntry(*relaySetting(c.reg), c.text);
        EXPECT_EQ(e.problem, c.problem) << c.reg << " \"" << c.text << "\"";
        if (c.problem == EntryProblem::None || c.problem == EntryProblem::OutOfRange)
            EXPECT_EQ(e.registerValue, c.value) << c.reg << " \"" << c.text << "\"";
    }
}

// A value read fits its box only inside its limits and with no more decimals
// than the box holds.
TEST(SettingsRead, FitsTheBoxOrNot) {
    const struct {
        int reg;
        double stored;
        ReadFit fit;
        char separator;
        const char* text;
    } cases[] = {
        {166, 40000, ReadFit::OutOfRange, ',', "40000"},
        {166, 2000, ReadFit::Fits, ',', "2000"},
        {167, 0, ReadFit::OutOfRange, ',', "0"},
        {173, 105, ReadFit::TooPrecise, ',', "10,5"},
        {173, 100, ReadFit::Fits, ',', "10"},
        {175, 18010, ReadFit::OutOfRange, '.', "1801"},
        {169, 950, ReadFit::Fits, ',', "0,950"},
        {169, 799, ReadFit::OutOfRange, '.', "0.799"},
        {170, 65535, ReadFit::OutOfRange, '.', "65.535"},
        {180, 0, ReadFit::Fits, '.', "0"},
        {179, 995, ReadFit::OutOfRange, ',', "99,5"},
    };
    for (const auto& c : cases) {
        const RelaySetting& setting = *relaySetting(c.reg);
        EXPECT_EQ(readFit(setting, c.stored), c.fit) << c.reg << " " << c.stored;
        EXPECT_EQ(settingText(setting, static_cast<std::int64_t>(c.stored), c.separator), c.text);
    }
    EXPECT_EQ(readFit(*relaySetting(166), kNoValue), ReadFit::NoValue);
    EXPECT_EQ(readFit(*relaySetting(169), std::numeric_limits<double>::quiet_NaN()), ReadFit::NoValue);
    // What a fitting value shows in its box reads back as the same register value.
    for (const RelaySetting& s : relaySettings())
        for (std::int64_t v : {s.minimum, s.initial, s.maximum}) {
            EXPECT_EQ(readFit(s, static_cast<double>(v)), ReadFit::Fits) << s.box;
            EXPECT_EQ(parseSettingEntry(s, settingText(s, v, ',')).registerValue, v) << s.box;
        }
}

TEST(SettingsReadBack, ByCodingFromTheRegister) {
    const struct {
        int reg;
        double stored;
        char separator;
        const char* shown;
    } cases[] = {
        {166, 2000, '.', "2000"},
        {167, 65536 + 5, '.', "5"},  // low 16 bits
        {168, 1, '.', "1"},
        {169, 950, '.', "0.950"},
        {170, 1000, ',', "1,000"},
        {171, 12, '.', "12"},
        {172, 10, '.', "10"},
        {173, 105, '.', "10"},  // the tenth is dropped
        {174, 18000, '.', "1800"},
        {175, 140, '.', "14"},
        {179, 150, '.', "15"},
        {180, 0, '.', "0"},
        {169, 65535, '.', "65.535"},
        // The no-value mark: no digits.
        {166, kNoValue, '.', "-"},
        {169, kNoValue, '.', "-.---"},
        {170, kNoValue, ',', "-,---"},
        {173, kNoValue, '.', "-"},
        {171, std::numeric_limits<double>::quiet_NaN(), '.', "-"},
        {180, kNoValue, '.', "-"},
    };
    for (const auto& c : cases) {
        RegisterTable t;
        ASSERT_TRUE(t.setValue(1, c.reg, c.stored));
        EXPECT_EQ(readBackText(t, 1, c.reg, c.separator), c.shown) << c.reg << " " << c.stored;
    }
    // A row that is no device row holds nothing.
    EXPECT_EQ(readBackText(RegisterTable{}, 0, 167, '.'), "-");
}

}  // namespace
}  // namespace izleme
