// "Dışa Aktar..." and "Resmi Kaydet..." on the pages of the whole client:
// the values a loopback peer sent, written through the function the button
// calls (the file dialog aside) under a Turkish and an English locale,
// checked byte by byte and read back into the same numbers; a file that
// cannot be written, a cancelled dialog, and nothing to export.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <complex>
#include <numbers>

#include "app/ui/PageControl.h"
#include "app/ui/ShellPages.h"
#include "control/ui/HarmonicsPage.h"
#include "energy/ui/EnergyRangePanel.h"
#include "energy/ui/MeterReadingPage.h"
#include "gui/loopback_client.h"
#include "registers/ui/ClientModel.h"
#include "registers/ui/InstantValuesPage.h"
#include "support/ModalQuestion.h"
#include "toolkit/core/Csv.h"
#include "toolkit/ui/ExportRow.h"

using namespace izleme;
using test::cihazlar;
using test::message;

namespace {

// The UTF-8 byte-order mark that starts each exported file; linesOf skips exactly this many bytes
// before splitting.
const QByteArray kBom("\xEF\xBB\xBF");
// initTestCase sets this as the application version, so every heading's Program line ends with it.
const QByteArray kVersion("8.2.1-test");
// Installed as the register table's clock before any value arrives, so the instant-values Zaman
// column is this moment through isoLocal, whenever the test runs.
constexpr std::int64_t kArrivalMs = 1'765'620'317'000;  // the register table's clock in these tests

// A moment as the files write it: local time with its UTC offset.
QByteArray isoLocal(const QDateTime& moment) {
    // offsetFromUtc is in seconds east of UTC. For example, 10800 gives 180 minutes, written
    // "+03:00", and -16200 gives 270 minutes, written "-04:30". A zero offset is written "+00:00",
    // never "Z", which matches the pattern exportThrough requires.
    const int offset = moment.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + (offset < 0 ? '-' : '+') +
           QByteArray::number(minutes / 60).rightJustified(2, '0') + ':' +
           QByteArray::number(minutes % 60).rightJustified(2, '0');
}

// The seven label;value lines, each ending in CRLF, that open every export in this order. The
// operator is demo throughout, and exportTime is taken from the written file because its exact
// second cannot be known before the call.
QByteArray heading(const QByteArray& title, const QByteArray& serial, const QByteArray& kind, const QByteArray& name,
                   const QByteArray& exportTime) {
    return "Başlık;" + title + "\r\nSeri No;" + serial + "\r\nCihaz Türü;" + kind + "\r\nCihaz Adı;" + name +
           "\r\nOperatör;demo\r\nDışa aktarma zamanı;" + exportTime + "\r\nProgram;izleme " + kVersion + "\r\n";
}

// A missing or unreadable file reads as empty bytes, so a comparison against expected content
// fails instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names of the plain files in a folder. Used to show that an export wrote exactly the file asked
// for, or nothing at all.
QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot); }

// The lines of a file after its byte-order mark, without their CRLF.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    // Splits on LF only. The final line's CRLF leaves one empty piece at the end, which is dropped
    // next.
    QList<QByteArray> lines = bytes.mid(kBom.size()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Chops one byte only when it is a CR, so a line ended by a bare LF keeps all its bytes.
    for (QByteArray& l : lines) l.chop(l.endsWith('\r') ? 1 : 0);
    return lines;
}

// Uses the toolkit's own CSV parser, which undoes quoting. The meter check relies on this: the
// quoted readout line comes back as the single field NOT;"1".
std::vector<std::string> fieldsOf(const QByteArray& line) { return parseCsvLine(line.toStdString()); }

// A field that parseCsvNumber rejects becomes NaN. No QCOMPARE against a number accepts NaN, so a
// gap read where a value is expected fails.
double numberOf(const std::string& field, char separator) {
    const auto v = parseCsvNumber(field, separator);
    return v ? *v : std::nan("");
}

// 64 voltage and 64 current samples as the relay sends them, as byte values.
QList<int> waveformBytes() {
    // Voltage is a fundamental of 100 plus 20 at order 5; current is 60 plus 9 at order 7, both
    // shifted by 0.5 rad. Each sample fits a signed byte (at most 120) and is stored as its
    // unsigned value, so -20 becomes 236.
    QList<int> bytes;
    for (int quantity = 0; quantity < 2; ++quantity) {
        for (int i = 0; i < 64; ++i) {
            const double th = 2 * std::numbers::pi * i / 64;
            const double x = quantity == 0 ? 100 * std::sin(th) + 20 * std::sin(5 * th)
                                           : 60 * std::sin(th - 0.5) + 9 * std::sin(7 * (th - 0.5));
            const int n = static_cast<int>(std::lround(x));
            bytes << (n < 0 ? n + 256 : n);
        }
    }
    // Two more bytes follow the 128 samples. amplitude reads only the 64 bytes it is given a start
    // for, so it never reads these two.
    return bytes << 17 << 42;
}

