// The periodic read of page 0 against a loopback peer that plays the server:
// when its requests go out (one awaited at a time, timed from the send, after
// an operator's own request), what it shows, "Hattayok", a lost connection,
// another device, and the recording of its readings to a file.
#include <sys/resource.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "alarms/ui/AlarmLog.h"
#include "gui/loopback_client.h"
#include "registers/core/Reading.h"
#include "registers/ui/ClientModel.h"
#include "registers/ui/PeriodicReadRow.h"
#include "server/ui/ServerSession.h"
#include "support/ModalQuestion.h"
#include "toolkit/core/Csv.h"
#include "toolkit/ui/LedDisplay.h"

using namespace izleme;
using izleme::test::kEnd;
using izleme::test::LoopbackClient;
using izleme::test::message;
using izleme::test::registerReply;

namespace {

constexpr int kIntervalMs = 250;
const QString kRelay = QStringLiteral("Fabrika Ana Pano No: 12001");

QByteArray enertum(const QByteArray& serial) { return message("enertum", {serial}); }
QByteArray hattayok(const QByteArray& serial) { return "Hattayok\x01" + serial + "\x01x" + kEnd; }

// Registers 0..67 of a relay whose voltages are volts×10 + 0, 1, 2 tenths:
// currents 12.345 A, powers 1.2345, 1.2345 and -0.5 kW, cos φ1 0.950,
// 50.01 Hz, 31 °C, everything else 0.
QByteArray instantReply(int voltsTimesTen) {
    std::vector<std::uint32_t> pairs(34, 0);
    for (int p = 0; p < 3; ++p) {
        pairs[static_cast<std::size_t>(p)] = static_cast<std::uint32_t>(voltsTimesTen + p);
        pairs[static_cast<std::size_t>(3 + p)] = 12345;
    }
    pairs[6] = 12345;
    pairs[7] = 12345;
    pairs[8] = static_cast<std::uint32_t>(-5000);
    pairs[15] = 950;
    pairs[25] = 5001;
    pairs[32] = 31;
    QList<int> bytes;
    for (std::uint32_t v : pairs)
        bytes << int(v >> 24) << int((v >> 16) & 0xFF) << int((v >> 8) & 0xFF) << int(v & 0xFF);
    return registerReply(bytes);
}

int count(const QByteArray& haystack, const QByteArray& needle) {
    int n = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1)) ++n;
    return n;
}

struct Periodic : LoopbackClient {
    PeriodicReadRow* row() const { return ana.findChild<PeriodicReadRow*>(QStringLiteral("PeriodicReadRow")); }
    QComboBox* combo() const { return row()->OtomatikOkuma; }
    int requests() const { return count(peer.received, enertum("12001")); }

    // Logged in, the relay selected and its first reply stored.
    bool start() {
        if (!logIn()) return false;
        row()->setIntervalOverrideMs(kIntervalMs);
        if (!listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Fabrika Ana Pano"),
                           QStringLiteral("12001")) ||
            !takeReceived(enertum("12001")))
            return false;
        send(instantReply(2300));
        return QTest::qWaitFor([&] { return heading() == QStringLiteral("12001 Nolu Cihaz Verileri"); }, 5000);
    }
    // Turns the reads on and waits for their first request, which stays unanswered.
    bool turnOn() {
        combo()->setCurrentIndex(1);
        return QTest::qWaitFor([&] { return requests() == 1; }, 2000);
    }
    void answer(int voltsTimesTen) {
        peer.received.clear();
        send(instantReply(voltsTimesTen));
    }
    QString shown(const char* display) const { return ana.findChild<LedDisplay*>(QLatin1String(display))->text(); }
};

// Heading lines and the header row of a recording: title, serial, kind,
// name, start time, the program's version when it has one, the header row.
int headLines() { return QCoreApplication::applicationVersion().isEmpty() ? 6 : 7; }

QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    if (!all.startsWith("\xEF\xBB\xBF")) return {QStringLiteral("no byte-order mark")};
    QStringList lines = QString::fromUtf8(all.mid(3)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

class PeriodicReadsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void offAtStartWithTheOperatorsChoices() {
        Periodic c;
        QVERIFY(c.start());
        QStringList items;
        for (int i = 0; i < c.combo()->count(); ++i) items << c.combo()->itemText(i);
        QCOMPARE(items, (QStringList{"Kapalı", "5 sn", "10 sn", "30 sn", "60 sn"}));
        QCOMPARE(c.combo()->currentText(), QStringLiteral("Kapalı"));
        QVERIFY(!c.row()->Kayit->isEnabled());
        // Off: nothing goes out by itself.
        QTest::qWait(3 * kIntervalMs);
        QCOMPARE(c.requests(), 0);
        // The row sits below the top strip, above the values.
        auto* strip = c.ana.findChild<QWidget*>(QStringLiteral("Panel7Strip"));
        QVERIFY(c.row()->geometry().top() >= strip->geometry().bottom());
        QVERIFY(c.row()->geometry().bottom() <
                c.ana.findChild<QWidget*>(QStringLiteral("V1"))->mapTo(c.ana.pages().Panel7, QPoint(0, 0)).y());
    }

    // The row's controls show whole at the window's start size and on a
    // laptop screen, with the longest reason cut rather than widening the page
    // (pictures: izleme-periodic-<width>.png in the temp folder).
    void rowFitsTheWindow_data() {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("start size") << QSize(1024, 700);
        QTest::newRow("laptop screen") << QSize(1366, 768);
    }
    void rowFitsTheWindow() {
        QFETCH(QSize, windowSize);
        Periodic c;
        QVERIFY(c.start());
        c.ana.resize(windowSize);
        QVERIFY(c.turnOn());
        c.send(hattayok("12001"));
        QTRY_COMPARE_WITH_TIMEOUT(c.row()->reads().state(), PeriodicRead::State::Paused, 2000);
        QApplication::processEvents();
        QWidget* panel = c.ana.pages().Panel7;
        const QRect shown = panel->visibleRegion().boundingRect();
        for (QWidget* w : {static_cast<QWidget*>(c.combo()), static_cast<QWidget*>(c.row()->Kayit)}) {
            const QRect r(w->mapTo(panel, QPoint(0, 0)), w->size());
            QVERIFY2(shown.contains(r), qPrintable(w->objectName()));
            QVERIFY(w->width() >= w->minimumSizeHint().width());
        }
        // The pause, the longest reason, reads whole.
        QLabel* label = c.row()->LblSonOkuma;
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(QStringLiteral("%1 px for %2").arg(label->width()).arg(label->text())));
        QVERIFY(c.row()->minimumSizeHint().width() <= panel->width());
        c.ana.grab().save(QDir::temp().filePath(QStringLiteral("izleme-periodic-%1.png").arg(windowSize.width())));
    }

    // One read awaits its reply at a time; ticks meanwhile are skipped and
    // counted; after the reply the next read goes out at the next tick.
    void oneReadAwaitedAtATimeAndSkippedTicksCounted() {
        Periodic c;
        QVERIFY(c.start());
        const QString requestLine = c.ana.LblGiden->text();
        QVERIFY(c.turnOn());
        QTRY_VERIFY_WITH_TIMEOUT(c.row()->reads().skipped() >= 3, 3000);
        QCOMPARE(c.requests(), 1);
        const QString skipped = QString::number(c.row()->reads().skipped());
        QVERIFY2(c.row()->LblSonOkuma->text().endsWith(QStringLiteral(" okuma atlandı)").prepend(skipped)),
                 qPrintable(c.row()->LblSonOkuma->text()));
        QCOMPARE(c.row()->LblSonOkuma->toolTip(),
                 c.row()->LblSonOkuma->text() + QStringLiteral("\nYanıt beklenirken atlanan okuma: ") + skipped);

        c.answer(2310);
        QTRY_COMPARE_WITH_TIMEOUT(c.shown("V1"), QStringLiteral("231.0"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(c.requests(), 1, 2 * kIntervalMs);
        // The values as the selection shows them, the heading and the request line left alone.
        QCOMPARE(c.shown("V3"), QStringLiteral("231.2"));
        QCOMPARE(c.shown("akm1"), QStringLiteral("012.3"));
        QCOMPARE(c.shown("kW3"), QStringLiteral("-000.5"));
        QCOMPARE(c.shown("Cos1"), QStringLiteral("0.950"));
        QCOMPARE(c.heading(), QStringLiteral("12001 Nolu Cihaz Verileri"));
        QCOMPARE(c.ana.LblGiden->text(), requestLine);
        QVERIFY(c.row()->LblSonOkuma->text().startsWith(QStringLiteral("Son okuma: ")));
        QVERIFY(QRegularExpression(QStringLiteral("^Son okuma: \\d\\d:\\d\\d:\\d\\d"))
                    .match(c.row()->LblSonOkuma->text())
                    .hasMatch());
    }

    // Answered after 100 ms, the reads still go out every interval: timed
    // from the send, not from the reply (that would make 350 ms).
    void readsGoOutAtTheInterval() {
        Periodic c;
        QVERIFY(c.start());
        QElapsedTimer t;
        t.start();
        QList<qint64> sentAt;
        qint64 answerAt = -1;
        c.combo()->setCurrentIndex(2);
        while (sentAt.size() < 8 && t.elapsed() < 10000) {
            if (c.requests() > 0) {
                QCOMPARE(c.requests(), 1);
                sentAt << t.elapsed();
                answerAt = t.elapsed() + 100;
                c.peer.received.clear();
            }
            if (answerAt >= 0 && t.elapsed() >= answerAt) {
                c.send(instantReply(2300 + int(sentAt.size())));
                answerAt = -1;
            }
            QTest::qWait(2);
        }
        QCOMPARE(sentAt.size(), 8);
        QCOMPARE(c.row()->reads().skipped(), 0);
        const double mean = double(sentAt.last() - sentAt.first()) / 7;
        QVERIFY2(mean >= kIntervalMs - 50 && mean <= kIntervalMs + 50, qPrintable(QString::number(mean)));
        QCOMPARE(c.row()->readsSent(), 8);
    }

    // An operator's own request goes out at once; the read waits for its reply.
    void anOperatorsRequestGoesFirst() {
        Periodic c;
        QVERIFY(c.start());
        c.row()->setIntervalOverrideMs(2 * kIntervalMs);
        QVERIFY(c.turnOn());
        c.answer(2300);
        c.entry(kRelay)->click();  // the operator asks the same relay again
        QTRY_COMPARE_WITH_TIMEOUT(c.requests(), 1, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(c.shown("V1"), QStringLiteral("230.0"), 2000);
        QTest::qWait(5 * kIntervalMs);
        QCOMPARE(c.requests(), 1);  // the read waits for the operator's reply
        c.answer(2320);
        QTRY_COMPARE_WITH_TIMEOUT(c.requests(), 1, 1000);  // and follows it
        QCOMPARE(c.heading(), QStringLiteral("12001 Nolu Cihaz Verileri"));
    }

    // "Hattayok" to the read pauses the reads for four minutes and says so.
    void notOnLinePauses() {
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        c.peer.received.clear();
        c.send(hattayok("12001"));
        QTRY_COMPARE_WITH_TIMEOUT(c.row()->reads().state(), PeriodicRead::State::Paused, 2000);
        // The read's own "Hattayok" reaches the read alone, and the alarm history through it, once.
        const AlarmHistory& alarms = c.shell.forms.alarmLog->history();
        QCOMPARE(alarms.size(), std::size_t{1});
        QCOMPARE(alarms.at(0).kind, AlarmKind::NotOnLine);
        QCOMPARE(alarms.at(0).serial, std::string("12001"));
        QVERIFY2(c.row()->LblSonOkuma->text().startsWith(
                     QStringLiteral("Cihaz hatta değil: okuma 4 dakika duraklatıldı (sonraki: ")),
                 qPrintable(c.row()->LblSonOkuma->text()));
        QTest::qWait(4 * kIntervalMs);
        QCOMPARE(c.requests(), 0);
        QCOMPARE(c.combo()->currentText(), QStringLiteral("5 sn"));  // still on
        // Another device: the pause was the other one's; reads go on for the new one.
        QVERIFY(c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Kazan Dairesi"),
                                QStringLiteral("12002")));
        QVERIFY(c.takeReceived(enertum("12002")));
        c.send(instantReply(2200));
        QTRY_COMPARE_WITH_TIMEOUT(count(c.peer.received, enertum("12002")), 1, 3 * kIntervalMs);
    }

    // "Hattayok" answering the selection's own request pauses them as well.
    void notOnLineToTheSelectionPauses() {
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        c.answer(2300);
        QTRY_COMPARE_WITH_TIMEOUT(c.shown("V1"), QStringLiteral("230.0"), 2000);
        QVERIFY(c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Depo"),
                                QStringLiteral("12003")));
        QVERIFY(c.takeReceived(enertum("12003")));
        c.send(hattayok("12003"));
        QTRY_COMPARE_WITH_TIMEOUT(c.row()->reads().state(), PeriodicRead::State::Paused, 2000);
        QTest::qWait(4 * kIntervalMs);
        QCOMPARE(count(c.peer.received, "enertum"), 0);
    }

    // A lost connection stops the reads and says so; the next login does not start them.
    void lostConnectionStops() {
        Periodic c;
        QVERIFY(c.start());
        c.ana.session().setRetryDelays({100});
        QVERIFY(c.turnOn());
        c.peer.client->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(c.combo()->currentText(), QStringLiteral("Kapalı"), 3000);
        QCOMPARE(c.row()->LblSonOkuma->text(), QStringLiteral("Bağlantı koptu: otomatik okuma durduruldu."));
        QVERIFY(!c.row()->reads().isOn());
        QVERIFY(!c.row()->Kayit->isEnabled());
        // The automatic login after the loss comes back, and no read follows it.
        QTRY_VERIFY_WITH_TIMEOUT(c.peer.received.contains("kulsifre"), 5000);
        c.peer.received.clear();
        QTest::qWait(4 * kIntervalMs);
        QCOMPARE(count(c.peer.received, "enertum"), 0);
        QCOMPARE(c.combo()->currentText(), QStringLiteral("Kapalı"));
    }

    // The recorded file byte by byte, under a Turkish and an English locale,
    // and read back into the numbers the readings carried.
    void recordedFileBytes_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("row");
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey)
                                 << QStringLiteral(
                                        "230,1;230,2;230,3;12,345;12,345;12,345;1,2345;1,2345;-0,5000;0,0000;0,0000;"
                                        "0,0000;0,0000;0,0000;0,0000;0,0000;0,0000;0,0000;0,950;0,000;0,000;50,01;31");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral(
                                        "230.1;230.2;230.3;12.345;12.345;12.345;1.2345;1.2345;-0.5000;0.0000;0.0000;"
                                        "0.0000;0.0000;0.0000;0.0000;0.0000;0.0000;0.0000;0.950;0.000;0.000;50.01;31");
    }
    void recordedFileBytes() {
        QFETCH(QLocale, locale);
        QFETCH(QString, row);
        QLocale::setDefault(locale);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kayit.csv"));
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        c.row()->setPathAsker([&](const QString& suggested) {
            // The suggestion names the device.
            return suggested.startsWith(QStringLiteral("anlik-degerler-12001-")) ? path : QString();
        });
        QSignalSpy readings(&c.ana.model(), &ClientModel::readingArrived);
        c.row()->Kayit->click();
        QVERIFY(c.row()->Kayit->isChecked());
        QCOMPARE(c.ana.LblMesaj->text(), QStringLiteral("Kayıt başladı: ") + QDir::toNativeSeparators(path));
        c.answer(2301);
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(c.requests(), 1, 2000);
        c.answer(2301);
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 2, 2000);

        const QStringList lines = fileLines(path);
        const QString version = QCoreApplication::applicationVersion();
        QStringList head{QStringLiteral("Başlık;Anlık Değerler Kaydı"), QStringLiteral("Seri No;12001"),
                         QStringLiteral("Cihaz Türü;KRT100"), QStringLiteral("Cihaz Adı;Fabrika Ana Pano")};
        QCOMPARE(lines.mid(0, 4), head);
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Dışa aktarma zamanı;\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                     .match(lines.value(4))
                     .hasMatch(),
                 qPrintable(lines.value(4)));
        int at = 5;
        if (!version.isEmpty()) QCOMPARE(lines.value(at++), QStringLiteral("Program;izleme ") + version);
        QCOMPARE(lines.value(at++),
                 QStringLiteral("Zaman;V1 (V);V2 (V);V3 (V);I1 (A);I2 (A);I3 (A);P1 (kW);P2 (kW);P3 (kW);"
                                "Q1 (kVAr);Q2 (kVAr);Q3 (kVAr);S1 (kVA);S2 (kVA);S3 (kVA);P toplam (kW);"
                                "Q toplam (kVAr);S toplam (kVA);cos φ1;cos φ2;cos φ3;Frekans (Hz);Sıcaklık (°C)"));
        QCOMPARE(lines.size(), at + 2);
        const char separator = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
        for (int r = 0; r < 2; ++r) {
            const QString line = lines.value(at + r);
            const QString time = line.section(QLatin1Char(';'), 0, 0);
            const Reading reading = readings.at(r).at(1).value<Reading>();
            QCOMPARE(time, QString::fromStdString(csvTimeOf(QDateTime::fromMSecsSinceEpoch(reading.arrivalMs))));
            QCOMPARE(line.section(QLatin1Char(';'), 1), row);
            // Read back: the numbers of the reading, to their places.
            const std::vector<std::string> fields = parseCsvLine(line.toStdString());
            QCOMPARE(fields.size(), std::size_t(kReadingSeriesCount + 1));
            for (std::size_t i = 0; i < reading.values.size(); ++i) {
                const std::optional<double> value = parseCsvNumber(fields[i + 1], separator);
                QVERIFY2(value, fields[i + 1].c_str());
                QVERIFY2(qAbs(*value - reading.values[i]) < 1e-9, fields[i + 1].c_str());
            }
        }
    }

    // A second recording to the same file goes on after its rows; a file of
    // another device is refused with the reason.
    void appendsOnlyToAFileOfTheSameDevice() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kayit.csv"));
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        c.row()->setPathAsker([&](const QString&) { return path; });
        c.row()->Kayit->click();
        c.answer(2301);
        QTRY_COMPARE_WITH_TIMEOUT(fileLines(path).size(), headLines() + 1, 2000);
        c.row()->Kayit->click();  // off
        QVERIFY(!c.row()->recording().isRecording());
        QCOMPARE(c.ana.LblMesaj->text(), QStringLiteral("Kayıt durduruldu: ") + QDir::toNativeSeparators(path));
        c.row()->Kayit->click();  // on again, same file
        QVERIFY(c.row()->recording().isRecording());
        QTRY_COMPARE_WITH_TIMEOUT(c.requests(), 1, 2000);
        c.answer(2302);
        QTRY_COMPARE_WITH_TIMEOUT(fileLines(path).size(), headLines() + 2, 2000);
        QCOMPARE(fileLines(path).filter(QStringLiteral("Başlık;")).size(), 1);
        c.row()->Kayit->click();

        // A file that another device's recording wrote.
        QFile other(dir.filePath(QStringLiteral("diger.csv")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(
            "\xEF\xBB\xBF"
            "Başlık;Anlık Değerler Kaydı\r\nSeri No;99999\r\n");
        other.close();
        c.row()->setPathAsker([&](const QString&) { return other.fileName(); });
        test::ModalQuestion box(QMessageBox::Ok);
        c.row()->Kayit->click();
        QTRY_VERIFY_WITH_TIMEOUT(box.asked, 2000);
        const QString why = QDir::toNativeSeparators(other.fileName()) +
                            QStringLiteral(" yazılamadı: dosyanın başlığı bu kayda uymuyor.");
        QCOMPARE(box.text, why);
        QCOMPARE(c.ana.LblMesaj->text(), why);
        QVERIFY(!c.row()->Kayit->isChecked());
        QVERIFY(!c.row()->recording().isRecording());
    }

    // A file that cannot be written: the status line and a message box say
    // so, the recording stops, the reads and the values go on.
    void aFileThatCannotBeWritten() {
        QTemporaryDir dir;
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        // A folder that is not there.
        const QString missing = dir.filePath(QStringLiteral("yok/kayit.csv"));
        c.row()->setPathAsker([&](const QString&) { return missing; });
        {
            test::ModalQuestion box(QMessageBox::Ok);
            c.row()->Kayit->click();
            QTRY_VERIFY_WITH_TIMEOUT(box.asked, 2000);
            QCOMPARE(box.text, QDir::toNativeSeparators(missing) + QStringLiteral(" yazılamadı: klasör yok."));
            QVERIFY(!c.row()->Kayit->isChecked());
        }
        // A disk that fills up once the recording runs: the file may not grow.
        const QString path = dir.filePath(QStringLiteral("kayit.csv"));
        c.row()->setPathAsker([&](const QString&) { return path; });
        c.row()->Kayit->click();
        QVERIFY(c.row()->recording().isRecording());
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &before); });
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const auto restoreSignal = qScopeGuard([&] { std::signal(SIGXFSZ, oldHandler); });
        rlimit full = before;
        full.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() + 10);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &full) == 0);
        test::ModalQuestion box(QMessageBox::Ok);
        c.answer(2345);
        QTRY_VERIFY_WITH_TIMEOUT(box.asked, 3000);
        QVERIFY2(box.text.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ")),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith(QStringLiteral(". Kayıt durduruldu.")));
        QCOMPARE(c.ana.LblMesaj->text(), box.text);
        QVERIFY(!c.row()->recording().isRecording());
        QVERIFY(!c.row()->Kayit->isChecked());
        // Nothing else is lost: the values show, the reads go on.
        QCOMPARE(c.shown("V1"), QStringLiteral("234.5"));
        QCOMPARE(c.combo()->currentText(), QStringLiteral("5 sn"));
        QTRY_COMPARE_WITH_TIMEOUT(c.requests(), 1, 2000);
    }

    // Another device's selection stops the recording (the file names one
    // device) and says so; the reads stay on for the new device.
    void anotherDeviceStopsTheRecording() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kayit.csv"));
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        c.row()->setPathAsker([&](const QString&) { return path; });
        c.row()->Kayit->click();
        QVERIFY(c.row()->recording().isRecording());
        c.answer(2301);
        QTRY_COMPARE_WITH_TIMEOUT(fileLines(path).size(), headLines() + 1, 2000);
        QVERIFY(c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Kazan Dairesi"),
                                QStringLiteral("12002")));
        QVERIFY(!c.row()->recording().isRecording());
        QVERIFY(!c.row()->Kayit->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(c.ana.LblMesaj->text(),
                                  QStringLiteral("Başka cihaz seçildi: kayıt durduruldu (") +
                                      QDir::toNativeSeparators(path) + QStringLiteral(")."),
                                  1000);
        QVERIFY(c.takeReceived(enertum("12002")));
        c.send(instantReply(2200));
        QTRY_COMPARE_WITH_TIMEOUT(c.shown("V1"), QStringLiteral("220.0"), 2000);
        QCOMPARE(fileLines(path).size(), headLines() + 1);  // nothing of the other device in the file
        QCOMPARE(c.combo()->currentText(), QStringLiteral("5 sn"));
        QTRY_COMPARE_WITH_TIMEOUT(count(c.peer.received, enertum("12002")), 1, 3 * kIntervalMs);
    }

    // Turning the reads off stops the recording; the save dialog asks where.
    void turningOffStopsTheRecording() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("diyalog.csv"));
        Periodic c;
        QVERIFY(c.start());
        QVERIFY(c.turnOn());
        // The operator types the name into the save dialog.
        QTimer answer;
        answer.setInterval(20);
        QString title;
        connect(&answer, &QTimer::timeout, &answer, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            answer.stop();
            title = dialog->windowTitle();
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        answer.start();
        c.row()->Kayit->click();
        QCOMPARE(title, QStringLiteral("Anlık Değerler Kaydı"));
        QVERIFY(c.row()->recording().isRecording());
        QCOMPARE(c.row()->recording().path(), path);
        c.combo()->setCurrentIndex(0);
        QVERIFY(!c.row()->recording().isRecording());
        QVERIFY(!c.row()->Kayit->isChecked());
        QVERIFY(!c.row()->Kayit->isEnabled());
        QCOMPARE(c.ana.LblMesaj->text(), QStringLiteral("Otomatik okuma kapandı: kayıt durduruldu (") +
                                             QDir::toNativeSeparators(path) + QStringLiteral(")."));
        QVERIFY(QFile::exists(path));
    }
};

QTEST_MAIN(PeriodicReadsTest)
#include "periodic_reads.moc"
