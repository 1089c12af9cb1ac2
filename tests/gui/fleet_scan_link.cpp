// The fleet window's scan over the session's fake link: each reply of the
// scan is matched to the device and dates it asked, however it is glued to,
// or cut across with, the replies of the operator's own requests (an
// "enerjial" and the operator's own date range of a device the scan asks
// too, with other dates); the pages get the operator's replies only. A
// request without a reply in time is given up and the scan goes on.
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fleet/core/FleetTable.h"
#include "fleet/ui/FleetModel.h"
#include "fleet/ui/RatioScanRunner.h"
#include "fleet/ui/TFrmOzet.h"
#include "gui/login_fake_shell.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "server/ui/ServerSession.h"
#include "support/FakeLink.h"

using namespace izleme;
using izleme::test::FakeLink;
using izleme::test::FakeShell;

namespace {

// Every message fed to the link ends with these three bytes. Because entry and range append them,
// each built message is complete, and the scan test can glue messages together and cut them at any
// byte.
const QByteArray kEnd("\xF4\xF4\xF4");

// Builds one device-list message: the keyword and group, model, name and serial, each followed by
// a \x01, then kEnd. The table later shows the group and serial in its Group and Serial columns.
QByteArray entry(const char* group, const char* model, const char* name, const char* serial) {
    return QByteArray("cihazlar\x01") + group + "\x01" + model + "\x01" + name + "\x01" + serial + "\x01" + kEnd;
}

// A date-range reply over 1000 units of active energy with these reactive ones.
QByteArray range(const char* keyword, const char* serial, const char* first, const char* last, int inductive,
                 int capacitive) {
    // The fields go: keyword, serial, first and last date, then 1000, 2000, 0, inductive, 0 and
    // capacitive. Each reactive value is read against the 1000, so inductive 80 shows as 8.00 in
    // the row, and 160 as 16 %.
    return QByteArray(keyword) + "\x01" + serial + "\x01" + first + "\x01" + last + "\x01" + "1000\x01" + "2000\x01" +
           "0\x01" + QByteArray::number(inductive) + "\x01" + "0\x01" + QByteArray::number(capacitive) + "\x01" + kEnd;
}

// A logged-in session with the fleet window over it; 12001 is the active device.
struct Client {
    // link is declared before shell, so it is already set when shell is built from it.
    Client() : link(new FakeLink), shell(link) {
        shell.session().setLoginForm(izleme::test::demoLoginForm);
        shell.session().setRetryDelays({});
        // Records each DateRangeReply that the router passes on as "serial firstDate". This lets a
        // test tell which replies reached the pages; the scan test expects only "12002
        // 26.02.2024".
        shell.router().on<DateRangeReply>([this](const DateRangeReply& r) {
            pages.push_back(QString::fromLatin1(r.serial.data(), qsizetype(r.serial.size())) + QLatin1Char(' ') +
                            QString::fromLatin1(r.firstDate.data(), qsizetype(r.firstDate.size())));
        });
        shell.session().startConnectAndLogin();
        link->accept();
        // Drops the login traffic, so that later writes and takeWritten hold only what a test
        // causes.
        link->writes.clear();
        // The active device is set twice: as text, which the lambda given to FleetPorts reads at
        // each call, and as a number in the shared state.
        shell.activeSerialText = QStringLiteral("12001");
        shell.shared.activeSerial = 12001;
        shell.shared.decimalSeparator = '.';
        // The window is built after the login and after the pages' handler is registered on the
        // router.
        ozet =
            std::make_unique<TFrmOzet>(FleetPorts{&shell.shared, &shell.requests(), &shell.router(), &shell.session(),
                                                  &shell.devices, [this] { return shell.activeSerialText; }});
        // These dates are the scan's range, and every scan request must carry them as 01.03.2024
        // and 04.03.2024.
        ozet->dtOzetIlk->setDate(QDate(2024, 3, 1));
        ozet->dtOzetSon->setDate(QDate(2024, 3, 4));
    }
    // Searches the Serial column instead of using a fixed row, because tests sort the view. An
    // unknown serial gives fleet::columnCount empty strings, so indexing any column still works
    // and compares equal to an empty QString.
    QStringList row(const char* serial) const {
        QAbstractItemModel* m = ozet->tblOzet->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, int(fleet::Column::Serial)).data().toString() != QLatin1String(serial)) continue;
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            return cells;
        }
        return QStringList(fleet::columnCount, QString());
    }

    FakeLink* link;
    FakeShell shell;
    std::unique_ptr<TFrmOzet> ozet;
    QStringList pages;
};

}  // namespace

