// The alarm history: its table (newest first, colours by kind until
// acknowledged, bounded), acknowledging one entry or all shown, the main
// window's count of alarms not yet acknowledged, and what feeds it: a
// "Hattayok" reply and a ratio in "CEZA" on a date-range panel.
#include <QAbstractItemModelTester>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "alarms/ui/AlarmHistoryTab.h"
#include "alarms/ui/AlarmLog.h"
#include "alarms/ui/AlarmTableModel.h"
#include "app/ui/Startup.h"
#include "fleet/ui/TFrmOzet.h"
#include "gui/loopback_client.h"
#include "server/ui/Tfrmuyari.h"
#include "toolkit/ui/Cp1254Text.h"

using namespace izleme;

namespace {

// Checks the alarm history from log to screen: an AlarmLog records entries, an AlarmHistoryTab
// shows them through its table model, and the tests compare cells, the foreground role and the
// pixels really painted. The Onayla button acknowledges the selected rows, or every shown row when
// none is selected. The log keeps only its newest entries up to a capacity, and the selection
// stays on its entry as rows shift. Export writes CSV, and the main window's label shows the count
// still unacknowledged. Last, a loopback server's "Hattayok" and "reaktifenerji" messages and a
// request timeout are shown to add entries.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// A log with its own clock (1 s per alarm from 13.12.2026 08:00:00 local time)
// shown in a tab.
struct Tab {
    // Declared before tab on purpose: members are built in declaration order, and tab is
    // constructed from log, so swapping these two would hand the tab an unbuilt log.
    AlarmLog log;
    AlarmHistoryTab tab;
    // Left empty when the Tab is built with tested false, so no model tester is attached at all.
    std::optional<QAbstractItemModelTester> tester;  // checks every change the model tells the views
    // Start time in milliseconds since the epoch; the clock lambda adds 1000 before returning, so
    // the first alarm is stamped 08:00:01, not 08:00:00.
    qint64 clock = QDateTime(QDate(2026, 12, 13), QTime(8, 0, 0)).toMSecsSinceEpoch();

