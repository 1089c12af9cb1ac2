// The periodic read of page 0 against the real merkez-sim, through a proxy
// that notes every request and reply on the line: reads at the interval and
// never two awaited at once, page 0 showing what the last reply carried, an
// off-line device pausing them, a dropped connection stopping them, and a
// load step of the scenario arriving in the recorded file.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstdint>

#include "registers/core/Reading.h"
#include "registers/ui/PeriodicReadRow.h"
#include "registers/ui/TVD1KAL.h"
#include "server/ui/ServerSession.h"
#include "support/RecordingProxy.h"
#include "support/SimClient.h"
#include "support/SimProcess.h"
#include "toolkit/core/Csv.h"
#include "toolkit/ui/LedDisplay.h"

using namespace izleme;
using test::RecordingProxy;
using test::SimProcess;

namespace {

// The relay entry that every test selects first and whose page-0 reads are checked.
const QString krt = QStringLiteral("Fabrika Ana Pano No: 12001");
// An entry whose data request the sim answers with "Hattayok" rather than register data, so
// selecting it pauses the periodic reads.
const QString offline = QStringLiteral("Depo Panosu No: 12003");
// Interval override for the row, short enough that a dozen reads fit in a few seconds; the tests'
// counts, periods and waits are all derived from it.
constexpr int kIntervalMs = 300;

// SimClient plus lookups of the periodic-read row. row() searches ana's children by object name on
// every call. In the combo, index 0 turns the reads off ("Kapalı") and index 1 turns them on at "5
// sn".
struct Client : test::SimClient {
    PeriodicReadRow* row() const { return ana.findChild<PeriodicReadRow*>(QStringLiteral("PeriodicReadRow")); }
    QComboBox* combo() const { return row()->OtomatikOkuma; }

    // Logs in through the proxy and selects the relay, whose first reply is shown.
    bool start(RecordingProxy& proxy) {
        // Logging in on the proxy's port puts every request and reply through the proxy, where
        // they are recorded with their times.
        if (!submitLogin(proxy.portText().toUShort()) || !QTest::qWaitFor([&] { return ana.state().loggedIn; }, 10000))
            return false;
        // Set before the selection so that every read started later ticks every 300 ms rather than
        // every 5 s.
        row()->setIntervalOverrideMs(kIntervalMs);
        if (!select(krt)) return false;
        // The heading changes only once the selection's reply has been shown, so start() returns
        // with exactly one "enertum" sent and answered.
        return QTest::qWaitFor(
            [&] { return ana.pages().Label2->text() == QStringLiteral("12001 Nolu Cihaz Verileri"); }, 10000);
    }
};

// The register bytes of an "enerjial" reply on the line ("1$3$N$b$b$...$").
QList<int> replyBytes(const QByteArray& reply) {
    // A reply reads "enerjial\x01#\x01" followed by '$'-separated numbers. Parsing stops at the
    // first field that is not a number, such as the empty piece after the last '$'. mid(3) drops
    // the address, function and count. For example "…1$3$4$0$10$0$20$c1$c2$" leaves
    // 0,10,0,20,c1,c2, with the CRC bytes still at the end. A reply with any other head gives an
    // empty list.
    const QByteArray head("enerjial\x01#\x01");
    QList<int> bytes;
    if (!reply.startsWith(head)) return bytes;
    for (const QByteArray& field : reply.mid(head.size()).split('$')) {
        bool ok = false;
        const int b = field.toInt(&ok);
        if (!ok) break;
        bytes << b;
    }
    return bytes.mid(3);
}

// Each register is two big-endian bytes; the pair puts register reg in the high half and reg+1 in
// the low half. For example, bytes 0,0,8,252 give 0<<16 | 2300 = 2300. at() needs 2*reg+3 < size,
// which the caller's check of 132 bytes covers up to register 65.
std::uint32_t pairOf(const QList<int>& bytes, int reg) {
    auto word = [&](int r) { return static_cast<std::uint32_t>(bytes.at(2 * r) * 256 + bytes.at(2 * r + 1)); };
    return (word(reg) << 16) | word(reg + 1);
}

}  // namespace

