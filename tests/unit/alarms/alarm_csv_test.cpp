// The alarm history's CSV export, read back field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alarms/core/AlarmCsv.h"
#include "tests/support/CsvReadBack.h"
#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

// Two entries one second apart are exported under a heading. The Penalty entry's name and text are
// passed as escaped single bytes, while the expected rows are UTF-8 text, so the export has to
// convert them. The literals are split after an escape so that following letters that are hex
// digits, such as "ca", are not read into it.
TEST(AlarmCsv, HeadingHeaderRowThenEntriesNewestFirst) {
    AlarmHistory history;
    // 13.12.2026 07:00:00 UTC and one second later.
    const std::int64_t t0 = 1797145200000;
    history.record(t0, AlarmKind::NotOnLine, "12003", "Depo Panosu", notOnLineAlarmText("12003"));
    history.record(t0 + 1000, AlarmKind::Penalty, "14001",
                   "\xDE"
                   "ube Sayac\xFD",
                   "14001 Seri Nolu cihaz CEZA s\xFDn\xFDr\xFDnda: \xDDnd\xFCktif oran %21,00; ayr\xFD"
                   "ca \"not\"");
    // Rows run newest first, so row 1 is the older NotOnLine entry; its row ends "Evet" and the
    // Penalty row "Hayır".
    history.acknowledge(std::vector<std::uint64_t>{history.at(1).id});

    CsvHeading heading;
    heading.operatorName = "demo";
    heading.exportTime = "2026-12-13T10:05:17+03:00";
    heading.programVersion = "8.2.1";
    // The offset function gives 10800 s for every time, so 07:00:01 UTC is written as
    // 10:00:01+03:00.
    const auto lines = test::writtenRows(alarmHistoryCsv(history, heading, [](std::int64_t) { return 3 * 3600; }));

    const std::vector<std::vector<std::string>> expected{
        {"Başlık", "Alarm Geçmişi"},
        {"Operatör", "demo"},
        {"Dışa aktarma zamanı", "2026-12-13T10:05:17+03:00"},
        {"Program", "izleme 8.2.1"},
        {"Zaman", "Seri No", "Cihaz", "Tür", "Açıklama", "Onaylandı"},
        {"2026-12-13T10:00:01+03:00", "14001", "Şube Sayacı", "CEZA",
         "14001 Seri Nolu cihaz CEZA sınırında: İndüktif oran %21,00; ayrıca \"not\"", "Hayır"},
        {"2026-12-13T10:00:00+03:00", "12003", "Depo Panosu", "Hatta değil", "12003 Seri Nolu cihaz hatta değil.",
         "Evet"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(AlarmCsv, AnEmptyHistoryIsTheHeadAlone) {
    // A default heading yields only the title row and the six-column header, so the operator,
    // export-time and program rows are left out.
    const auto lines = test::writtenRows(alarmHistoryCsv(AlarmHistory{}, CsvHeading{}, [](std::int64_t) { return 0; }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"Başlık", "Alarm Geçmişi"}));
    EXPECT_EQ(lines[1].size(), 6u);
}

}  // namespace
}  // namespace izleme
