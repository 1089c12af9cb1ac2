// The alarm history's table on the offscreen platform: one alarm recorded
// into a full history (10,000) while its table is shown, up to the table
// laid out and painted again; and the status bar's count following it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "alarms/ui/AlarmCountLabel.h"
#include "alarms/ui/AlarmHistoryTab.h"
#include "alarms/ui/AlarmLog.h"
#include "bench/client/QtBenchMain.h"

using namespace izleme;

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void BM_RecordIntoFullShownTable(benchmark::State& state) {
    AlarmLog log(nullptr);
    AlarmHistoryTab tab(log);
    AlarmCountLabel count(log);
    tab.resize(900, 400);
    tab.show();
    for (std::size_t i = 0; i < AlarmHistory::kDefaultCapacity; ++i)
        log.record(AlarmKind::NoAnswer, QString::number(100001 + i), QStringLiteral("Pano %1").arg(i),
                   QStringLiteral("%1 Seri Nolu cihaz cevap vermedi.").arg(100001 + i));
    settle();
    for (auto _ : state) {
        log.record(AlarmKind::Penalty, QStringLiteral("14001"), QStringLiteral("Şube Sayacı"),
                   QStringLiteral("14001 Seri Nolu cihaz CEZA sınırında: İndüktif oran %21,00"));
        settle();
    }
    if (tab.tblAlarmlar->model()->rowCount() != static_cast<int>(AlarmHistory::kDefaultCapacity))
        state.SkipWithError("the table should hold the newest 10,000");
}
BENCHMARK(BM_RecordIntoFullShownTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return izleme::bench::runQtBenchmarks(argc, argv); }
