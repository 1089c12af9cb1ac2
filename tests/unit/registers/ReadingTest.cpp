// A reading of the instantaneous values from a stored register reply.
#include <gtest/gtest.h>

#include <cmath>

#include "registers/core/Reading.h"
#include "tests/support/RegisterPairs.h"
#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

using test::setPair;

// Linear search by caption. On a miss it records a non-fatal failure and returns 0, so the calling
// check still indexes a real series and fails on its value instead of reading past the array.
int seriesIndex(std::string_view caption) {
    for (std::size_t i = 0; i < readingSeries().size(); ++i) {
        if (readingSeries()[i].caption == caption) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no series " << caption;
    return 0;
}

// Row 1 gets six raw pair values whose trailing comments give the scaled reading each must become.
// For example, 2304 read as 230.4 V is a tenth, and 12'345 read as 12.345 A is a thousandth. Every
// other pair of the row is left unset.
class ReadingOfTable : public ::testing::Test {
protected:
    void SetUp() override {
        setPair(table, 1, 0, 2304);      // V1 230.4 V
        setPair(table, 1, 6, 12'345);    // I1 12.345 A
        setPair(table, 1, 12, -15'000);  // P1 -1.5 kW
        setPair(table, 1, 30, 980);      // cos φ1 0.980
        setPair(table, 1, 50, 5001);     // 50.01 Hz
        setPair(table, 1, 64, 31);       // 31 °C
    }
    RegisterTable table;
};

TEST_F(ReadingOfTable, ScalesEachSeriesAsItsDisplayDoes) {
    // Reading registers 0..65 reaches the last pair set, temperature at 64..65. The arrival time
    // 1234 is passed through unchanged.
    const Reading r = readingOf(table, 1, 0, 66, 1234);
    EXPECT_EQ(r.arrivalMs, 1234);
    EXPECT_DOUBLE_EQ(r.values[seriesIndex("V1")], 230.4);
    EXPECT_DOUBLE_EQ(r.values[seriesIndex("I1")], 12.345);
    EXPECT_DOUBLE_EQ(r.values[seriesIndex("P1")], -1.5);
    EXPECT_DOUBLE_EQ(r.values[seriesIndex("cos φ1")], 0.98);
    EXPECT_DOUBLE_EQ(r.values[seriesIndex("Frekans")], 50.01);
    EXPECT_DOUBLE_EQ(r.values[seriesIndex("Sıcaklık")], 31.0);
}

TEST_F(ReadingOfTable, WhatDidNotArriveIsAGapNeverAZero) {
    // A reply that stored registers 0..7 only: V1..V3 and I1 came, I2 on did not.
    const Reading part = readingOf(table, 1, 0, 8, 0);
    EXPECT_FALSE(std::isnan(part.values[seriesIndex("V1")]));
    EXPECT_FALSE(std::isnan(part.values[seriesIndex("I1")]));
    EXPECT_TRUE(std::isnan(part.values[seriesIndex("P1")]));
    EXPECT_TRUE(std::isnan(part.values[seriesIndex("Frekans")]));
    // A pair cut by the end of the reply is a gap too.
    EXPECT_TRUE(std::isnan(readingOf(table, 1, 0, 7, 0).values[seriesIndex("I1")]));
    // Registers still holding the no-value mark (V2 was never set).
    EXPECT_TRUE(std::isnan(part.values[seriesIndex("V2")]));
    // V1 and I1 alone are enough for the reading to count as holding a value.
    EXPECT_TRUE(holdsAnyValue(part));
    // Rows 0, -1 and 251 lie outside the table, so every series of such a reading comes back as a
    // gap.
    for (int row : {0, 251, -1}) EXPECT_FALSE(holdsAnyValue(readingOf(table, row, 0, 66, 0))) << row;
    // A count of 0 reads no register at all.
    EXPECT_FALSE(holdsAnyValue(readingOf(table, 1, 0, 0, 0)));
}

TEST_F(ReadingOfTable, CsvRowReadsBackIntoTheSameNumbers) {
    const Reading r = readingOf(table, 1, 0, 66, 0);
    const std::vector<std::string> header = readingHeaderFields();
    // One header field per series, plus the leading time column.
    ASSERT_EQ(header.size(), static_cast<std::size_t>(kReadingSeriesCount + 1));
    EXPECT_EQ(header[0], "Zaman");
    EXPECT_EQ(header[static_cast<std::size_t>(seriesIndex("V1") + 1)], "V1 (V)");
    EXPECT_EQ(header[static_cast<std::size_t>(seriesIndex("cos φ1") + 1)], "cos φ1");
    // Each row is read back with the separator it was written with, so writer and reader must
    // agree for both ',' and '.' for every series.
    for (char separator : {',', '.'}) {
        const std::vector<std::string> row = parseCsvLine(csvLine(readingFields(r, "t", separator)));
        ASSERT_EQ(row.size(), header.size());
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            const auto back = parseCsvNumber(row[i + 1], separator);
            // A gap is written as an empty field, never as a number.
            if (std::isnan(r.values[i])) {
                EXPECT_EQ(row[i + 1], "") << header[i + 1];
            } else {
                ASSERT_TRUE(back.has_value()) << header[i + 1];
                EXPECT_DOUBLE_EQ(*back, r.values[i]) << header[i + 1];
            }
        }
    }
}

}  // namespace
}  // namespace izleme
