// The export of the harmonics page: one row per analysed quantity, the
// distortion beside its 31 magnitudes, read back into the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/core/HarmonicsCsv.h"
#include "tests/support/CsvReadBack.h"
#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

// Fills H1, H3 and H5 at indexes 0, 2 and 4; every other order stays 0.
Magnitudes magnitudes(double fundamental, double third, double fifth) {
    Magnitudes m{};
    m[0] = fundamental;
    m[2] = third;
    m[4] = fifth;
    return m;
}

TEST(HarmonicsCsvTable, HeaderNamesTheDistortionWithItsUnitAndEveryOrder) {
    const std::vector<std::string> header = parseCsvLine(test::writtenLines(harmonicsCsvTable({}, ','))[0]);
    // Faz, Büyüklük and the distortion come first, followed by one column per order from H1 to
    // H31.
    ASSERT_EQ(header.size(), 3u + kHarmonicOrders);
    EXPECT_EQ(header[0], "Faz");
    EXPECT_EQ(header[1], "Büyüklük");
    EXPECT_EQ(header[2], "THD (%)");
    EXPECT_EQ(header[3], "H1");
    EXPECT_EQ(header.back(), "H31");
    EXPECT_EQ(test::writtenLines(harmonicsCsvTable({}, '.')).size(), 1u) << "nothing analysed: the header alone";
}

TEST(HarmonicsCsvTable, OneRowPerAnalysedQuantityInTheOrderGiven) {
    // Phase 2 was never asked for: it has no rows.
    const std::vector<HarmonicsRow> rows = {
        {1, false, magnitudes(100, 3, 4)},  // THD 5 %
        {1, true, magnitudes(20, 0, 0)},    // a pure sinusoid: THD 0
        {3, false, magnitudes(99.3, 1.25, 0)},
        {3, true, magnitudes(0, 2, 0)},  // no fundamental: no distortion to give
    };
    struct Case {
        char separator;
        std::vector<std::vector<std::string>> expected;  // Faz, Büyüklük, THD, H1, H3, H5
    };
    // 1.25 / 99.3 · 100 = 1.2588 gives 1,26, and the row without a fundamental leaves its
    // distortion field empty. Rows marked false read Gerilim and rows marked true read Akım.
    const std::vector<Case> cases = {
        {',',
         {{"1", "Gerilim", "5,00", "100,00", "3,00", "4,00"},
          {"1", "Akım", "0,00", "20,00", "0,00", "0,00"},
          {"3", "Gerilim", "1,26", "99,30", "1,25", "0,00"},
          {"3", "Akım", "", "0,00", "2,00", "0,00"}}},
        {'.',
         {{"1", "Gerilim", "5.00", "100.00", "3.00", "4.00"},
          {"1", "Akım", "0.00", "20.00", "0.00", "0.00"},
          {"3", "Gerilim", "1.26", "99.30", "1.25", "0.00"},
          {"3", "Akım", "", "0.00", "2.00", "0.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        const std::vector<std::string> text = test::writtenLines(harmonicsCsvTable(rows, c.separator));
        // The output is one header line plus one line per row, in the order the rows were given.
        ASSERT_EQ(text.size(), rows.size() + 1);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string> fields = parseCsvLine(text[r + 1]);
            ASSERT_EQ(fields.size(), 3u + kHarmonicOrders);
            // Field 2 + k holds order k, so fields 3, 5 and 7 are H1, H3 and H5.
            const std::vector<std::string> picked{fields[0], fields[1], fields[2], fields[3], fields[5], fields[7]};
            EXPECT_EQ(picked, c.expected[r]) << r;
            // Orders without a magnitude are zeros that were computed, not gaps.
            EXPECT_EQ(fields[4], c.separator == ',' ? "0,00" : "0.00");
            for (int k = 1; k <= kHarmonicOrders; ++k) {
                // Every magnitude given has at most two decimals, so its two-decimal text parses
                // back to the same double.
                const auto back = parseCsvNumber(fields[static_cast<std::size_t>(2 + k)], c.separator);
                ASSERT_TRUE(back.has_value()) << k;
                EXPECT_DOUBLE_EQ(*back, rows[r].magnitudes[static_cast<std::size_t>(k - 1)]) << k;
            }
        }
    }
}

TEST(HarmonicsCsvTable, MagnitudesAreWrittenAsTheValueBoxesRoundThem) {
    // 12.3456 rounds to 12,35 and 0.004999 to 0,00. 1e6 is written out in full, with no exponent
    // and no digit grouping.
    const std::vector<HarmonicsRow> rows = {{2, false, magnitudes(12.3456, 0.004999, 1e6)}};
    const std::vector<std::string> fields = parseCsvLine(test::writtenLines(harmonicsCsvTable(rows, ','))[1]);
    EXPECT_EQ(fields[3], "12,35");
    EXPECT_EQ(fields[5], "0,00");
    EXPECT_EQ(fields[7], "1000000,00");
}

}  // namespace
}  // namespace izleme