class PeriodicReadsSimTest : public QObject {
    Q_OBJECT

private slots:
    void atTheIntervalNeverTwoAwaited_data() {
        QTest::addColumn<int>("delayMs");
        QTest::newRow("quick server") << 0;
        // 2*300-100 = 500 ms: each reply comes after the next tick but before the one after it.
        QTest::newRow("server slower than the interval") << 2 * kIntervalMs - 100;
    }
    void atTheIntervalNeverTwoAwaited() {
        QFETCH(int, delayMs);
        QStringList options = test::steadyDemo;
        if (delayMs > 0) options << "--delay" << QString::number(delayMs);
        SimProcess sim(options);
        QVERIFY(sim.port() != 0);
        RecordingProxy proxy(sim.port());
        Client c;
        QVERIFY(c.start(proxy));
        // Counted after start(), so it holds only the selection's request; later slices drop it
        // with mid(before).
        const int before = int(proxy.requests("enertum").size());
        QCOMPARE(before, 1);  // the selection's
        // Captured so the loop can check that periodic reads never touch the heading or the
        // sent-request line, which a user selection does set.
        const QString heading = c.ana.pages().Label2->text();
        const QString requestLine = c.ana.LblGiden->text();

        c.combo()->setCurrentIndex(1);
        QElapsedTimer t;
        t.start();
        // Polls every 10 ms for 12 intervals (3600 ms) while the reads run.
        while (t.elapsed() < 12 * kIntervalMs) {
            // The heading is never emptied, the request line never rewritten.
            QCOMPARE(c.ana.pages().Label2->text(), heading);
            QCOMPARE(c.ana.LblGiden->text(), requestLine);
            QTest::qWait(10);
        }
        // Read before turning off; with the slow server it must still carry the note about skipped
        // reads.
        const QString labelWhileOn = c.row()->LblSonOkuma->text();
        c.combo()->setCurrentIndex(0);
        // Waits until no read is outstanding, so the proxy's counts and the row's counters stop
        // moving before they are compared.
        QTRY_VERIFY_WITH_TIMEOUT(!c.row()->reads().awaited(), 5000);

        const QList<RecordingProxy::Message> sent = proxy.requests("enertum").mid(before);
        // The greatest number of "enertum" requests that were outstanding at the same moment, each
        // one closed by an "enerjial" or "Hattayok" reply. A value of 1 means no read was ever
        // sent while another was awaited.
        QCOMPARE(proxy.mostAwaited("enertum", {"enerjial", "Hattayok"}), 1);
        QCOMPARE(int(sent.size()), c.row()->readsSent());
        // Each read after its predecessor's reply, at the next tick timed from its send.
        const int period = delayMs < kIntervalMs ? kIntervalMs : 2 * kIntervalMs;
        QVERIFY2(sent.size() >= 12 * kIntervalMs / period - 1 && sent.size() <= 12 * kIntervalMs / period + 1,
                 qPrintable(QString::number(sent.size())));
        // Mean gap between consecutive sends, taken over the whole run, which must lie within 60
        // ms of the period.
        const double mean = double(sent.last().atMs - sent.first().atMs) / double(sent.size() - 1);
        QVERIFY2(std::abs(mean - period) < 60, qPrintable(QString::number(mean)));
        if (delayMs > kIntervalMs) {
            // Every read except possibly the first had a tick skipped while it was awaited.
            QVERIFY(c.row()->reads().skipped() >= int(sent.size()) - 1);
            QVERIFY2(labelWhileOn.contains(QStringLiteral(" okuma atlandı)")), qPrintable(labelWhileOn));
        } else {
            QCOMPARE(c.row()->reads().skipped(), 0);
        }

        // Page 0 shows what the last reply carried, and the poll window its text.
        const QList<RecordingProxy::Message> replies = proxy.replies("enerjial");
        // The memo holds the reply's text after its 11-byte head, with its last three bytes
        // replaced by three 0xF4 bytes.
        const QByteArray last = replies.last().text;
        const QList<int> bytes = replyBytes(last);
        // At least 66 registers, so that every pair read below (the highest is registers 36 and
        // 37) is in range.
        QVERIFY(bytes.size() >= 2 * 66);
        QCOMPARE(c.shell.forms.VD1KAL->Memo1->toPlainText().toLatin1(),
                 last.mid(11, last.size() - 11 - 3) + QByteArray("\xF4\xF4\xF4"));
        const auto shown = [&](const char* name) { return c.ana.findChild<LedDisplay*>(name)->text(); };
        // %05.1f pads to five characters, so 2300/10 shows as "230.0" and 53/10 shows as "005.3".
        // The total active power is the pair read as signed 32 bits; Cos1 is register 31 read as
        // signed 16 bits, so 0xFC18 shows as "-1.000".
        QCOMPARE(shown("V1"), QString::asprintf("%05.1f", pairOf(bytes, 0) / 10.0));
        QCOMPARE(shown("akm2"), QString::asprintf("%05.1f", pairOf(bytes, 8) / 1000.0));
        QCOMPARE(shown("toplamaktif"),
                 QString::asprintf("%05.1f", static_cast<std::int32_t>(pairOf(bytes, 36)) / 10000.0));
        QCOMPARE(shown("Cos1"),
                 QString::asprintf("%.3f", static_cast<std::int16_t>(pairOf(bytes, 30) & 0xFFFF) / 1000.0));
    }

