// The over-current relay's output byte and the texts of its registers 0..11.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "control/core/RelayValues.h"

namespace izleme {
namespace {

TEST(RelayOutputByte, OneBitPerOutput) {
    struct Case {
        bool r1, r2, r3;
        int byte;
    };
    const Case cases[] = {{false, false, false, 0x00}, {true, false, false, 0x10}, {false, true, false, 0x20},
                          {false, false, true, 0x40},  {true, false, true, 0x50},  {true, true, true, 0x70}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<unsigned char>(relayOutputByte(c.r1, c.r2, c.r3)), c.byte) << c.r1 << c.r2 << c.r3;
}

// Registers laid out as the relay keeps them: 24 bytes, high byte first.
std::array<double, 12> registersOf(const std::array<int, 8>& clock, const std::array<float, 4>& currents) {
    std::array<unsigned char, 24> b{};
    for (std::size_t i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(clock[i]);
    for (std::size_t c = 0; c < 4; ++c) {
        std::uint32_t bits;
        std::memcpy(&bits, &currents[c], sizeof bits);
        for (std::size_t k = 0; k < 4; ++k) b[8 + 4 * c + k] = static_cast<unsigned char>(bits >> (24 - 8 * k));
    }
    std::array<double, 12> r{};
    for (std::size_t i = 0; i < 12; ++i) r[i] = b[2 * i] * 256 + b[2 * i + 1];
    return r;
}

// The same values read the same whichever road they came by: the relay's
// registers and its own "akimdegerleri" texts, under a decimal comma and a
// decimal point.
struct CurrentCase {
    float single;           // as the registers hold it
    const char* relayText;  // as the relay writes it
    char separator;
    const char* shown;
};
const CurrentCase kCurrents[] = {
    {53.3364906311035f, "53.3364906311035", ',', "53,3"},
    {53.3364906311035f, "53.3364906311035", '.', "53.3"},
    {51.9f, "51.9", ',', "51,9"},
    {51.9f, "51.9", '.', "51.9"},
    {12.25f, "12.25", ',', "12,3"},  // a half rounds away from zero
    {12.3f, "12.3", '.', "12.3"},    // the single's 12.3000001907349 shows as the relay writes it
    {130.0f, "130", ',', "130,0"},
    {0.0f, "0.0", ',', "0,0"},
    {0.04f, "0.04", '.', "0.0"},
    {1234.56f, "1234.56", ',', "1234,6"},
    {-2.0f, "-2.0", ',', "-2,0"},
};

TEST(RelayValues, CurrentsShowOneDecimalInTheLocalesNotation) {
    for (const CurrentCase& c : kCurrents) {
        const auto regs = registersOf({0, 0, 0, 1, 0, 0, 1, 24}, {c.single, c.single, c.single, c.single});
        const RelayRegisterTexts t = relayRegisterTexts(regs, c.separator);
        for (const std::string& a : t.akim) EXPECT_EQ(a, c.shown) << c.relayText << " from the registers";
        EXPECT_EQ(relayCurrentText(c.relayText, c.separator), c.shown) << c.relayText << " as the relay wrote it";
    }
    // The relay's text with a decimal comma, and with blanks around it, is a number too.
    EXPECT_EQ(relayCurrentText("51,9", '.'), "51.9");
    EXPECT_EQ(relayCurrentText(" 7.5 ", ','), "7,5");
}

struct ClockCase {
    std::array<int, 8> clock;  // second, minute, hour, day, outputs, settings count, month, year
    const char* relayDate;
    const char* relayTime;
    const char* trh;
    const char* saat;
};
const ClockCase kClocks[] = {
    {{1, 9, 5, 4, 0x50, 2, 3, 24}, "04.03.24", "05:09:01", "04.03.2024", "05:09:01"},
    {{1, 9, 5, 4, 0, 0, 3, 24}, "4.3.24", "5:9:1", "04.03.2024", "05:09:01"},
    {{0, 15, 10, 1, 0, 0, 2, 9}, "01.02.2009", "10:15:00", "01.02.2009", "10:15:00"},
    {{59, 59, 23, 31, 0, 0, 12, 99}, "31.12.99", "23:59:59", "31.12.2099", "23:59:59"},
    {{0, 0, 0, 1, 0, 0, 1, 0}, "1.1.00", "0:0:0", "01.01.2000", "00:00:00"},
};

TEST(RelayValues, DatesAndTimesShowOneWay) {
    for (const ClockCase& c : kClocks) {
        const RelayRegisterTexts t = relayRegisterTexts(registersOf(c.clock, {1, 1, 1, 1}), ',');
        EXPECT_EQ(t.trh, c.trh) << c.relayDate;
        EXPECT_EQ(t.saat, c.saat) << c.relayTime;
        EXPECT_EQ(relayDateText(c.relayDate), c.trh);
        EXPECT_EQ(relayTimeText(c.relayTime), c.saat);
    }
}

TEST(RelayValues, TextsThatAreNoNumberShowAsTheyCame) {
    for (const char* text : {"", "-", "abc", "12.5A", "1.2.3", "12..5", "1e", "--"})
        EXPECT_EQ(relayCurrentText(text, ','), text);
    for (const char* text : {"", "04.03", "04.03.24.1", "04/03/24", "4.3.124", "4.3.2", "004.3.24", "a.b.c", "04.03."})
        EXPECT_EQ(relayDateText(text), text);
    for (const char* text : {"", "10:15", "10:15:00:01", "10.15.00", "100:1:1", "1::1", "aa:bb:cc"})
        EXPECT_EQ(relayTimeText(text), text);
}

TEST(RelayValues, RegisterBytesWithoutAValueShowDashes) {
    std::array<double, 12> none;
    none.fill(-1.0);
    const RelayRegisterTexts t = relayRegisterTexts(none, ',');
    EXPECT_EQ(t.saat, "--:--:--");
    EXPECT_EQ(t.trh, "--.--.----");
    for (const std::string& a : t.akim) EXPECT_EQ(a, "-");

    // Only register 3 (month, year) and register 5 (half of I1) missing.
    auto some = registersOf({5, 7, 14, 4, 0, 0, 3, 24}, {12.5f, 1.0f, 2.0f, 3.0f});
    some[3] = -1.0;
    some[5] = 70000.0;  // no 16-bit word either
    const RelayRegisterTexts s = relayRegisterTexts(some, ',');
    EXPECT_EQ(s.saat, "14:07:05");
    EXPECT_EQ(s.trh, "04.--.----");
    EXPECT_EQ(s.akim[0], "-");
    EXPECT_EQ(s.akim[1], "1,0");
}

}  // namespace
}  // namespace izleme