class FleetScanLinkTest : public QObject {
    Q_OBJECT

private slots:
    void scanRepliesGluedAndCutWithTheOperatorsOwn() {
        // The scan's replies come in another order than it asked; the
        // operator's own come between them: the relay 12002 between other
        // dates (in "CEZA") and an "enerjial" of the active relay.
        const QByteArray all = range("reaktifenerji", "12003", "01.03.2024", "04.03.2024", 160, 20) +
                               range("reaktifenerji", "12002", "26.02.2024", "03.03.2024", 250, 10) +
                               range("reaktifenerji", "12002", "01.03.2024", "04.03.2024", 80, 30) +
                               "enerjial\x01#\x01"
                               "1$3$2$0$9$" +
                               kEnd + range("tedassycal", "14001", "1.3.2024", "4.3.2024", 180, 130) +
                               "Hattayok\x01"
                               "12001\x01" +
                               kEnd;
        // Each pass splits the stream in two feeds at a byte position 7 further on, and cut 0
        // feeds it whole. A fresh Client per pass keeps one split from affecting the next.
        for (qsizetype cut = 0; cut < all.size(); cut += 7) {
            Client c;
            // The list arrives and "Tara" is pressed before the window had a turn of the event loop.
            c.link->feed(entry("Fabrika", "KRT100", "Ana Pano", "12001") +
                         entry("Fabrika", "KRT100", "Atolye", "12002") + entry("Depo", "KRT100", "Depo Pano", "12003") +
                         entry("Depo", "ZDN100", "Sayac", "14001") + entry("Depo", "KLM200", "Koruma", "13001"));
            // Tara is clicked right after the list is fed. btnDurdur being enabled shows that the
            // scan started anyway, and on failure the result label says why.
            c.ozet->btnTara->click();
            QVERIFY2(c.ozet->btnDurdur->isEnabled(), qPrintable(c.ozet->lblOzetSonuc->text()));
            // Takes every request the scan has written so far. The KRT100 devices are asked with
            // one keyword and the ZDN100 device 14001 with another. The KLM200 device 13001 is not
            // asked at all.
            const QByteArray asked = c.link->takeWritten();
            for (const char* request : {"reaktifener\x01"
                                        "12001\x01"
                                        "01.03.2024\x01"
                                        "04.03.2024\x01",
                                        "reaktifener\x01"
                                        "12002\x01"
                                        "01.03.2024\x01"
                                        "04.03.2024\x01",
                                        "reaktifener\x01"
                                        "12003\x01"
                                        "01.03.2024\x01"
                                        "04.03.2024\x01",
                                        "sycreaktfener\x01"
                                        "14001\x01"
                                        "01.03.2024\x01"
                                        "04.03.2024\x01"})
                QVERIFY2(asked.contains(request), request);
            QVERIFY(!asked.contains("13001"));
            // The operator's own requests meanwhile.
            QVERIFY(c.shell.requests().data(RequestKind::InstantValues));
            QVERIFY(c.shell.requests().send("reaktifener", {"12002", "26.02.2024", "03.03.2024"}));
            const QString requestLine = c.shell.requestLine;

            if (cut == 0) {
                c.link->feed(all);
            } else {
                c.link->feed(all.left(cut));
                c.link->feed(all.mid(cut));
            }
            // Waits until Tara is enabled again, that is, until the scan has finished. On failure
            // it prints the cut, the done count, the pending requests and the shell's log.
            QTRY_VERIFY2(c.ozet->btnTara->isEnabled(), qPrintable(QStringLiteral("cut %1: %2 done, %3 awaited, %4")
                                                                      .arg(cut)
                                                                      .arg(c.ozet->runner().scan()->done())
                                                                      .arg(c.shell.requests().pending().size())
                                                                      .arg(c.shell.log.join(QLatin1Char('|')))));
            const fleet::RatioScan* scan = c.ozet->runner().scan();
            // The four asked devices end as follows. 12003 (160) is critical. 12002 (80) is
            // normal. 14001 (180 and 130) is an alarm. 12001 is offline through the Hattayok
            // message. The 250 reply for 12002 carries the operator's dates, so no penalty is
            // counted.
            QCOMPARE(scan->done(), 4);
            QCOMPARE(scan->count(fleet::ScanOutcome::Critical), 1);  // 12003: 16 % inductive
            QCOMPARE(scan->count(fleet::ScanOutcome::Normal), 1);    // 12002 between the scan's dates
            QCOMPARE(scan->count(fleet::ScanOutcome::Alarm), 1);     // 14001: 18 %, 13 %
            QCOMPARE(scan->count(fleet::ScanOutcome::Penalty), 0);   // the operator's "CEZA" is not the scan's
            QCOMPARE(scan->count(fleet::ScanOutcome::OffLine), 1);   // 12001
            // The pages got the operator's replies only.
            QCOMPARE(c.pages, QStringList{QStringLiteral("12002 26.02.2024")});
            QCOMPARE(c.shell.heading, QStringLiteral("12001 Nolu Cihaz Verileri"));
            // The offline state that the scan found for the active device 12001 is not shown in
            // the status lines.
            QVERIFY(!c.shell.statusLines.join(QLatin1Char('|')).contains(QStringLiteral("hatta değil")));
            QCOMPARE(c.shell.requestLine, requestLine);
            // Each row shows the last reply of its own device.
            QCOMPARE(c.row("12003")[int(fleet::Column::InductiveClass)], QStringLiteral("KRİTİK"));
            QCOMPARE(c.row("14001")[int(fleet::Column::CapacitiveClass)], QStringLiteral("ALARM"));
            QCOMPARE(c.row("12001")[int(fleet::Column::Line)], QStringLiteral("Hatta değil"));
            QCOMPARE(c.row("13001")[int(fleet::Column::Line)], QString());
            // Checks that in the stream the scan's 12002 reply comes after the operator's. The row
            // checks that follow rely on this order.
            const bool scanLast = all.indexOf(
                                      "12002\x01"
                                      "01.03") >
                                  all.indexOf(
                                      "12002\x01"
                                      "26.02");
            QVERIFY(scanLast);
            QCOMPARE(c.row("12002")[int(fleet::Column::FirstDate)], QStringLiteral("01.03.2024"));
            QCOMPARE(c.row("12002")[int(fleet::Column::InductiveRatio)], QStringLiteral("8.00"));
            // No request is left waiting, whatever the cut.
            QVERIFY(c.shell.requests().pending().empty());
        }
    }