    // An off-line device: "Hattayok" to the selection's request pauses the
    // reads; turned off and on, the read's own "Hattayok" pauses them again.
    void offLineDevicePauses() {
        SimProcess sim(test::steadyDemo);
        QVERIFY(sim.port() != 0);
        RecordingProxy proxy(sim.port());
        Client c;
        QVERIFY(c.start(proxy));
        c.combo()->setCurrentIndex(1);
        // Three reads of the relay prove the reads are running before the selection moves to the
        // off-line device.
        QTRY_VERIFY_WITH_TIMEOUT(proxy.requests("enertum\x01"
                                                "12001")
                                         .size() >= 3,
                                 5000);

        QVERIFY(c.select(offline));
        QTRY_COMPARE_WITH_TIMEOUT(c.row()->reads().state(), PeriodicRead::State::Paused, 5000);
        // The pause lasts four minutes, far longer than the waits here, so no timed resume can
        // happen within this test.
        QVERIFY2(c.row()->LblSonOkuma->text().startsWith(
                     QStringLiteral("Cihaz hatta değil: okuma 4 dakika duraklatıldı (sonraki: ")),
                 qPrintable(c.row()->LblSonOkuma->text()));
        // Five intervals (1500 ms) pass and the only request for 12003 is still the selection's,
        // so the paused reads sent nothing.
        QTest::qWait(5 * kIntervalMs);
        QCOMPARE(proxy
                     .requests("enertum\x01"
                               "12003")
                     .size(),
                 1);  // the selection's only

        c.combo()->setCurrentIndex(0);
        // Turning the reads back on sends a read at once instead of waiting for a tick. That read
        // is the second request for 12003, and its "Hattayok" pauses the reads again.
        c.combo()->setCurrentIndex(1);  // at once: the read goes out, and is answered "Hattayok"
        QTRY_COMPARE_WITH_TIMEOUT(c.row()->reads().state(), PeriodicRead::State::Paused, 5000);
        QTest::qWait(5 * kIntervalMs);
        QCOMPARE(proxy
                     .requests("enertum\x01"
                               "12003")
                     .size(),
                 2);
        // A pause leaves the combo on; only a dropped connection turns it back to "Kapalı".
        QCOMPARE(c.combo()->currentText(), QStringLiteral("5 sn"));
    }