// Peak amplitude of order k of the 64 samples from `from`, worked out here.
double amplitude(const QList<int>& bytes, int from, int k) {
    // A discrete Fourier transform at bin k, divided by N/2 = 32, which gives the peak amplitude
    // of a real sine. The voltage comes to about 100 at k=1 and about 20 at k=5, and the others
    // are near zero apart from rounding. Bytes above 127 are mapped back to negatives, undoing
    // waveformBytes.
    std::complex<double> sum;
    for (int i = 0; i < 64; ++i) {
        const int b = bytes.at(from + i);
        sum += double(b > 127 ? b - 256 : b) * std::polar(1.0, -2 * std::numbers::pi * i * k / 64);
    }
    return std::abs(sum) / 32;
}

// Each instance works in its own temporary folder, so relative writes land there and filesIn sees
// only this test's files. The previous directory is restored on destruction.
struct Client : test::LoopbackClient {
    QTemporaryDir dir;
    // Captured by its initializer, which runs before the constructor body changes the current
    // directory.
    QString previous = QDir::currentPath();

    Client() { QDir::setCurrent(dir.path()); }
    ~Client() { QDir::setCurrent(previous); }

    // Logs in, sends device lists for relay 12 and meter 14001, and waits up to 5 s for the
    // meter's group bar entry to appear. Returns false on any step that fails.
    bool logInWithDevices() {
        if (!logIn()) return false;
        // Pinned before any register reply arrives, because the arrival stamp is read from this
        // clock.
        ana.model().table().setClock([] { return kArrivalMs; });
        send(cihazlar(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Ana Pano"),
                      QStringLiteral("12")) +
             cihazlar(QStringLiteral("Şubeler"), QStringLiteral("ZDN100"), QStringLiteral("Şube Sayacı"),
                      QStringLiteral("14001")));
        return QTest::qWaitFor([&] { return entry(QStringLiteral("Şube Sayacı No: 14001")) != nullptr; }, 5000);
    }
    // Clicks the device's entry and waits up to 5 s for the first request its selection sends.
    // received is cleared before and after, so later takeReceived checks see only traffic that
    // follows the selection, even when the wait timed out.
    bool select(const QString& caption, const QByteArray& firstRequest) {
        peer.received.clear();
        GroupBarEntry* e = entry(caption);
        if (e == nullptr) return false;
        e->click();
        const bool ok = QTest::qWaitFor([&] { return peer.received.startsWith(firstRequest); }, 5000);
        peer.received.clear();
        return ok;
    }
    bool selectRelay() {
        // The literal is split so that the escape \x01 ends before the following digits; "\x0112"
        // would be read as one hex escape.
        return select(QStringLiteral("Ana Pano No: 12"),
                      "enertum\x01"
                      "12\x01");
    }
    bool selectMeter() {
        // Split for the same reason: the 1 of 14001 is a hex digit and would join the \x01 escape.
        return select(QStringLiteral("Şube Sayacı No: 14001"),
                      "sycreaktfener\x01"
                      "14001\x01");
    }

    // Looks up the ExportRow named "exportRow" plus suffix anywhere under the main window; gives
    // null when there is none.
    ExportRow* row(const char* suffix) const {
        return ana.findChild<ExportRow*>(QStringLiteral("exportRow") + QLatin1String(suffix));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// One export through the button's own function: the file's bytes, and its
// export time checked to lie between the moments around the call.
struct Exported {
    // The file's raw bytes, empty when no file was created.
    QByteArray bytes;
    // The text after the export-time label. When it fails the checks below, a marker phrase is put
    // in front of it, so a heading built from it cannot match and the byte comparison fails.
    QByteArray exportTime;
    // What exportTo returned; callers treat an empty string as success.
    QString failure;
};

Exported exportThrough(ExportRow* row, const QString& path) {
    Exported e;
    // The file writes whole seconds. A time near the end of a second is truncated to before the
    // call, so one second of margin is allowed on each side.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    e.failure = row->exportTo(path);
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1000);
    e.bytes = readAll(path);
    // Every line is scanned. If there is no such line, exportTime stays empty and the byte
    // comparison decides.
    for (const QByteArray& line : linesOf(e.bytes)) {
        if (!line.startsWith("Dışa aktarma zamanı;")) continue;
        e.exportTime = line.mid(QByteArray("Dışa aktarma zamanı;").size());
        const QDateTime t = QDateTime::fromString(QString::fromLatin1(e.exportTime), Qt::ISODate);
        // Requires an explicit numeric offset and whole seconds, even though Qt::ISODate would
        // also parse a Z or fractional seconds.
        static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)"));
        if (!iso.match(QString::fromLatin1(e.exportTime)).hasMatch() || !(t >= before && t <= after))
            e.exportTime = "not an ISO 8601 time of the export: " + e.exportTime;
    }
    return e;
}

}  // namespace