    void aRequestWithoutReplyIsGivenUpAndTheScanGoesOn() {
        Client c;
        c.link->feed(entry("G", "KRT100", "Sessiz", "1") + entry("G", "ZDN100", "Hizli", "2"));
        // With one request in flight, the second device is asked only after the first is given up
        // at 150 ms.
        c.ozet->runner().setInFlightLimit(1);
        c.ozet->runner().setReplyTimeoutMs(150);
        QSignalSpy noAnswer(c.ozet.get(), &TFrmOzet::noAnswerFound);
        // An ascending sort by serial makes the silent device "1" the first one asked.
        c.ozet->tblOzet->sortByColumn(int(fleet::Column::Serial), Qt::AscendingOrder);
        c.ozet->btnTara->click();
        QVERIFY(
            c.link->takeWritten().contains("reaktifener\x01"
                                           "1\x01"));
        // The next request is written only after the timeout, so this waits up to 2000 ms for
        // exactly one write.
        QTRY_VERIFY_WITH_TIMEOUT(c.link->writes.size() == 1, 2000);
        QVERIFY(
            c.link->takeWritten().contains("sycreaktfener\x01"
                                           "2\x01"));
        QCOMPARE(noAnswer.count(), 1);
        QCOMPARE(c.row("1")[int(fleet::Column::Line)], QStringLiteral("Yanıt yok"));
        // Inductive 10 over 1000 is 1 %, which counts as NORMAL in the summary below.
        c.link->feed(range("tedassycal", "2", "01.03.2024", "04.03.2024", 10, 10));
        QTRY_VERIFY(c.ozet->btnTara->isEnabled());
        QCOMPARE(c.ozet->lblOzetSonuc->text(),
                 QStringLiteral("Tarama bitti: 2 / 2 cihaz tarandı. NORMAL: 1, KRİTİK: 0, ALARM: 0, CEZA: 0, "
                                "oran yok: 0; hatta değil: 0, yanıt yok: 1."));
        // The late reply of the one given up shows on its row, and counts for nothing.
        c.link->feed(range("reaktifenerji", "1", "01.03.2024", "04.03.2024", 300, 10));
        QCOMPARE(c.row("1")[int(fleet::Column::InductiveClass)], QStringLiteral("CEZA"));
        QCOMPARE(c.ozet->runner().scan()->count(fleet::ScanOutcome::Penalty), 0);
    }

