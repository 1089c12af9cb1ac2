// The trend's CSV export text: heading, header row, one row per reading with
// gaps as empty fields, read back into the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "tests/support/CsvReadBack.h"
#include "toolkit/core/Csv.h"
#include "trend/core/TrendExport.h"

namespace izleme {
namespace {

TEST(TrendExport, WritesTheHeadingTheHeaderAndEveryReadingInRange) {
    DeviceHistory h;
    for (int i = 0; i < 4; ++i) {
        Reading r;
        r.arrivalMs = 1000 * i;
        r.values.fill(std::numeric_limits<double>::quiet_NaN());
        r.values[0] = 230.0 + i / 10.0;
        if (i != 2) r.values[15] = -1234.5678;  // P toplam, a gap in reading 2
        h.add(r);
    }
    CsvHeading heading;
    heading.title = "ignored";
    heading.deviceSerial = "12001";
    heading.deviceKind = "KRT100";
    heading.exportTime = "2026-12-13T10:00:00+03:00";
    const auto time = [](std::int64_t ms) { return "t" + std::to_string(ms); };
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(separator);
        const std::string text = trendCsv(h, IndexRange{1, 3}, heading, separator, time);
        const std::vector<std::string> l = test::writtenLines(text);
        ASSERT_EQ(l.size(), 4u + 1u + 2u);
        EXPECT_EQ(l[0], "Başlık;Eğilim");
        EXPECT_EQ(l[1], "Seri No;12001");
        EXPECT_EQ(l[2], "Cihaz Türü;KRT100");
        EXPECT_EQ(l[4], csvLine(readingHeaderFields()).substr(0, l[4].size()));
        for (std::size_t row = 0; row < 2; ++row) {
            const std::vector<std::string> f = parseCsvLine(l[5 + row]);
            ASSERT_EQ(f.size(), static_cast<std::size_t>(kReadingSeriesCount) + 1);
            EXPECT_EQ(f[0], "t" + std::to_string(1000 * (row + 1)));
            EXPECT_EQ(parseCsvNumber(f[1], separator), 230.0 + static_cast<double>(row + 1) / 10.0);
            EXPECT_EQ(f[2], "") << "a gap is an empty field";
            if (row == 0) EXPECT_EQ(parseCsvNumber(f[16], separator), -1234.5678);
            if (row == 1) EXPECT_EQ(f[16], "");
        }
    }
    // A range past the end writes what there is.
    EXPECT_EQ(test::writtenLines(trendCsv(h, IndexRange{3, 99}, heading, ',', time)).size(), 4u + 1u + 1u);
}

}  // namespace
}  // namespace izleme