// Each private slot runs as a test function, and each slot ending in _data supplies its rows. The
// non-slot helpers check a shared Client after a successful export.
class PageExportsTest : public QObject {
    Q_OBJECT

    // A file that cannot be written: the status line and a message box say
    // so, nothing is created, and the file written before stays as it was.
    void checkUnwritable(Client& c, ExportRow* row, const QString& written) {
        // Snapshots the good export's bytes and the folder listing, so every failed attempt can be
        // shown to have changed neither.
        const QByteArray before = readAll(written);
        const QStringList files = filesIn(c.dir.path());
        // A folder that went away, and a path that is a folder.
        for (const QString& bad : {c.dir.filePath(QStringLiteral("gone/values.csv")), c.dir.path()}) {
            // Preset text, so that its replacement proves this attempt wrote the status line.
            c.ana.LblMesaj->setText(QStringLiteral("önceki"));
            // answer records whether a modal question was asked and its text; both are compared
            // below.
            test::ModalQuestion answer(QMessageBox::Ok);
            const QString why = row->exportTo(bad);
            // The message starts with the native path and " yazılamadı: ". Only the missing-folder
            // case has its reason checked; the folder-as-path reason is left open.
            QVERIFY2(why.startsWith(QDir::toNativeSeparators(bad) + QStringLiteral(" yazılamadı: ")), qPrintable(why));
            if (bad.endsWith(QStringLiteral(".csv"))) QVERIFY(why.endsWith(QStringLiteral(": klasör yok.")));
            QVERIFY(answer.asked);
            QCOMPARE(answer.text, why);
            QCOMPARE(c.ana.LblMesaj->text(), why);
            QCOMPARE(filesIn(c.dir.path()), files);
            QCOMPARE(readAll(written), before);
            // A failed write changes nothing the row exports, so the row stays exportable.
            QVERIFY(row->exportable());
        }
        // The picture alike.
        test::ModalQuestion answer(QMessageBox::Ok);
        const QString why = row->savePictureTo(c.dir.filePath(QStringLiteral("gone/page.png")));
        QVERIFY(why.endsWith(QStringLiteral(" yazılamadı: klasör yok.")));
        QVERIFY(answer.asked);
        QCOMPARE(c.ana.LblMesaj->text(), why);
    }

    // "Resmi Kaydet...": a PNG of the page the row is on, as large as the page.
    void checkPicture(Client& c, ExportRow* row, const char* name) {
        const QString path = c.path(name);
        // An empty return means success.
        QCOMPARE(row->savePictureTo(path), QString());
        QImage picture(path);
        QVERIFY(!picture.isNull());
        // Walks up to the enclosing widget whose name starts with suiTabSheet. The image must
        // equal that page's size times the device pixel ratio, so a grab of only the row, or of
        // the whole window, fails.
        QWidget* sheet = row->parentWidget();
        while (sheet != nullptr && !sheet->objectName().startsWith(QStringLiteral("suiTabSheet")))
            sheet = sheet->parentWidget();
        QVERIFY(sheet != nullptr);
        QCOMPARE(picture.size(), sheet->size() * sheet->devicePixelRatio());
        QCOMPARE(c.ana.LblMesaj->text(), QDir::toNativeSeparators(path) + QStringLiteral(" kaydedildi."));
    }

    void useLocale() {
        // Must run before the Client is built, so the client logging in afterwards reads the new
        // default; instantValues confirms its decimalSeparator matches.
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
    }