    void aNewListRebuildsTheRows() {
        Client c;
        c.link->feed(entry("G", "KRT100", "Bir", "1") + entry("G", "KRT100", "Iki", "2"));
        // A reply that arrives outside any scan still classes its device's row.
        c.link->feed(range("reaktifenerji", "1", "01.03.2024", "04.03.2024", 300, 10));
        QTRY_COMPARE(c.ozet->tblOzet->model()->rowCount(), 2);
        QCOMPARE(c.ozet->cbOzetGrup->count(), 2);
        // Another login: the list is refilled by the server's entries.
        c.shell.session().disconnectByOperator();
        c.shell.session().startConnectAndLogin();
        c.link->accept();
        QCOMPARE(c.ozet->tblOzet->model()->rowCount(), 0);
        c.link->feed(entry("H", "KRT100", "Bir", "1"));
        QTRY_COMPARE(c.ozet->tblOzet->model()->rowCount(), 1);
        QCOMPARE(c.row("1")[int(fleet::Column::Group)], QStringLiteral("H"));
        // After the rebuild, the row for serial 1 keeps the CEZA class from the reply received
        // before the new login.
        QCOMPARE(c.row("1")[int(fleet::Column::InductiveClass)], QStringLiteral("CEZA"));
        QCOMPARE(c.ozet->cbOzetGrup->itemText(1), QStringLiteral("H"));
    }

    // A reply the pages' own request did not get in time, and a connection
    // lost in the middle of a scan.
    void noReplyToThePagesAndALostConnection() {
        Client c;
        std::int64_t now = 0;
        // With the clock under the test's control, checkTimeouts gives up the request as soon as
        // now is moved, without any waiting.
        c.shell.requests().setClock([&now] { return now; });
        c.link->feed(entry("G", "KRT100", "Bir", "12001") + entry("G", "KRT100", "Iki", "12002") +
                     entry("G", "KRT100", "Uc", "12003"));
        QVERIFY(c.shell.requests().data(RequestKind::InstantValues));
        now += 30000;
        c.shell.requests().checkTimeouts();
        // Only the row of the active device 12001, the target of the InstantValues request, is
        // marked Yanıt yok.
        QTRY_COMPARE(c.row("12001")[int(fleet::Column::Line)], QStringLiteral("Yanıt yok"));
        QCOMPARE(c.row("12002")[int(fleet::Column::Line)], QString());

        // Two requests go out at once, so when the link drops the label reports 2 of 3 devices
        // scanned and 2 with no answer.
        c.ozet->runner().setInFlightLimit(2);
        c.ozet->btnTara->click();
        QVERIFY(c.ozet->btnDurdur->isEnabled());
        c.link->drop();
        QTRY_VERIFY(c.ozet->btnTara->isEnabled());
        QVERIFY2(c.ozet->lblOzetSonuc->text().startsWith(
                     QStringLiteral("Sunucu bağlantısı yok: tarama durdu, 2 / 3 cihaz tarandı.")),
                 qPrintable(c.ozet->lblOzetSonuc->text()));
        QVERIFY(c.ozet->lblOzetSonuc->text().endsWith(QStringLiteral("yanıt yok: 2.")));
        // Without a connection a scan does not start.
        c.ozet->btnTara->click();
        // Clicking with no connection starts nothing, and Tara stays enabled.
        QCOMPARE(c.ozet->lblOzetSonuc->text(), QStringLiteral("Sunucuya bağlı değil: tarama başlamadı."));
        QVERIFY(c.ozet->btnTara->isEnabled());
    }