    // capacity goes to the log, which drops its oldest entries beyond it; tested decides whether
    // every model change is checked by QAbstractItemModelTester.
    explicit Tab(std::size_t capacity = AlarmHistory::kDefaultCapacity, bool tested = true)
        : log(nullptr, nullptr, capacity), tab(log) {
        if (tested) tester.emplace(tab.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The lambda captures this, so every record reads and advances this Tab's own clock: three
        // records get 08:00:01, 08:00:02 and 08:00:03.
        log.setClock([this] { return clock += 1000; });
        tab.resize(900, 300);
        tab.show();
    }
    QTableView* table() const { return tab.tblAlarmlar; }
    QString cell(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
    QVariant foreground(int row) const {
        return table()->model()->index(row, AlarmTableModel::Text).data(Qt::ForegroundRole);
    }
    // Pixels of exactly this colour drawn in the row, for what the operator sees.
    int pixelsOf(int row, const QColor& colour) {
        // Lets pending repaints from the last model change reach the viewport before it is
        // grabbed, so the image shows the current state.
        QApplication::processEvents();
        const QImage shot = table()->viewport()->grab().toImage();
        // A row scrolled above the view has a negative top; the loop below clamps to 0 and to the
        // image height so only visible pixels are read.
        const int top = table()->rowViewportPosition(row);
        const int height = table()->rowHeight(row);
        int count = 0;
        // Only exact colour matches count, so blended edge pixels are ignored; a count above zero
        // just proves the colour was painted somewhere in the row.
        for (int y = std::max(0, top); y < std::min(shot.height(), top + height); ++y)
            for (int x = 0; x < shot.width(); ++x) count += shot.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }
    void select(int row) {
        // Select together with Rows adds a whole row to the current selection, so two calls leave
        // two rows selected.
        table()->selectionModel()->select(table()->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// With the Tab clock these get 08:00:01, 02 and 03; shown newest first, row 0 is 14001, row 1 is
// 12003 and row 2 is 12002.
void recordThree(AlarmLog& log) {
    log.record(AlarmKind::Penalty, "12002", "Atölye Kompanzasyon",
               "12002 Seri Nolu cihaz CEZA sınırında: İndüktif oran %21,00");
    log.record(AlarmKind::NotOnLine, "12003", "Depo Panosu", "12003 Seri Nolu cihaz hatta değil.");
    log.record(AlarmKind::NoAnswer, "14001", "Şube Sayacı", "14001 Seri Nolu cihaz cevap vermedi.");
}

}  // namespace

class AlarmHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void tableShowsTheNewestFirstInTheirKindsColours() {
        Tab t;
        recordThree(t.log);
        QCOMPARE(t.table()->model()->rowCount(), 3);
        const QStringList headers{"Zaman", "Seri No", "Cihaz", "Tür", "Açıklama"};
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(t.table()->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        // Row 0 is the third record, hence 08:00:03.
        QCOMPARE(t.cell(0, AlarmTableModel::Time), QStringLiteral("13.12.2026 08:00:03"));
        QCOMPARE(t.cell(0, AlarmTableModel::Serial), QStringLiteral("14001"));
        QCOMPARE(t.cell(0, AlarmTableModel::Device), QStringLiteral("Şube Sayacı"));
        QCOMPARE(t.cell(0, AlarmTableModel::Kind), QStringLiteral("Cevap yok"));
        QCOMPARE(t.cell(1, AlarmTableModel::Kind), QStringLiteral("Hatta değil"));
        QCOMPARE(t.cell(2, AlarmTableModel::Kind), QStringLiteral("CEZA"));
        QCOMPARE(t.cell(2, AlarmTableModel::Text),
                 QStringLiteral("12002 Seri Nolu cihaz CEZA sınırında: İndüktif oran %21,00"));
        QCOMPARE(t.cell(2, AlarmTableModel::Time), QStringLiteral("13.12.2026 08:00:01"));

        // "CEZA" in the panels' penalty colour, the others in the warning colour.
        QCOMPARE(t.foreground(2).value<QColor>(), kRed);
        // Both the not-on-line and the no-answer kinds share the yellow.
        QCOMPARE(t.foreground(1).value<QColor>(), kYellow);
        QCOMPARE(t.foreground(0).value<QColor>(), kYellow);
        // The pixel checks show the view really paints the role's colour, not just that the model
        // returns it.
        QVERIFY(t.pixelsOf(2, kRed) > 0);
        QCOMPARE(t.pixelsOf(2, kYellow), 0);
        QVERIFY(t.pixelsOf(1, kYellow) > 0);
        QCOMPARE(t.pixelsOf(1, kRed), 0);
    }

    // Rows 0 and 2 hold 14001 and 12002, so only 12003 stays unacknowledged; one changed signal
    // covers both entries.
    void onaylaAcknowledgesTheSelectedEntries() {
        Tab t;
        recordThree(t.log);
        QSignalSpy changed(&t.log, &AlarmLog::changed);
        t.select(0);
        t.select(2);
        t.tab.btnOnayla->click();
        QCOMPARE(t.log.unacknowledged(), 1);
        QCOMPARE(changed.count(), 1);
        // An acknowledged entry gives no foreground role at all, so the view falls back to its
        // default text colour.
        QVERIFY(!t.foreground(0).isValid());  // drawn plainly
        QVERIFY(!t.foreground(2).isValid());
        QCOMPARE(t.foreground(1).value<QColor>(), kYellow);
        QCOMPARE(t.pixelsOf(2, kRed), 0);
        QVERIFY(t.pixelsOf(1, kYellow) > 0);

        // Acknowledged again: nothing changes, nothing is said.
        t.tab.btnOnayla->click();
        // The two rows are still selected and already acknowledged, so the log emits no second
        // changed signal.
        QCOMPARE(changed.count(), 1);
    }

    // Clearing the selection makes Onayla act on all three shown rows.
    void onaylaWithNoSelectionAcknowledgesAllShown() {
        Tab t;
        recordThree(t.log);
        t.table()->clearSelection();
        t.tab.btnOnayla->click();
        QCOMPARE(t.log.unacknowledged(), 0);
        for (int row = 0; row < 3; ++row) QVERIFY(!t.foreground(row).isValid());
        QCOMPARE(t.pixelsOf(0, kYellow), 0);

        // A new alarm comes unacknowledged, on top.
        t.log.record(AlarmKind::Penalty, "12001", QString(), "yeni");
        // The newest entry always takes row 0, and its red comes back because it starts
        // unacknowledged.
        QCOMPARE(t.cell(0, AlarmTableModel::Text), QStringLiteral("yeni"));
        QCOMPARE(t.foreground(0).value<QColor>(), kRed);
        QCOMPARE(t.log.unacknowledged(), 1);
    }

    // Capacity 3: after two more records the two oldest (12002, 12003) drop out, 14001 slides from
    // row 0 to row 2 and its selection moves with it.
    void historyKeepsTheNewestUpToItsBoundAndTheSelectionFollowsItsEntry() {
        Tab t(3);
        recordThree(t.log);
        t.select(0);  // the "Cevap yok" of 14001
        t.log.record(AlarmKind::Penalty, "12001", QString(), "dördüncü");
        t.log.record(AlarmKind::Penalty, "12001", QString(), "beşinci");
        QCOMPARE(t.table()->model()->rowCount(), 3);
        QCOMPARE(t.cell(0, AlarmTableModel::Text), QStringLiteral("beşinci"));
        QCOMPARE(t.cell(2, AlarmTableModel::Serial), QStringLiteral("14001"));
        const QModelIndexList selected = t.table()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 2);
        t.tab.btnOnayla->click();
        // Three entries remain, all unacknowledged; acknowledging the selected 14001 leaves 2.
        QCOMPARE(t.log.unacknowledged(), 2);
        QVERIFY(!t.foreground(2).isValid());
    }

    // Row 2 (12002, the oldest) is acknowledged first, so the last data line of the file should
    // end in "Evet".
    void disaAktarWritesTheHistoryAsCsv() {
        Tab t;
        t.log.setOperatorSource([] { return QStringLiteral("işletmeci"); });
        recordThree(t.log);
        t.select(2);
        t.tab.btnOnayla->click();
        QCOMPARE(t.tab.btnDisaAktar->text(), QStringLiteral("Dışa Aktar..."));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("alarmlar.csv"));
        QCOMPARE(t.tab.exportTo(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file opens with the UTF-8 byte order mark, then semicolon-separated lines ended by
        // CRLF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // mid(3) drops the three BOM bytes before splitting.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("Başlık;Alarm Geçmişi"));
        QCOMPARE(lines.value(1), QStringLiteral("Operatör;işletmeci"));
        QVERIFY(lines.value(2).startsWith(QStringLiteral("Dışa aktarma zamanı;")));
        // "Program;izleme <version>" follows when the application has a version.
        const qsizetype header = lines.indexOf(QStringLiteral("Zaman;Seri No;Cihaz;Tür;Açıklama;Onaylandı"));
        // Three metadata lines come first, four when the Program line is there, so the column
        // header lands at index 3 or 4.
        QVERIFY(header == 3 || header == 4);
        QVERIFY(lines.value(header + 1).startsWith(QStringLiteral("2026-12-13T08:00:03")));
        QVERIFY(
            lines.value(header + 1)
                .endsWith(QStringLiteral(";14001;Şube Sayacı;Cevap yok;14001 Seri Nolu cihaz cevap vermedi.;Hayır")));
        QVERIFY(lines.value(header + 2).endsWith(QStringLiteral(";Hayır")));
        QVERIFY(lines.value(header + 3).endsWith(QStringLiteral(";Evet")));
        // header + 1..3 are the three data lines, newest first, and the final CRLF yields one
        // empty piece: header + 5 pieces.
        QCOMPARE(lines.size(), header + 5);  // the last line's CRLF leaves an empty piece
        QCOMPARE(lines.last(), QString());

        // A folder that is not there: the reason comes back, nothing is written.
        const QString failed = t.tab.exportTo(dir.filePath(QStringLiteral("yok/alarmlar.csv")));
        QVERIFY(failed.contains(QStringLiteral("yazılamadı")));
    }

    void historyBoundOfTenThousand() {
        // With the tester, each of the 10002 records would recheck the whole model.
        Tab t(AlarmHistory::kDefaultCapacity, false);  // the tester would check every row on every record
        // Serials run 0 to 10001; with a bound of 10000 the oldest two, 0 and 1, are dropped.
        for (int i = 0; i < 10002; ++i) t.log.record(AlarmKind::NoAnswer, QString::number(i), QString(), QString());
        QCOMPARE(t.table()->model()->rowCount(), 10000);
        QCOMPARE(t.cell(0, AlarmTableModel::Serial), QStringLiteral("10001"));
        // The last row is the oldest kept entry, serial 2.
        QCOMPARE(t.cell(9999, AlarmTableModel::Serial), QStringLiteral("2"));
        QCOMPARE(t.log.unacknowledged(), 10000);
    }

    // The main window's count, and the history window a click on it opens.
    void statusBarCountsTheAlarmsNotYetAcknowledged() {
        ShellFixture shell;
        QVERIFY(shell.startWithoutLogin());
        TFrmAna& ana = shell.ana();
        QCOMPARE(ana.alarmLog(), shell.forms.alarmLog);
        QLabel* count = ana.lblAlarmlar;
        QCOMPARE(count, ana.findChild<QLabel*>(QStringLiteral("lblAlarmlar")));
        // The label stays hidden while nothing is unacknowledged.
        QVERIFY(!count->isVisible());

        recordThree(*shell.forms.alarmLog);
        QVERIFY(count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("Alarm: 3"));

        QSignalSpy requested(&ana, &TFrmAna::alarmHistoryRequested);
        // A click on the label both emits alarmHistoryRequested and opens the fleet window at the
        // alarm tab.
        QTest::mouseClick(count, Qt::LeftButton);
        QCOMPARE(requested.count(), 1);
        // The fleet window opens at its second tab, the alarm history.
        TFrmOzet* window = shell.forms.FrmOzet;
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(window->pcOzet->tabText(window->pcOzet->currentIndex()), QStringLiteral("Alarm Geçmişi"));
        auto* tab = window->findChild<AlarmHistoryTab*>();
        QVERIFY(tab != nullptr);
        QCOMPARE(window->pcOzet->currentWidget(), tab);
        QCOMPARE(tab->tblAlarmlar->model()->rowCount(), 3);

        tab->tblAlarmlar->selectRow(1);
        tab->btnOnayla->click();
        // Row 1 is 12003; acknowledging it takes the count from 3 to 2, and acknowledging the rest
        // hides the label.
        QCOMPARE(count->text(), QStringLiteral("Alarm: 2"));
        tab->tblAlarmlar->clearSelection();
        tab->btnOnayla->click();
        QVERIFY(!count->isVisible());

        // A second click shows the same window again, at the same tab.
        window->pcOzet->setCurrentIndex(0);
        window->close();
        // The label is hidden at zero, so this click must open nothing; the record below shows it
        // again for the next click.
        QTest::mouseClick(count, Qt::LeftButton);  // hidden labels take no clicks
        shell.forms.alarmLog->record(AlarmKind::NotOnLine, "1", QString(), "x");
        QTest::mouseClick(count, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QCOMPARE(window->pcOzet->currentWidget(), tab);
        // Reopening reuses the same window and tab, never creating a second AlarmHistoryTab.
        QCOMPARE(window->findChildren<AlarmHistoryTab*>().size(), 1);
    }

    // "Hattayok" for a listed device, and a ratio in "CEZA", from a loopback server.
    void hattayokAndAPanelPenaltyGoIntoTheHistory() {
        // LoopbackClient logs the shell in against a local server so messages sent by the test
        // reach the client as server replies.
        test::LoopbackClient c;
        QVERIFY(c.logIn());
        AlarmLog& log = *c.shell.forms.alarmLog;
        c.send(test::cihazlar("Fabrika", "KRT100", "Depo Panosu", "12003") +
               test::cihazlar("Fabrika", "KRT100", "Atölye Kompanzasyon", "12002"));
        QTRY_VERIFY(c.entry(QStringLiteral("Atölye Kompanzasyon No: 12002")) != nullptr);

        c.send(test::message("Hattayok", {"12003"}));
        // Only 12003 is listed, so the reply adds exactly one entry, with the device name taken
        // from the device list.
        QTRY_COMPARE(log.history().size(), std::size_t{1});
        const AlarmEntry& off = log.history().at(0);
        QCOMPARE(off.kind, AlarmKind::NotOnLine);
        QCOMPARE(off.serial, std::string("12003"));
        QCOMPARE(fromCp1254(off.deviceName), QStringLiteral("Depo Panosu"));
        QCOMPARE(fromCp1254(off.text), QStringLiteral("12003 Seri Nolu cihaz hatta değil."));
        QTRY_COMPARE(c.ana.lblAlarmlar->text(), QStringLiteral("Alarm: 1"));

        // Inductive 19.50 rounds to 20: "CEZA", the alarm window and the history.
        c.ana.state().decimalSeparator = ',';
        c.send(test::message("reaktifenerji", {"12002", "d1", "d2", "1000", "2000", "0", "195", "0", "0"}));
        QTRY_COMPARE(log.history().size(), std::size_t{2});
        // history() keeps the newest at index 0, so the penalty entry is first here.
        const AlarmEntry& penalty = log.history().at(0);
        QCOMPARE(penalty.kind, AlarmKind::Penalty);
        QCOMPARE(penalty.serial, std::string("12002"));
        QCOMPARE(fromCp1254(penalty.deviceName), QStringLiteral("Atölye Kompanzasyon"));
        QCOMPARE(fromCp1254(penalty.text),
                 QStringLiteral("12002 Seri Nolu cihaz CEZA sınırında: İndüktif oran %19,50"));
        QCOMPARE(c.shell.forms.frmuyari->isVisible(), true);
        QCOMPARE(c.ana.lblAlarmlar->text(), QStringLiteral("Alarm: 2"));
        c.shell.forms.frmuyari->close();
    }

    // A request of the pages that got no reply in time.
    void aTimeOutGoesIntoTheHistory() {
        test::LoopbackClient c;
        QVERIFY(c.logIn());
        AlarmLog& log = *c.shell.forms.alarmLog;
        // Replaces the request clock with a counter the test moves by hand, so timeouts come from
        // now, not from wall time.
        std::int64_t now = 0;
        c.ana.requests().setClock([&now] { return now; });
        c.send(test::cihazlar("Fabrika", "KRT100", "Depo Panosu", "12003"));
        QTRY_VERIFY(c.entry(QStringLiteral("Depo Panosu No: 12003")) != nullptr);
        // The request goes out at now 0; 29999 ms later it has not timed out, and at 30000 ms it
        // has, so the limit is reached at exactly 30 s.
        c.entry(QStringLiteral("Depo Panosu No: 12003"))->click();  // its first request goes out
        now += 29999;
        c.ana.requests().checkTimeouts();
        QCOMPARE(log.history().size(), std::size_t{0});
        now += 1;
        c.ana.requests().checkTimeouts();
        QCOMPARE(log.history().size(), std::size_t{1});
        const AlarmEntry& late = log.history().at(0);
        QCOMPARE(late.kind, AlarmKind::NoAnswer);
        QCOMPARE(late.serial, std::string("12003"));
        QCOMPARE(fromCp1254(late.deviceName), QStringLiteral("Depo Panosu"));
        QCOMPARE(fromCp1254(late.text), QStringLiteral("12003 Seri Nolu cihazdan yanıt gelmedi."));
        QCOMPARE(c.ana.lblAlarmlar->text(), QStringLiteral("Alarm: 1"));
    }
};

QTEST_MAIN(AlarmHistoryTest)
#include "alarm_history.moc"
