/*
 * Checks the CSV helpers that write exports and read them back: field quoting, numbers with a
 * chosen decimal separator, ISO 8601 times with an offset, whole lines, splitting a file into
 * lines, the heading block, and comparing an existing file's head. Most cases write a value and
 * parse it back, so writer and reader must change together. The expected strings show semicolons
 * between fields and CRLF at line ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

// Only a semicolon, a double quote, a line break or a leading space causes quoting, and inner
// quotes are doubled. Each result must parse back to the one original field.
TEST(CsvField, QuotesOnlyWhatASpreadsheetWouldSplit) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Şube 1", "Şube 1"},           {"a;b", "\"a;b\""},
        {"5\" boru", "\"5\"\" boru\""}, {"iki\r\nsatır", "\"iki\r\nsatır\""},
        {" boşluk", "\" boşluk\""},     {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.in), c.out) << c.in;
        EXPECT_EQ(parseCsvLine(csvField(c.in)), std::vector<std::string>{c.in}) << c.in;
    }
}

// Values are rounded to the given places, so 230.46 at one place gives 230,5. A negative that
// rounds to zero loses its sign, and NaN or infinity becomes an empty field.
TEST(CsvNumber, WritesTheLocalesSeparatorAndLeavesGapsEmpty) {
    EXPECT_EQ(csvNumber(230.46, 1, ','), "230,5");
    EXPECT_EQ(csvNumber(230.45, 2, '.'), "230.45");
    EXPECT_EQ(csvNumber(-12.3456, 4, ','), "-12,3456");
    EXPECT_EQ(csvNumber(-0.00001, 2, ','), "0,00");
    EXPECT_EQ(csvNumber(12345678.0, 0, ','), "12345678");
    EXPECT_EQ(csvNumber(std::numeric_limits<double>::quiet_NaN(), 2, ','), "");
    EXPECT_EQ(csvNumber(std::numeric_limits<double>::infinity(), 2, ','), "");
}

TEST(CsvNumber, ReadsBackWhatItWrote) {
    for (char separator : {',', '.'}) {
        for (double v : {0.0, 1.5, -2.25, 229.9, 0.001, 65535.0}) {
            const auto back = parseCsvNumber(csvNumber(v, 3, separator), separator);
            ASSERT_TRUE(back.has_value()) << v;
            EXPECT_DOUBLE_EQ(*back, v);
        }
    }
    // Parsing is strict: the other separator, a second separator, letters, a bare sign or nothing
    // gives no value.
    EXPECT_FALSE(parseCsvNumber("", ',').has_value());
    EXPECT_FALSE(parseCsvNumber("1.5", ',').has_value());
    EXPECT_FALSE(parseCsvNumber("1,5,0", ',').has_value());
    EXPECT_FALSE(parseCsvNumber("abc", '.').has_value());
    EXPECT_FALSE(parseCsvNumber("-", '.').has_value());
}

TEST(CsvTime, IsIso8601WithTheOffset) {
    // 2026-12-13 07:05:17.042 UTC
    const std::int64_t ms = 1'797'145'517'042;
    // The offset is in seconds: 07:05:17 UTC plus 3 * 3600 is 10:05:17, and minus 9:30 crosses
    // into the day before. Milliseconds appear only when the third argument is true.
    EXPECT_EQ(csvTime(ms, 3 * 3600), "2026-12-13T10:05:17+03:00");
    EXPECT_EQ(csvTime(ms, 0, true), "2026-12-13T07:05:17.042+00:00");
    EXPECT_EQ(csvTime(ms, -(9 * 3600 + 30 * 60)), "2026-12-12T21:35:17-09:30");
    EXPECT_EQ(csvTime(0, 0), "1970-01-01T00:00:00+00:00");
    // One second before the epoch must land on the previous day, not round toward zero.
    EXPECT_EQ(csvTime(-1000, 0), "1969-12-31T23:59:59+00:00");
    EXPECT_EQ(csvTime(951'782'400'000, 0), "2000-02-29T00:00:00+00:00");
}

TEST(CsvLine, SplitsBackIntoItsFields) {
    const std::vector<std::string> fields{"2026-12-13T10:05:17+03:00", "230,5", "", "a;b", "\"q\""};
    const std::string line = csvLine(fields);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    EXPECT_EQ(parseCsvLine(line), fields);
}

// A CRLF inside quotes stays in its field, and returned lines exclude their CRLF. Two bare CRLFs
// give two empty lines.
TEST(CsvLines, SplitAFileAtLineEndsOutsideQuotes) {
    const std::string text = csvLine({"a", "iki\r\nsatır"}) + csvLine({"b"}) + "kesik;1";
    const std::vector<std::string_view> lines = csvLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(parseCsvLine(lines[0]), (std::vector<std::string>{"a", "iki\r\nsatır"}));
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "kesik;1");  // a last line cut short still counts
    EXPECT_TRUE(csvLines("").empty());
    EXPECT_EQ(csvLines("\r\n\r\n").size(), 2u);
}

TEST(CsvHeading, NamesWhatIsGivenInAFixedOrder) {
    CsvHeading heading;
    heading.title = "Eğilim";
    heading.deviceSerial = "13001";
    heading.deviceKind = "KRT100";
    heading.exportTime = "2026-12-13T10:05:17+03:00";
    heading.programVersion = "1.2.0";
    // Each given field becomes a label;value line in this fixed order, and the version follows the
    // program name.
    EXPECT_EQ(csvHeadingLines(heading),
              "Başlık;Eğilim\r\nSeri No;13001\r\nCihaz Türü;KRT100\r\n"
              "Dışa aktarma zamanı;2026-12-13T10:05:17+03:00\r\nProgram;izleme 1.2.0\r\n");
}

class CsvHead : public ::testing::Test {
protected:
    std::string head(const std::string& time, const std::string& columns) {
        CsvHeading heading;
        heading.deviceSerial = "13001";
        heading.exportTime = time;
        return csvHeadingLines(heading) + csvLine({"Zaman", columns});
    }
    const std::string mark{kCsvByteOrderMark};
};

TEST_F(CsvHead, MatchesAnEarlierRecordingOfTheSameColumnsWhateverItsTime) {
    const std::string file = mark + head("2026-12-01T00:00:00+03:00", "V1 (V)") + "2026-12-01T00:00:05+03:00;230,1\r\n";
    EXPECT_TRUE(sameCsvHead(file, head("2026-12-13T10:00:00+03:00", "V1 (V)")));
    EXPECT_TRUE(sameCsvHead(file, mark + head("2026-12-13T10:00:00+03:00", "V1 (V)")));
}

// The file must start with the byte order mark, so the expected head passed as a file without it
// fails. An empty or half-written file fails too.
TEST_F(CsvHead, RefusesOtherColumnsAnotherDeviceAMissingMarkOrAShortFile) {
    const std::string expected = head("t", "V1 (V)");
    EXPECT_FALSE(sameCsvHead(mark + head("t", "V2 (V)"), expected));
    std::string otherDevice = mark + expected;
    otherDevice.replace(otherDevice.find("13001"), 5, "13002");
    EXPECT_FALSE(sameCsvHead(otherDevice, expected));
    EXPECT_FALSE(sameCsvHead(mark + expected.substr(0, expected.size() / 2), expected));
    EXPECT_FALSE(sameCsvHead("", expected));
    EXPECT_FALSE(sameCsvHead(expected, mark + expected));
}

}  // namespace
}  // namespace izleme