    // With rows selected, the scan asks their devices only, in the order shown.
    void aScanOfTheSelectedRows() {
        Client c;
        c.link->feed(entry("G", "KRT100", "Bir", "12001") + entry("G", "KRT100", "Iki", "12002") +
                     entry("G", "ZDN100", "Uc", "14001") + entry("G", "KRT100", "Dort", "12004"));
        // With a descending sort, 14001 is shown above 12001, so the scan must ask it first.
        c.ozet->tblOzet->sortByColumn(int(fleet::Column::Serial), Qt::DescendingOrder);
        QAbstractItemModel* m = c.ozet->tblOzet->model();
        QItemSelectionModel* selection = c.ozet->tblOzet->selectionModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString serial = m->index(r, int(fleet::Column::Serial)).data().toString();
            if (serial == QStringLiteral("12001") || serial == QStringLiteral("14001"))
                selection->select(m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        c.ozet->btnTara->click();
        const QByteArray asked = c.link->takeWritten();
        // Only the two selected rows are scanned; 12002 and 12004 are not asked.
        QCOMPARE(c.ozet->runner().scan()->total(), 2);
        QVERIFY(asked.indexOf("sycreaktfener\x01"
                              "14001") >= 0);
        QVERIFY(asked.indexOf("sycreaktfener\x01"
                              "14001") < asked.indexOf("reaktifener\x01"
                                                       "12001"));
        QVERIFY(!asked.contains("12002") && !asked.contains("12004"));
    }

    // "Dışa Aktar..." writes the rows shown, as shown, where the operator says.
    void exportWritesTheShownRows() {
        Client c;
        c.link->feed(entry("Fabrika", "KRT100", "Ana Pano", "12001") + entry("Depo", "ZDN100", "Sayac", "14001") +
                     entry("Depo", "KLM200", "Koruma", "13001"));
        c.link->feed(range("reaktifenerji", "12001", "01.03.2024", "04.03.2024", 205, 96));
        c.ozet->cbOzetTur->setCurrentIndex(1);  // KRT100 only
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ozet.csv"));
        int asked = 0;
        // Replaces the file dialog and counts how many times it is asked for a path.
        c.ozet->askExportPath = [&] {
            ++asked;
            return path;
        };
        c.ozet->btnDisaAktar->click();
        QCOMPARE(asked, 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        QVERIFY(text.contains(QStringLiteral("Başlık;Cihaz Özeti\r\n").toUtf8()));
        const QList<QByteArray> lines = text.trimmed().split('\n');
        // The group is written as FABRIKA, not as the Fabrika the list gave, so the file follows
        // the shown rows.
        QVERIFY(lines.last().startsWith("FABRIKA;Ana Pano;12001;KRT100;Hatta;"));
        QVERIFY(lines.last().contains(";01.03.2024;04.03.2024;"));
        QVERIFY(lines.last().trimmed().endsWith(QStringLiteral(";CEZA;KRİTİK").toUtf8()));
        QVERIFY(!text.contains("14001") && !text.contains("13001"));
        QCOMPARE(c.ozet->lblOzetSonuc->text(), QStringLiteral("1 satır %1 dosyasına yazıldı.").arg(path));
        // Cancelled: nothing is written.
        QFile::remove(path);
        // An empty path means the operator cancelled, so no file is written.
        c.ozet->askExportPath = [] { return QString(); };
        c.ozet->btnDisaAktar->click();
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(FleetScanLinkTest)
#include "fleet_scan_link.moc"