    // A dropped connection stops the reads and the recording; the automatic
    // login that follows does not start them again.
    void droppedConnectionStops() {
        SimProcess sim(test::steadyDemo);
        QVERIFY(sim.port() != 0);
        RecordingProxy proxy(sim.port());
        QTemporaryDir dir;
        Client c;
        QVERIFY(c.start(proxy));
        // A 200 ms retry delay makes the automatic re-login come well within the waits below.
        c.ana.session().setRetryDelays({200});
        c.combo()->setCurrentIndex(1);
        // Returning a fixed path stands in for the file dialog that Kayit would otherwise open.
        c.row()->setPathAsker([&](const QString&) { return dir.filePath(QStringLiteral("kayit.csv")); });
        c.row()->Kayit->click();
        QVERIFY(c.row()->recording().isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(proxy.requests("enertum").size() >= 3, 5000);

        // The proxy cuts only the client's side; the sim keeps running, so the re-login succeeds.
        proxy.dropClient();
        QTRY_COMPARE_WITH_TIMEOUT(c.combo()->currentText(), QStringLiteral("Kapalı"), 5000);
        QCOMPARE(c.row()->LblSonOkuma->text(), QStringLiteral("Bağlantı koptu: otomatik okuma ve kayıt durduruldu."));
        QVERIFY(!c.row()->recording().isRecording());
        QVERIFY(!c.row()->Kayit->isChecked());
        // Two logins: the first one and the automatic one after the drop.
        QTRY_COMPARE_WITH_TIMEOUT(proxy.requests("kulsifre").size(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(c.ana.state().loggedIn, 5000);
        // Counted after the re-login; it must stay the same for 1500 ms, because the re-login does
        // not restart the reads.
        const qsizetype before = proxy.requests("enertum").size();
        QTest::qWait(5 * kIntervalMs);
        QCOMPARE(proxy.requests("enertum").size(), before);
        QCOMPARE(c.combo()->currentText(), QStringLiteral("Kapalı"));
    }

    // The scenario doubles the relay's load some simulated seconds after the
    // start: the recorded file shows one jump of the total active power.
    void loadStepInTheRecordedFile() {
        QTemporaryDir dir;
        const QString scenario =
            test::demoScenarioWith(dir, QStringLiteral("step.json"), QStringLiteral("12001"),
                                   QJsonObject{{"loadStep", QJsonObject{{"afterSeconds", 14}, {"factor", 2}}}});
        QVERIFY(!scenario.isEmpty());
        SimProcess sim({"--scenario", scenario, "--seed", "1", "--records-every", "0"});
        QVERIFY(sim.port() != 0);
        RecordingProxy proxy(sim.port());
        Client c;
        QVERIFY(c.start(proxy));
        c.combo()->setCurrentIndex(1);
        const QString path = dir.filePath(QStringLiteral("kayit.csv"));
        c.row()->setPathAsker([&](const QString&) { return path; });
        c.row()->Kayit->click();
        QVERIFY(c.row()->recording().isRecording());
        // Enough reads that at least 20 data rows are written, with rows on both sides of the
        // step.
        QTRY_VERIFY_WITH_TIMEOUT(c.row()->readsSent() >= 24, 20000);
        c.combo()->setCurrentIndex(0);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The last line starting "Zaman;" is taken as the header, and it must have lines before
        // it.
        int header = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith("Zaman;")) header = i;
        QVERIFY(header > 0);
        const std::vector<std::string> names = parseCsvLine(lines[header].toStdString());
        // Equals names.size() when the column is missing, and the next check catches that.
        const auto column = std::find(names.begin(), names.end(), "P toplam (kW)") - names.begin();
        QVERIFY(column < std::ptrdiff_t(names.size()));
        // Parsing uses the same decimal separator the recorder writes with.
        const char separator = csvDecimalSeparator();
        QList<double> power;
        for (int i = header + 1; i < lines.size(); ++i) {
            if (lines[i].trimmed().isEmpty()) continue;
            const std::vector<std::string> fields = parseCsvLine(lines[i].toStdString());
            // at() fails on a row that has fewer fields than the header's column index.
            const std::optional<double> p = parseCsvNumber(fields.at(std::size_t(column)), separator);
            QVERIFY2(p, lines[i].constData());
            power << *p;
        }
        QVERIFY2(power.size() >= 20, qPrintable(QString::number(power.size())));
        int steps = 0;
        // Each row is compared with the one before it. A ratio between 1.7 and 2.3 counts as the
        // doubling (50 to 100 gives 2.0); any other ratio must stay within 10% (50 to 52 gives
        // 1.04). Anything else, such as a second jump or a drop, fails.
        for (int i = 1; i < power.size(); ++i) {
            const double ratio = power[i] / power[i - 1];
            if (ratio > 1.7 && ratio < 2.3) {
                ++steps;
            } else {
                QVERIFY2(ratio > 0.9 && ratio < 1.1, qPrintable(QStringLiteral("row %1: %2").arg(i).arg(ratio)));
            }
        }
        QCOMPARE(steps, 1);
    }
};

QTEST_MAIN(PeriodicReadsSimTest)
#include "periodic_reads_sim.moc"
