// The export of the instantaneous values page: the reading the displays show
// now, its arrival, and the table written from it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "registers/core/InstantValuesCsv.h"
#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

void storePair(RegisterTable& t, int row, int reg, std::int32_t reading, std::int64_t at) {
    // The 32-bit two's-complement reading is split into its high half at reg and its low half at
    // reg + 1, both stamped with at. For example, -15000 becomes 0xFFFF and 0xC568.
    const auto bits = static_cast<std::uint32_t>(reading);
    t.storeArrived(row, reg, bits >> 16, at);
    t.storeArrived(row, reg + 1, bits & 0xFFFF, at);
}

// Finds the position of a series by its caption. If the caption is missing, it records a failure
// and returns 0 so the test can go on.
std::size_t seriesIndex(std::string_view caption) {
    for (std::size_t i = 0; i < readingSeries().size(); ++i) {
        if (readingSeries()[i].caption == caption) return i;
    }
    ADD_FAILURE() << "no series " << caption;
    return 0;
}

TEST(ShownReading, NothingBeforeAnyValueArrived) {
    RegisterTable table;
    for (int row : {1, 0, 251}) EXPECT_FALSE(shownReading(table, row).has_value()) << row;
    // Registers that feed no series (the angles at 66 and on) are not a reading either.
    table.storeArrived(1, 70, 12, 5);
    table.storeArrived(1, 71, 12, 5);
    EXPECT_FALSE(shownReading(table, 1).has_value());
}

TEST(ShownReading, StampedWithTheNewestArrivalOfItsValues) {
    RegisterTable table;
    // This clock is not used, because every value here carries its own arrival.
    table.setClock([] { return std::int64_t{999}; });
    storePair(table, 2, 0, 2304, 1'000);   // V1 230.4 V
    storePair(table, 2, 50, 5001, 3'000);  // 50.01 Hz
    storePair(table, 2, 52, 90, 9'000);    // an angle: shown on the page, not a series
    const auto reading = shownReading(table, 2);
    ASSERT_TRUE(reading.has_value());
    // The newest arrival that counts is 3000. The angle at register 52 arrived at 9000 but feeds
    // no series, so it is ignored.
    EXPECT_EQ(reading->arrivalMs, 3'000);
    EXPECT_DOUBLE_EQ(reading->values[seriesIndex("V1")], 230.4);
    EXPECT_DOUBLE_EQ(reading->values[seriesIndex("Frekans")], 50.01);
    // A series with no value is NaN.
    EXPECT_TRUE(std::isnan(reading->values[seriesIndex("V2")]));
    // Another row holds nothing.
    EXPECT_FALSE(shownReading(table, 1).has_value());
    // Values stored without an arrival take the table's clock.
    RegisterTable unmarked;
    unmarked.setClock([] { return std::int64_t{777}; });
    unmarked.setValue(1, 0, 0);
    unmarked.setValue(1, 1, 2304);
    // setValue gives no arrival, so the reading is stamped with the clock's 777.
    EXPECT_EQ(shownReading(unmarked, 1)->arrivalMs, 777);
}

TEST(InstantValuesCsvTable, HeaderWithUnitsThenOneRowWithGapsLeftEmpty) {
    RegisterTable table;
    // Scaling of the raw readings: 2304 becomes 230.4 V, 12345 becomes 12.345 A, -15000 becomes
    // -1.5000 with four decimals, 980 becomes 0.980 and 31 stays 31.
    storePair(table, 1, 0, 2304, 1);      // V1 230.4
    storePair(table, 1, 6, 12'345, 1);    // I1 12.345
    storePair(table, 1, 12, -15'000, 1);  // P1 -1.5
    storePair(table, 1, 30, 980, 1);      // cos φ1 0.980
    storePair(table, 1, 64, 31, 1);       // 31 °C
    const Reading reading = *shownReading(table, 1);

    struct Case {
        char separator;
        std::string v1, i1, p1, cos1, temperature;
    };
    const std::vector<Case> cases = {{',', "230,4", "12,345", "-1,5000", "0,980", "31"},
                                     {'.', "230.4", "12.345", "-1.5000", "0.980", "31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        const std::string text = instantValuesCsvTable(reading, "2026-12-13T10:05:17+03:00", c.separator);
        const std::size_t end = text.find("\r\n");
        ASSERT_NE(end, std::string::npos);
        // The header is the same for both decimal separators: its fields are divided by ';', not
        // by the separator under test.
        EXPECT_EQ(text.substr(0, end + 2), csvLine(readingHeaderFields()));
        EXPECT_EQ(text.substr(0, 20), "Zaman;V1 (V);V2 (V);");
        const std::string rowText = text.substr(end + 2);
        // After the header there is exactly one CRLF, at the very end, so the table holds a single
        // row.
        ASSERT_EQ(rowText.find("\r\n"), rowText.size() - 2) << "one row";
        const std::vector<std::string> row = parseCsvLine(rowText);
        // One column for the time, then one for each series.
        ASSERT_EQ(row.size(), static_cast<std::size_t>(kReadingSeriesCount + 1));
        EXPECT_EQ(row[0], "2026-12-13T10:05:17+03:00");
        EXPECT_EQ(row[seriesIndex("V1") + 1], c.v1);
        EXPECT_EQ(row[seriesIndex("I1") + 1], c.i1);
        EXPECT_EQ(row[seriesIndex("P1") + 1], c.p1);
        EXPECT_EQ(row[seriesIndex("cos φ1") + 1], c.cos1);
        EXPECT_EQ(row[seriesIndex("Sıcaklık") + 1], c.temperature);
        for (const char* gap : {"V2", "V3", "P2", "Q toplam", "Frekans"})
            EXPECT_EQ(row[seriesIndex(gap) + 1], "") << gap;
        // Every written cell reads back to its value under the same separator, and each NaN gap
        // reads back as no number.
        for (std::size_t i = 0; i < reading.values.size(); ++i) {
            const auto back = parseCsvNumber(row[i + 1], c.separator);
            EXPECT_EQ(back.has_value(), !std::isnan(reading.values[i])) << i;
            if (back) EXPECT_DOUBLE_EQ(*back, reading.values[i]) << i;
        }
    }
}

}  // namespace
}  // namespace izleme
