// The export of the fleet table: the shown rows only, in the order shown,
// each cell as the file reads it back (numbers under the separator given,
// texts with the separator quoted, empty cells where nothing came).
#include <gtest/gtest.h>

#include "fleet/core/FleetCsv.h"
#include "tests/support/CsvReadBack.h"
#include "toolkit/core/Csv.h"

using namespace izleme;
using namespace izleme::fleet;

namespace {}  // namespace

TEST(FleetCsv, ShownRowsInTheirOrderWithTheirCells) {
    FleetTable t;
    t.addDevice("Fabrika", "KRT100", "Ana; Pano", "12001");
    t.addDevice("Depo", "ZDN100", "Sayaç", "14001");
    t.addDevice("Depo", "KLM200", "Koruma", "13001");
    std::vector<std::string> f{"12001", "01.03.2024", "04.03.2024", "1000", "2000", "0", "205", "0", "96"};
    t.rangeReply({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]}, '.', 1000);
    t.setLine("14001", LineState::OffLine, 0);
    t.sortBy(Column::Serial, false);
    FleetFilter onlyGuards;
    onlyGuards.kind = 3;  // the over-current relay alone
    t.setFilter({});
    CsvHeading heading;
    heading.title = "Cihaz Özeti";
    heading.exportTime = "2026-12-13T10:00:00+03:00";
    const std::string text = fleetCsv(t, heading, ',', [](std::int64_t ms) { return "t" + std::to_string(ms); });
    const auto rows = test::writtenRows(text);
    ASSERT_GE(rows.size(), 4u);
    const std::size_t head = rows.size() - 4;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Başlık", "Cihaz Özeti"}));
    EXPECT_EQ(rows[head][0], "Grup");
    EXPECT_EQ(rows[head][8], "İndüktif Oran (%)");
    // Serials from the highest, as the view sorts them.
    EXPECT_EQ(rows[head + 1], (std::vector<std::string>{"DEPO", "Sayaç", "14001", "ZDN100", "Hatta değil", "", "", "",
                                                        "", "", "", ""}));
    EXPECT_EQ(rows[head + 2][2], "13001");
    EXPECT_EQ(rows[head + 3],
              (std::vector<std::string>{"FABRIKA", "Ana; Pano", "12001", "KRT100", "Hatta", "t1000", "01.03.2024",
                                        "04.03.2024", "20,50", "9,60", "CEZA", "KRİTİK"}));
    // Rows the filter hides are not in the file.
    t.setFilter(onlyGuards);
    const auto filtered = test::writtenRows(fleetCsv(t, heading, ',', nullptr));
    EXPECT_EQ(filtered.size(), head + 2);
    EXPECT_EQ(filtered.back()[2], "13001");
}