    // Two rows whose one-character separator column is compared byte for byte against the files.
    void locales() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Turkish") << QStringLiteral("tr_TR") << QStringLiteral(",");
        QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral(".");
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion)); }
    // Resets after every test function, so tests without locale rows, such as the cancelled-dialog
    // one, never inherit the last row's locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void instantValues_data() { locales(); }
    void instantValues() {
        useLocale();
        QFETCH(QString, separator);
        // The separator as a single byte, to build expected file bytes.
        const char sep = separator.at(0).toLatin1();
        Client c;
        QVERIFY(c.logInWithDevices());
        QCOMPARE(c.ana.state().decimalSeparator, sep);
        auto* page = c.ana.findChild<InstantValuesPage*>(QStringLiteral("Panel7Values"));
        ExportRow* row = c.row("Ani");
        QVERIFY(page && row);
        // The row wraps the page's named buttons rather than adding its own.
        QCOMPARE(row->exportButton, c.child<QPushButton>("btnDisaAktarAni"));
        QCOMPARE(row->pictureButton, c.child<QPushButton>("btnResimKaydet"
                                                          "Ani"));
        QCOMPARE(row->exportButton->text(), QStringLiteral("Dışa Aktar..."));
        QCOMPARE(row->pictureButton->text(), QStringLiteral("Resmi Kaydet..."));

        // Nothing arrived yet: nothing to export.
        QVERIFY(c.selectRelay());
        page->showRow(1);
        QVERIFY(!row->exportable());
        QVERIFY(!row->exportButton->isEnabled());
        QCOMPARE(row->exportButton->toolTip(), QStringLiteral("Dışa aktarılacak değer yok: henüz değer gelmedi"));
        QVERIFY(row->pictureButton->isEnabled());

        // V1 230.4 V, V2 231.0 V, V3 a zero that arrived, I1 12.345 A; nothing from register 8 on.
        c.send(test::registerReply({0, 0, 9, 0, 0, 0, 9, 6, 0, 0, 0, 0, 0, 0, 48, 57}));
        // hasArrived tells an arrived zero apart from a register that never came, which is what
        // the V3 column depends on.
        QTRY_VERIFY(c.ana.model().table().hasArrived(1, 7));
        page->showRow(1);
        QVERIFY(row->exportable());
        QVERIFY(row->exportButton->isEnabled());         // page 0 is in front
        QCOMPARE(filesIn(c.dir.path()), QStringList());  // nothing written unless asked

        const QString path = c.path("ani.csv");
        const Exported e = exportThrough(row, path);
        QCOMPARE(e.failure, QString());
        // A one-byte decimal separator, so one expected text serves both locales: "230,4" under
        // tr_TR, "230.4" under en_US.
        const QByteArray d(1, sep);
        // The header has 24 columns. The data line holds Zaman plus four values, and then exactly
        // 19 semicolons for the 19 empty columns, with no trailing separator.
        const QByteArray expected =
            kBom + heading("Analizör-Ani Değerler", "12", "KRT100", "Ana Pano", e.exportTime) +
            "Zaman;V1 (V);V2 (V);V3 (V);I1 (A);I2 (A);I3 (A);P1 (kW);P2 (kW);P3 (kW);Q1 (kVAr);Q2 (kVAr);Q3 (kVAr);"
            "S1 (kVA);S2 (kVA);S3 (kVA);P toplam (kW);Q toplam (kVAr);S toplam (kVA);cos φ1;cos φ2;cos φ3;"
            "Frekans (Hz);Sıcaklık (°C)\r\n" +
            isoLocal(QDateTime::fromMSecsSinceEpoch(kArrivalMs)) + ";230" + d + "4;231" + d + "0;0" + d + "0;12" + d +
            "345" + QByteArray(19, ';') + "\r\n";
        QCOMPARE(e.bytes, expected);
        QCOMPARE(c.ana.LblMesaj->text(), QDir::toNativeSeparators(path) + QStringLiteral(" kaydedildi."));

        // The numbers read back; what did not arrive is a gap, never a zero.
        const std::vector<std::string> values = fieldsOf(linesOf(e.bytes).last());
        QCOMPARE(values.size(), std::size_t{24});
        QCOMPARE(numberOf(values[1], sep), 230.4);
        QCOMPARE(numberOf(values[2], sep), 231.0);
        QCOMPARE(numberOf(values[3], sep), 0.0);
        QCOMPARE(numberOf(values[4], sep), 12.345);
        // Columns 5 to 23 must not parse as numbers, because registers that did not arrive are
        // written empty.
        for (std::size_t i = 5; i < values.size(); ++i) QVERIFY(!parseCsvNumber(values[i], sep).has_value());

        checkPicture(c, row, "ani.png");
        checkUnwritable(c, row, path);

        // Another relay selected: its values have not arrived.
        QVERIFY(c.selectRelay());
        page->showRow(1);
        QVERIFY(!row->exportable());
    }

    void aCancelledDialogWritesNothing() {
        Client c;
        QVERIFY(c.logInWithDevices());
        ExportRow* row = c.row("Ani");
        QVERIFY(row);
        // With no values the button starts disabled, and a click on a disabled button does
        // nothing; enabling it lets the click reach the dialog.
        row->exportButton->setEnabled(true);
        c.ana.LblMesaj->setText(QStringLiteral("önceki"));
        bool shown = false;
        for (QPushButton* button : {row->exportButton, row->pictureButton}) {
            // Queued before the click. The file dialog runs its own event loop, during which this
            // fires, waits for the modal widget, records whether it is a QFileDialog, and closes
            // it, which counts as a cancel.
            QTimer::singleShot(0, [&] {
                (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
                QWidget* dialog = QApplication::activeModalWidget();
                shown = qobject_cast<QFileDialog*>(dialog) != nullptr;
                if (dialog != nullptr) dialog->close();
            });
            button->click();
            QVERIFY(shown);
        }
        // Both dialogs were cancelled: no file exists and the status line still holds the preset
        // text.
        QCOMPARE(filesIn(c.dir.path()), QStringList());
        QCOMPARE(c.ana.LblMesaj->text(), QStringLiteral("önceki"));
    }

    void harmonics_data() { locales(); }
    void harmonics() {
        useLocale();
        QFETCH(QString, separator);
        const char sep = separator.at(0).toLatin1();
        Client c;
        QVERIFY(c.logInWithDevices());
        QVERIFY(c.selectRelay());
        // The selection's request of the instantaneous values is answered first.
        c.send(test::registerReply({0, 0, 9, 0}));
        QTRY_VERIFY(c.ana.model().table().hasArrived(1, 1));
        // Page 3 holds the harmonics, as in the row table of theRowsFitTheirPages.
        c.ana.pageControl()->selectPage(3);
        auto* page = c.ana.findChild<HarmonicsPage*>(QStringLiteral("HarmonicsPage"));
        ExportRow* row = c.row("Harmonik");
        QVERIFY(page && row);
        QCOMPARE(row->exportButton, c.child<QPushButton>("btnDisaAktarHarmonik"));
        QVERIFY(!row->exportable());

        // Phase 1 only: phases 2 and 3 have no rows.
        const QList<int> bytes = waveformBytes();
        page->VrShadowButton5->click();
        // The button's request must be exactly harmonikbir for serial 12 before the samples are
        // sent as its reply.
        QVERIFY(c.takeReceived(message("harmonikbir", {"12"})));
        c.send(test::registerReply(bytes));
        // Waits for the voltage value box, filled once the reply is analysed.
        QTRY_VERIFY(!page->EditH22->text().isEmpty());
        QVERIFY(row->exportable());

        const QString path = c.path("harmonik.csv");
        const Exported e = exportThrough(row, path);
        QCOMPARE(e.failure, QString());
        // Three leading columns plus H1 to H31 make the 34 fields checked on read-back.
        QByteArray header = "Faz;Büyüklük;THD (%)";
        for (int k = 1; k <= 31; ++k) header += ";H" + QByteArray::number(k);
        // Each magnitude as the page's value box shows it at that order.
        auto rowOf = [&](const char* quantity, QSpinBox* selector, QLineEdit* box, int from) {
            double harmonics = 0;
            for (int k = 2; k <= 31; ++k) harmonics += std::pow(amplitude(bytes, from, k), 2);
            const double thd = std::sqrt(harmonics) / amplitude(bytes, from, 1) * 100;
            QByteArray line = QByteArray("1;") + quantity + ';' + QByteArray::number(thd, 'f', 2).replace('.', sep);
            for (int k = 1; k <= 31; ++k) {
                selector->setValue(k);
                line += ';' + box->text().toLatin1();
            }
            return line + "\r\n";
        };
        const QByteArray expected = kBom + heading("Harmonikler", "12", "KRT100", "Ana Pano", e.exportTime) + header +
                                    "\r\n" + rowOf("Gerilim", page->SpinEdit2, page->EditH22, 0) +
                                    rowOf("Akım", page->SpinEdit1, page->EditH2, 64);
        QCOMPARE(e.bytes, expected);

        // Read back: the orders computed here, to the value boxes' two decimals.
        const QList<QByteArray> lines = linesOf(e.bytes);
        for (int q = 0; q < 2; ++q) {
            // The last two lines are the voltage row, then the current row.
            const std::vector<std::string> fields = fieldsOf(lines[lines.size() - 2 + q]);
            QCOMPARE(fields.size(), std::size_t{34});
            for (int k = 1; k <= 31; ++k) {
                // Fields 0 to 2 are phase, quantity and THD, so order k sits at field 2+k.
                const double back = numberOf(fields[static_cast<std::size_t>(2 + k)], sep);
                // 0.005 is half of the last shown decimal, plus a little for floating error: a
                // computed 19.996 shown as "20.00" passes.
                QVERIFY2(std::abs(back - amplitude(bytes, q * 64, k)) <= 0.005 + 1e-9, qPrintable(QString::number(k)));
            }
        }

        checkPicture(c, row, "harmonik.png");
        checkUnwritable(c, row, path);

        // Another device: the analyses are forgotten, so is the export.
        QVERIFY(c.selectRelay());
        QVERIFY(!row->exportable());
    }

    void meterReadout_data() { locales(); }
    void meterReadout() {
        useLocale();
        QFETCH(QString, separator);
        const char sep = separator.at(0).toLatin1();
        Client c;
        QVERIFY(c.logInWithDevices());
        QVERIFY(c.selectMeter());
        // Found by type alone, as the first MeterReadingPage under the window.
        auto* page = c.ana.findChild<MeterReadingPage*>();
        ExportRow* row = c.row("Sayac");
        QVERIFY(page && row);
        QCOMPARE(row->exportButton, c.child<QPushButton>("btnDisaAktarSayac"));
        QVERIFY(!row->exportable());

        // 1.8.2 and 1.8.3 are absent and 8.8.0 carries one decimal, so the export must leave gaps
        // and keep digits exactly as sent.
        const QByteArray readout =
            "/ZDN5ZDN100\r\n0.0.0(14001)\r\n1.8.0(012345.678*kWh)\r\n1.8.1(006000.100*kWh)\r\n"
            "5.8.0(000321.000*kvarh)\r\n8.8.0(000123.5*kvarh)\r\nNOT;\"1\"\r\n!\r\n";
        c.send("sayacal\x01#\x01" + readout + test::kEnd);
        QTRY_VERIFY(!page->Memo3->toPlainText().isEmpty());
        QVERIFY(row->exportable());

        const QString path = c.path("sayac.csv");
        const Exported e = exportThrough(row, path);
        QCOMPARE(e.failure, QString());
        const QByteArray d(1, sep);
        // Index values keep their leading zeros and digits, and only the dot becomes the
        // separator. The order is 1.8.0, 5.8.0, 8.8.0, 1.8.1, then two empty tariffs. After a
        // blank line comes the readout verbatim, except that the line holding a semicolon and
        // quotes is quoted, with its quotes doubled.
        const QByteArray expected =
            kBom + heading("Sayaç Okuma", "14001", "ZDN100", "Şube Sayacı", e.exportTime) +
            "Aktif 1.8.0 (kWh);İndüktif 5.8.0 (kVArLh);Kapasitif 8.8.0 (kVArCh);T1 1.8.1 (kWh);T2 1.8.2 (kWh);"
            "T3 1.8.3 (kWh)\r\n"
            "012345" +
            d + "678;000321" + d + "000;000123" + d + "5;006000" + d +
            "100;;\r\n"
            "\r\nOkunan Veriler\r\n/ZDN5ZDN100\r\n0.0.0(14001)\r\n1.8.0(012345.678*kWh)\r\n1.8.1(006000.100*kWh)\r\n"
            "5.8.0(000321.000*kvarh)\r\n8.8.0(000123.5*kvarh)\r\n\"NOT;\"\"1\"\"\"\r\n!\r\n";
        QCOMPARE(e.bytes, expected);
        const std::vector<std::string> indexes = fieldsOf(linesOf(e.bytes)[8]);
        const std::vector<double> sent{12345.678, 321.0, 123.5, 6000.1};
        for (std::size_t i = 0; i < sent.size(); ++i) QCOMPARE(numberOf(indexes[i], sep), sent[i]);
        QCOMPARE(fieldsOf(linesOf(e.bytes)[17]), std::vector<std::string>{"NOT;\"1\""});

        checkPicture(c, row, "sayac.png");
        checkUnwritable(c, row, path);

        // A new reading starts the readout over: nothing to export until it comes.
        page->VrShadowButton11->click();
        QVERIFY(!row->exportable());
    }

    void rangePanels_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("meter");
        // Four rows: each panel under each locale.
        for (bool meter : {false, true}) {
            const char* panel = meter ? "meter" : "consumption";
            QTest::addRow("%s, Turkish", panel) << QStringLiteral("tr_TR") << QStringLiteral(",") << meter;
            QTest::addRow("%s, English", panel) << QStringLiteral("en_US") << QStringLiteral(".") << meter;
        }
    }
    void rangePanels() {
        useLocale();
        QFETCH(QString, separator);
        QFETCH(bool, meter);
        const char sep = separator.at(0).toLatin1();
        Client c;
        QVERIFY(c.logInWithDevices());
        QVERIFY(meter ? c.selectMeter() : c.selectRelay());
        auto* panel = c.ana.findChild<EnergyRangePanel*>(meter ? QStringLiteral("meterRangePanel")
                                                               : QStringLiteral("consumptionRangePanel"));
        ExportRow* row = c.row(meter ? "SayacOran" : "TuketimOran");
        QVERIFY(panel && row);
        QCOMPARE(row->exportButton, c.child<QPushButton>(meter ? "btnDisaAktarSayacOran" : "btnDisaAktarTuketimOran"));
        QCOMPARE(row->pictureButton,
                 c.child<QPushButton>(meter ? "btnResimKaydetSayacOran" : "btnResimKaydetTuketimOran"));
        QVERIFY(!row->exportable());

        // before and after bracket the message, so the Okuma Zamanı field can be checked to lie
        // within them.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
        if (meter) {
            // Dates in the message are dd.MM.yyyy and are written as yyyy-MM-dd.
            c.send(message("tedassycal", {"14001", "04.03.2024", "11.03.2024", "1000", "2000", "0", "160", "0", "50"}));
        } else {
            c.send(message("reaktifenerji",
                           {"12", "01.11.2026", "01.12.2026", "1000000", "1100000", "50000", "66000", "1000", "2000"}));
        }
        QTRY_VERIFY(!panel->ratios[0]->text().isEmpty());
        const QDateTime after = QDateTime::currentDateTime().addMSecs(1000);
        QVERIFY(row->exportable());

        const QString path = c.path("oran.csv");
        const Exported e = exportThrough(row, path);
        QCOMPARE(e.failure, QString());
        const QList<QByteArray> lines = linesOf(e.bytes);
        // Seven heading lines, the column names and a single data row.
        QCOMPARE(lines.size(), 9);
        const QByteArray arrival = QByteArray::fromStdString(fieldsOf(lines[8]).at(1));
        const QDateTime arrived = QDateTime::fromString(QString::fromLatin1(arrival), Qt::ISODate);
        // The arrival time must fall inside the window and be written exactly as isoLocal writes
        // that moment.
        QVERIFY2(arrived >= before && arrived <= after && arrival == isoLocal(arrived), arrival.constData());

        const QByteArray d(1, sep);
        const QByteArray header =
            "Seri No;Okuma Zamanı;İlk Tarih;Son Tarih;Aktif İlk (kWh);Aktif Son (kWh);İndüktif İlk (kVArLh);"
            "İndüktif Son (kVArLh);Kapasitif İlk (kVArCh);Kapasitif Son (kVArCh);İndüktif Oran (%);İndüktif Durum;"
            "Kapasitif Oran (%);Kapasitif Durum\r\n";
        // The expected ratios agree with the reactive increase over the active increase. For the
        // meter, 160 of 1000 gives 16,00 and 50 of 1000 gives 5,00; for consumption, 16000 of
        // 100000 gives 16,00 and 1000 of 100000 gives 1,00. Relay counters are shown in thousands
        // with three decimals, so 1000000 becomes 1000,000.
        const QByteArray expected =
            meter
                ? kBom + heading("Sayaç Okuma - Reaktif Enerji Oranı", "14001", "ZDN100", "Şube Sayacı", e.exportTime) +
                      header + "14001;" + arrival + ";2024-03-04;2024-03-11;1000;2000;0;160;0;50;16" + d +
                      "00;KRİTİK;5" + d + "00;NORMAL\r\n"
                : kBom +
                      heading("Analizör-Tüketim Değerleri - Reaktif Enerji Oranı", "12", "KRT100", "Ana Pano",
                              e.exportTime) +
                      header + "12;" + arrival + ";2026-11-01;2026-12-01;1000" + d + "000;1100" + d + "000;50" + d +
                      "000;66" + d + "000;1" + d + "000;2" + d + "000;16" + d + "00;KRİTİK;1" + d + "00;NORMAL\r\n";
        QCOMPARE(e.bytes, expected);

        // The numbers read back as the panel shows them.
        const std::vector<std::string> fields = fieldsOf(lines[8]);
        const double divisor = meter ? 1 : 1000;
        const std::vector<double> counters = meter ? std::vector<double>{1000, 2000, 0, 160, 0, 50}
                                                   : std::vector<double>{1000000, 1100000, 50000, 66000, 1000, 2000};
        // Fields 4 to 9 are the six counters, read back as sent divided by the panel's divisor.
        for (std::size_t i = 0; i < 6; ++i) QCOMPARE(numberOf(fields[4 + i], sep), counters[i] / divisor);
        // Both sides are turned to dot decimals, so numbers are compared rather than text.
        QCOMPARE(QString::fromUtf8(fields[10]).replace(QLatin1Char(sep), QLatin1Char('.')).toDouble(),
                 panel->ratios[0]->text().replace(QLatin1Char(sep), QLatin1Char('.')).toDouble());
        // The status words must match the panel's labels: field 11 against the first label and
        // field 13 against the second.
        QCOMPARE(QString::fromStdString(fields[11]), panel->classes[0]->text());
        QCOMPARE(QString::fromStdString(fields[13]), panel->classes[1]->text());

        checkPicture(c, row, "oran.png");
        checkUnwritable(c, row, path);

        // The same kind of device selected again: the panel empties, nothing to export.
        QVERIFY(meter ? c.selectMeter() : c.selectRelay());
        QVERIFY(!row->exportable());
    }

    // The rows on their pages at a laptop screen's size and at the window's
    // start size, as pictures (in the temporary folder) to look at: every
    // button shows its whole caption, whole, inside the page's view once the
    // page is scrolled to it.
    void theRowsFitTheirPages_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x700") << QSize(1024, 700);
    }
    void theRowsFitTheirPages() {
        QFETCH(QSize, size);
        Client c;
        QVERIFY(c.logInWithDevices());
        // The rows are checked at both window sizes of the data rows.
        c.ana.resize(size);
        const struct {
            const char* suffix;
            int page;
        } rows[] = {{"Ani", 0}, {"TuketimOran", 1}, {"Harmonik", 3}, {"Sayac", 6}, {"SayacOran", 6}};
        for (const auto& r : rows) {
            // Made visible because no device is selected here, and the page must be shown to be
            // laid out.
            c.ana.pageControl()->setTabVisible(r.page, true);
            c.ana.pageControl()->selectPage(r.page);
            // Lets the layout settle before the sizes are measured.
            QApplication::processEvents();
            ExportRow* row = c.row(r.suffix);
            QVERIFY(row);
            // A page taller than the window scrolls: the row is there once scrolled to.
            c.ana.pageControl()->scrollAreaOf(r.page)->ensureWidgetVisible(row, 0, 0);
            QApplication::processEvents();
            for (QPushButton* b : {row->exportButton, row->pictureButton}) {
                c.ana.pageControl()->scrollAreaOf(r.page)->ensureWidgetVisible(b, 0, 0);
                QApplication::processEvents();
                QVERIFY2(b->isVisible(), r.suffix);
                b->ensurePolished();
                // The caption's width plus a 4-pixel margin must fit in the button's contents, so
                // no text is elided.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->contentsRect().width() - 4, r.suffix);
                // Equality means the scroll viewport and neighbouring widgets clip no part of the
                // button.
                QVERIFY2(b->visibleRegion().boundingRect() == b->rect(), r.suffix);
            }
            QVERIFY(!row->exportButton->geometry().intersects(row->pictureButton->geometry()));
            // Saved to the system temporary folder rather than the Client's folder, so the
            // pictures remain after the test to be looked at.
            c.ana.grab().save(QDir::temp().filePath(QStringLiteral("izleme-export-%1-%2x%3.png")
                                                        .arg(QLatin1String(r.suffix))
                                                        .arg(size.width())
                                                        .arg(size.height())));
        }
    }
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because a
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(PageExportsTest)
#include "page_exports.moc"
