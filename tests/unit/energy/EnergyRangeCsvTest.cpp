// The export of a date-range panel: dates, counters, ratios and classes of
// the reply it shows, gaps where the panel shows nothing.
#include <gtest/gtest.h>

#include <vector>

#include "energy/core/EnergyRangeCsv.h"
#include "tests/support/CsvReadBack.h"
#include "toolkit/core/Csv.h"

namespace izleme::energy {
namespace {

// Builds a reply copy with serial "12", the two dates and six counters in the order active first
// and last, inductive first and last, capacitive first and last; the second string is the reading
// time, which appears unchanged as the row's second column.
RangeReplyCopy reply(std::array<std::string, 6> counters, std::string first = "01.11.2026",
                     std::string last = "01.12.2026") {
    return {{"12", first, last, counters[0], counters[1], counters[2], counters[3], counters[4], counters[5]},
            "2026-12-13T10:05:17+03:00"};
}

// Only a date written as two-digit day, two-digit month and four-digit year is turned around into
// year-month-day; a one-digit day, another separator, letters or an empty text come back as they
// were.
TEST(IsoDate, ShortDatesTurnAroundAnythingElseStays) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"01.12.2026", "2026-12-01"},
        {"31.01.1999", "1999-01-31"},
        {"1.12.2026", "1.12.2026"},
        {"2026-12-01", "2026-12-01"},
        {"01/12/2026", "01/12/2026"},
        {"", ""},
        {"ab.cd.efgh", "ab.cd.efgh"},
        {"\xDD"
         "lk",
         "İlk"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(isoDate(in), out) << in;
}

// In each case the ratio is the growth of a reactive counter over the growth of the active
// counter, in percent. In the consumption case that is (66000 - 50000) / (1100000 - 1000000) =
// 16.00 % inductive, KRİTİK, and 1000 / 100000 = 1.00 % capacitive, NORMAL.
TEST(EnergyRangeCsvTable, HeaderWithUnitsThenTheRowOfTheReply) {
    const std::string header =
        "Seri No;Okuma Zamanı;İlk Tarih;Son Tarih;Aktif İlk (kWh);Aktif Son (kWh);İndüktif İlk (kVArLh);"
        "İndüktif Son (kVArLh);Kapasitif İlk (kVArCh);Kapasitif Son (kVArCh);İndüktif Oran (%);İndüktif Durum;"
        "Kapasitif Oran (%);Kapasitif Durum";
    // The divisor scales the counters; replySeparator is the decimal sign the counters arrived
    // with and separator the one written to the file.
    struct Case {
        const char* name;
        RangeReplyCopy reply;
        double divisor;
        char replySeparator;
        char separator;
        std::string row;
    };
    const std::vector<Case> cases = {
        // Watt-hours shown in kWh: every received digit stays.
        {"consumption", reply({"1000000", "1100000", "50000", "66000", "1000", "2000"}), 1000, ',', ',',
         "12;2026-12-13T10:05:17+03:00;2026-11-01;2026-12-01;1000,000;1100,000;50,000;66,000;1,000;2,000;"
         "16,00;KRİTİK;1,00;NORMAL"},
        {"consumption under an English locale", reply({"1000000", "1100000", "50000", "66000", "1000", "2000"}), 1000,
         '.', '.',
         "12;2026-12-13T10:05:17+03:00;2026-11-01;2026-12-01;1000.000;1100.000;50.000;66.000;1.000;2.000;"
         "16.00;KRİTİK;1.00;NORMAL"},
        // A meter's counters in their own units, with the decimals they came with.
        {"meter", reply({"100,5", "200,5", "10", "30", "0,25", "15,25"}), 1, ',', ',',
         "12;2026-12-13T10:05:17+03:00;2026-11-01;2026-12-01;100,5;200,5;10;30;0,25;15,25;20,00;CEZA;15,00;CEZA"},
        // No active energy between the dates: counters, but no ratio and no class.
        {"no consumption", reply({"100", "100", "10", "30", "0", "0"}), 1, ',', ',',
         "12;2026-12-13T10:05:17+03:00;2026-11-01;2026-12-01;100;100;10;30;0;0;;;;"},
        // A counter that does not convert: a gap, never a zero, and no ratios.
        {"broken counter", reply({"100", "x", "10", "30", "", "0"}, "1.11.2026"), 1, ',', ',',
         "12;2026-12-13T10:05:17+03:00;1.11.2026;2026-12-01;100;;10;30;;0;;;;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows =
            test::writtenLines(energyRangeCsvTable(c.reply, c.divisor, c.replySeparator, c.separator));
        // The table holds the header line and exactly one data row, whatever the reply.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], header);
        EXPECT_EQ(rows[1], c.row);
    }
}

// With divisor 1000 the counter 1234567 reads back as 1234.567. The inductive ratio is (22777 -
// 5000) / (1334567 - 1234567) = 17.777 %, written with two decimals as 17.78 and classed ALARM;
// the capacitive ratio is 3333 / 100000 = 3.333 %, written as 3.33.
TEST(EnergyRangeCsvTable, NumbersReadBackAsThePanelComputedThem) {
    const RangeReplyCopy r = reply({"1234567", "1334567", "5000", "22777", "100", "3433"});
    for (char separator : {',', '.'}) {
        const std::vector<std::string> fields =
            parseCsvLine(test::writtenLines(energyRangeCsvTable(r, 1000, ',', separator))[1]);
        // The 14 fields line up with the 14 header columns.
        ASSERT_EQ(fields.size(), 14u);
        const double counters[] = {1234.567, 1334.567, 5.0, 22.777, 0.1, 3.433};
        // Fields 4 to 9 are the six counters, in the reply's order.
        for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(*parseCsvNumber(fields[4 + i], separator), counters[i]);
        EXPECT_DOUBLE_EQ(*parseCsvNumber(fields[10], separator), 17.78);  // 17,777 %
        EXPECT_EQ(fields[11], "ALARM");
        EXPECT_DOUBLE_EQ(*parseCsvNumber(fields[12], separator), 3.33);
        EXPECT_EQ(fields[13], "NORMAL");
    }
}

}  // namespace
}  // namespace izleme::energy
