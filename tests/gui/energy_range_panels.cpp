// The date-range panels of the consumption and meter pages through the real
// windows: the requests a loopback peer reads, the replies it sends, the
// meter page's resets and the alarm window raised by a ratio in "CEZA".
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "app/ui/Startup.h"
#include "energy/ui/EnergyRangePanel.h"
#include "gui/loopback_client.h"
#include "server/core/SharedState.h"
#include "server/ui/TFrmGiris.h"
#include "server/ui/Tfrmuyari.h"
#include "toolkit/core/Cp1254.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/ScrollingLabel.h"

using namespace izleme;

namespace {

using test::kEnd;

// A message whose fields are texts, each in code page 1254.
QByteArray message(const QByteArray& keyword, const QStringList& fields) {
    QList<QByteArray> wired;
    for (const auto& f : fields) wired << test::wireText(f);
    return test::message(keyword, wired);
}

struct Panels : test::LoopbackClient {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();

    Panels() { QDir::setCurrent(dir.path()); }
    ~Panels() { QDir::setCurrent(previousDir); }

    QColor colour(const char* name) const {
        QLabel* l = child<QLabel>(name);
        l->ensurePolished();
        return l->palette().color(l->foregroundRole());
    }
    // The demo relay and meter in the device list, and the meter selected:
    // its page is the one shown (the others are disabled).
    bool selectMeter() {
        send(message("cihazlar", {"Fabrika", "KRT100", "Fabrika Ana Pano", "12001"}) +
             message("cihazlar", {"Şubeler", "ZDN100", "Şube Sayacı", "14001"}));
        GroupBar* bar = ana.RzGroupBar1;
        if (!QTest::qWaitFor([&] { return bar->groupCount() == 2; }, 5000)) return false;
        bar->group(1)->entry(0)->click();
        const bool asked = QTest::qWaitFor([&] { return peer.received.startsWith("sycreaktfener"); }, 5000);
        peer.received.clear();
        return asked && ana.pageControl()->activePage() == 6;
    }
    EnergyRangePanel* panel(const char* name) const { return child<EnergyRangePanel>(name); }
    Tfrmuyari& alarm() { return *shell.forms.frmuyari; }
    FakeSoundPlayer& horn() { return *shell.fake.sound; }
};

// What one date-range panel's widgets and messages are named, on the
// consumption page and on the meter page.
struct PanelNames {
    const char* reply;       // the reply with the readings at both dates
    const char* request;     // the request of a range
    const char* button;      // the button that asks for the range
    const char* ratios[2];   // inductive and capacitive ratio
    const char* classes[2];  // their classes
    const char* lastActive;  // the active counter at the last date
};
const PanelNames consumptionPanel{
    "reaktifenerji", "reaktifener", "VrShadowButton9", {"indoran", "kaporan"}, {"inddurum", "Kapdurum"}, "ak2"};
const PanelNames meterPanel{"tedassycal",
                            "sycreaktfener",
                            "VrShadowButton12",
                            {"RzLEDsycinoran", "RzLEDsyckaporan"},
                            {"lblsycindurum", "lblsyckapdurum"},
                            "RzLEDak2"};
const PanelNames& panelNames(bool meter) { return meter ? meterPanel : consumptionPanel; }

const char* const consumptionDated[] = {"ak1", "ak2", "in1", "in2", "kap1", "kap2"};
const char* const meterDated[] = {"RzLEDak1", "RzLEDak2", "RzLEDin1", "RzLEDin2", "RzLEDkap1", "RzLEDkap2"};

}  // namespace

class EnergyRangePanelsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The consumption page: the request with dd.MM.yyyy dates under an
    // English locale, then replies read under each decimal separator.
    void consumptionRequestAndReplies_data() {
        QTest::addColumn<char>("separator");
        QTest::newRow("comma") << ',';
        QTest::newRow("point") << '.';
    }
    void consumptionRequestAndReplies() {
        QFETCH(char, separator);
        const QString s(QLatin1Char{separator});
        Panels p;
        QVERIFY(p.logIn());
        p.ana.state().decimalSeparator = separator;
        p.ana.pageControl()->selectPage(1);
        p.ana.pages().Edit111->clear();
        p.child<QPushButton>("VrShadowButton9")->click();
        QTest::qWait(50);
        QCOMPARE(p.peer.received, QByteArray());  // no serial, no request

        p.ana.pages().Edit111->setText(QStringLiteral("12001"));
        p.ana.pages().DateTimePicker1->setDate(QDate(2024, 3, 1));
        p.ana.pages().DateTimePicker2->setDate(QDate(2024, 3, 9));
        p.child<QPushButton>("VrShadowButton9")->click();
        QTest::qWait(50);  // the same wait sees the request that goes out
        QCOMPARE(p.peer.received, message("reaktifener", {"12001", "01.03.2024", "09.03.2024"}));

        // Watt-hours, shown in thousands: 15.00 and 9.60 are both "KRİTİK".
        p.send(message("reaktifenerji",
                       {"12001", "01.03.2024", "09.03.2024", "123456", "223456", "0", "15000", "0", "9600"}));
        QTRY_COMPARE(p.text("indoran"), "15" + s + "00");
        const QString dated[] = {"123" + s + "46", "223" + s + "46", s + "00",
                                 "15" + s + "00",  s + "00",         "9" + s + "60"};
        for (int i = 0; i < 6; ++i) QCOMPARE(p.text(consumptionDated[i]), dated[i]);
        QCOMPARE(p.text("kaporan"), "9" + s + "60");
        QCOMPARE(p.text("inddurum"), QStringLiteral("KRİTİK"));
        QCOMPARE(p.text("Kapdurum"), QStringLiteral("KRİTİK"));
        QCOMPARE(p.colour("inddurum"), QColor(255, 255, 0));
        QCOMPARE(p.text("Edit222"), QStringLiteral("01.03.2024"));
        QCOMPARE(p.text("Edit333"), QStringLiteral("09.03.2024"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(p.text("Edit4")).hasMatch());
        QCOMPARE(
            p.ana.LblMesaj->text(),
            QStringLiteral("12001 Cihazının 01.03.2024 ve 09.03.2024 tarihleri arası Enerji bilgileri alınıyor. "));

        // A counter in the other separator's notation fails: the counters
        // before it change, the rest stay, ratios and classes are emptied.
        const QString other = separator == ',' ? QStringLiteral("1.5") : QStringLiteral("1,5");
        p.send(
            message("reaktifenerji", {"12001", "02.03.2024", "10.03.2024", "1000", "2000", other, "40000", "0", "0"}));
        QTRY_COMPARE(p.text("ak1"), "1" + s + "00");
        QCOMPARE(p.text("ak2"), "2" + s + "00");
        QCOMPARE(p.text("in1"), s + "00");  // the earlier reply's
        QCOMPARE(p.text("indoran"), QString());
        QCOMPARE(p.text("kaporan"), QString());
        QCOMPARE(p.text("inddurum"), QString());
        QCOMPARE(p.text("Kapdurum"), QString());
        QVERIFY(!p.alarm().isVisible());
    }

    // The meter page: "tedassycal" fills the page's own boxes, the button
    // clears the panel (and sends only with a serial), and each reset clears
    // what it should.
    void meterPanel() {
        Panels p;
        QVERIFY(p.logIn());
        QVERIFY(p.selectMeter());
        p.ana.state().decimalSeparator = '.';
        const QString consumptionBoxes[] = {p.text("Edit4"), p.text("Edit222"), p.text("Edit333")};
        p.send(message("tedassycal", {"14001", "04.03.2024", "11.03.2024", "1000", "2000", "0", "160", "0", "50"}));
        QTRY_COMPARE(p.text("RzLEDsycinoran"), QStringLiteral("16.00"));
        QCOMPARE(p.text("RzLEDak1"), QStringLiteral("1000.00"));
        QCOMPARE(p.text("RzLEDsyckaporan"), QStringLiteral("5.00"));
        QCOMPARE(p.text("lblsycindurum"), QStringLiteral("KRİTİK"));
        QCOMPARE(p.text("lblsyckapdurum"), QStringLiteral("NORMAL"));
        QCOMPARE(p.colour("lblsyckapdurum"), QColor(0, 255, 0));
        QCOMPARE(p.text("Edit5"), QStringLiteral("14001"));
        QCOMPARE(p.text("Edit2"), QStringLiteral("04.03.2024"));
        QCOMPARE(p.text("Edit3"), QStringLiteral("11.03.2024"));
        QVERIFY(!p.text("Edit6").isEmpty());
        const QString after[] = {p.text("Edit4"), p.text("Edit222"), p.text("Edit333")};
        for (int i = 0; i < 3; ++i) QCOMPARE(after[i], consumptionBoxes[i]);

        // The reading's reset: without the ratios, then with them.
        EnergyRangePanel* panel = p.panel("meterRangePanel");
        panel->clearForReading(false);
        for (const char* name : meterDated) QCOMPARE(p.text(name), QString());
        QCOMPARE(p.text("lblsycindurum"), QString());
        QCOMPARE(p.colour("lblsycindurum"), QColor(255, 255, 0));  // the colour stays
        QCOMPARE(p.text("RzLEDsycinoran"), QStringLiteral("16.00"));
        QCOMPARE(p.text("RzLEDsyckaporan"), QStringLiteral("5.00"));
        panel->clearForReading(true);
        QCOMPARE(p.text("RzLEDsycinoran"), QString());
        QCOMPARE(p.text("RzLEDsyckaporan"), QString());

        // The button without a serial clears and sends nothing; with one it sends.
        p.send(message("tedassycal", {"14001", "04.03.2024", "11.03.2024", "1000", "2000", "0", "160", "0", "50"}));
        QTRY_COMPARE(p.text("RzLEDsycinoran"), QStringLiteral("16.00"));
        p.ana.pages().Edit111->clear();
        p.child<QPushButton>("VrShadowButton12")->click();
        for (const char* name : {"RzLEDak1", "RzLEDkap2", "RzLEDsycinoran", "RzLEDsyckaporan", "lblsyckapdurum"})
            QCOMPARE(p.text(name), QString());
        QTest::qWait(50);
        QCOMPARE(p.peer.received, QByteArray());
        p.ana.pages().Edit111->setText(QStringLiteral("14001"));
        p.ana.pages().dtsycilktarih->setDate(QDate(2024, 2, 26));
        p.ana.pages().dtsycsontarih->setDate(QDate(2024, 3, 4));
        p.child<QPushButton>("VrShadowButton12")->click();
        QTest::qWait(50);  // the same wait sees the request that goes out
        QCOMPARE(p.peer.received, message("sycreaktfener", {"14001", "26.02.2024", "04.03.2024"}));
    }

    // Selecting a meter clears the meter panel, ratios included, with the
    // boxes of the meter's serial, reading time and dates beside them, and
    // asks with two empty dates; selecting a relay leaves it alone.
    void meterSelection() {
        Panels p;
        QVERIFY(p.logIn());
        p.ana.state().decimalSeparator = ',';
        p.send(message("cihazlar", {"Fabrika", "KRT100", "Fabrika Ana Pano", "12001"}) +
               message("cihazlar", {"Şubeler", "ZDN100", "Şube Sayacı", "14001"}));
        GroupBar* bar = p.ana.RzGroupBar1;
        QTRY_COMPARE(bar->groupCount(), 2);
        p.send(message("tedassycal", {"14001", "04.03.2024", "11.03.2024", "1000", "2000", "0", "160", "0", "50"}));
        QTRY_COMPARE(p.text("RzLEDsycinoran"), QStringLiteral("16,00"));

        const QString reading = p.text("Edit6");
        QVERIFY(!reading.isEmpty());

        bar->group(0)->entry(0)->click();  // the relay
        QCOMPARE(p.text("RzLEDsycinoran"), QStringLiteral("16,00"));
        const QString kept[] = {p.text("Edit5"), p.text("Edit6"), p.text("Edit2"), p.text("Edit3")};
        const QString shown[] = {QStringLiteral("14001"), reading, QStringLiteral("04.03.2024"),
                                 QStringLiteral("11.03.2024")};
        for (int i = 0; i < 4; ++i) QCOMPARE(kept[i], shown[i]);
        QTRY_VERIFY(p.peer.received.startsWith("enertum"));
        p.peer.received.clear();
        bar->group(1)->entry(0)->click();  // the meter
        for (const char* name : meterDated) QCOMPARE(p.text(name), QString());
        for (const char* name : {"RzLEDsycinoran", "RzLEDsyckaporan", "lblsycindurum", "lblsyckapdurum"})
            QCOMPARE(p.text(name), QString());
        for (const char* name : {"Edit5", "Edit6", "Edit2", "Edit3"}) QCOMPARE(p.text(name), QString());
        QCOMPARE(p.ana.state().fallbackHost, std::string());
        QCOMPARE(p.ana.AktifCihaz1->text(), QStringLiteral("Aktif Cihaz: 14001"));
        QTRY_COMPARE(p.peer.received, QByteArray("sycreaktfener\x01"
                                                 "14001\x01\x01\x01") +
                                          kEnd);
    }

    // A range that cannot hold readings is refused on the status line before
    // anything goes out, and what the panel shows stays; once the range is
    // right the request goes out and the refusal leaves the status line.
    void refusedRanges_data() {
        QTest::addColumn<bool>("meter");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("refusal");
        const QDate today = QDate::currentDate();
        const QString firstAfterLast = QStringLiteral("İlk tarih son tarihten sonra olamaz.");
        const QString lastAfterToday = QStringLiteral("Son tarih bugünden sonra olamaz.");
        for (const bool meter : {false, true}) {
            const char* panel = meter ? "meter" : "consumption";
            QTest::addRow("%s: first after last", panel)
                << meter << today.addDays(-3) << today.addDays(-4) << firstAfterLast;
            QTest::addRow("%s: last tomorrow", panel)
                << meter << today.addDays(-7) << today.addDays(1) << lastAfterToday;
            QTest::addRow("%s: both wrong", panel) << meter << today.addDays(9) << today.addDays(2) << firstAfterLast;
        }
    }
    void refusedRanges() {
        QFETCH(bool, meter);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, refusal);
        Panels p;
        QVERIFY(p.logIn());
        p.ana.state().decimalSeparator = ',';
        QDateEdit* firstPicker = meter ? p.ana.pages().dtsycilktarih : p.ana.pages().DateTimePicker1;
        QDateEdit* lastPicker = meter ? p.ana.pages().dtsycsontarih : p.ana.pages().DateTimePicker2;
        const PanelNames& names = panelNames(meter);
        const char* ratio = names.ratios[0];
        if (meter) {
            QVERIFY(p.selectMeter());
            p.send(message("tedassycal", {"14001", "04.03.2024", "11.03.2024", "1000", "2000", "0", "160", "0", "50"}));
        } else {
            p.ana.pageControl()->selectPage(1);
            p.ana.pages().Edit111->setText(QStringLiteral("12001"));
            p.send(message("reaktifenerji",
                           {"12001", "04.03.2024", "11.03.2024", "1000000", "2000000", "0", "160000", "0", "50000"}));
        }
        QTRY_COMPARE(p.text(ratio), QStringLiteral("16,00"));
        const QString serial = p.ana.pages().Edit111->text();

        firstPicker->setDate(first);
        lastPicker->setDate(last);
        p.child<QPushButton>(names.button)->click();
        QCOMPARE(p.ana.LblMesaj->text(), refusal);
        QTest::qWait(200);
        QCOMPARE(p.peer.received, QByteArray());  // nothing went out
        QCOMPARE(p.text(ratio), QStringLiteral("16,00"));
        QCOMPARE(p.text(names.classes[0]), QStringLiteral("KRİTİK"));
        QCOMPARE(p.text(names.lastActive), QStringLiteral("2000,00"));

        // The range made right: the request goes out with it, and the same
        // wait sees it.
        const QDate today = QDate::currentDate();
        firstPicker->setDate(today.addDays(-7));
        lastPicker->setDate(today);
        p.child<QPushButton>(names.button)->click();
        QTest::qWait(200);
        QCOMPARE(p.peer.received, message(names.request,
                                          {serial, today.addDays(-7).toString(QStringLiteral("dd.MM.yyyy")),
                                           today.toString(QStringLiteral("dd.MM.yyyy"))}));
        QCOMPARE(p.ana.LblMesaj->text(), QString());
    }

    // A reply whose active counter did not grow between its dates shows its
    // counters but no ratio and no class, on either panel: a range without
    // consumption is not "NORMAL".
    void noActiveEnergyNoRatio_data() {
        QTest::addColumn<bool>("meter");
        QTest::addColumn<QString>("lastActive");
        QTest::addColumn<QString>("lastShown");  // under "##.00", watt-hours in thousands
        QTest::newRow("consumption: equal readings") << false << QStringLiteral("1000") << QStringLiteral("1,00");
        QTest::newRow("consumption: the last reading lower") << false << QStringLiteral("900") << QStringLiteral(",90");
        QTest::newRow("meter: equal readings") << true << QStringLiteral("1000") << QStringLiteral("1000,00");
        QTest::newRow("meter: the last reading lower") << true << QStringLiteral("900") << QStringLiteral("900,00");
    }
    void noActiveEnergyNoRatio() {
        QFETCH(bool, meter);
        QFETCH(QString, lastActive);
        QFETCH(QString, lastShown);
        Panels p;
        QVERIFY(p.logIn());
        p.ana.state().decimalSeparator = ',';
        const PanelNames& names = panelNames(meter);
        const QByteArray keyword = names.reply;
        const auto& ratios = names.ratios;
        const auto& classes = names.classes;
        p.send(message(keyword, {"14001", "04.03.2024", "11.03.2024", "1000", "2000", "0", "160", "0", "50"}));
        QTRY_COMPARE(p.text(ratios[0]), QStringLiteral("16,00"));

        p.send(message(keyword, {"14001", "11.03.2024", "11.03.2024", "1000", lastActive, "0", "0", "0", "0"}));
        QTRY_COMPARE(p.text(names.lastActive), lastShown);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(p.text(ratios[i]), QString());
            QCOMPARE(p.text(classes[i]), QString());
        }
        QVERIFY(!p.alarm().isVisible());
    }

    // A meter selected while logged out first logs in again, and a login
    // without a server name still falls back on the address in `Edit3`;
    // only then does the selection empty the box.
    void reloginFallsBackOnEdit3BeforeTheSelectionEmptiesIt() {
        Panels p;
        QVERIFY(p.shell.showUntilLogin());
        TFrmGiris& login = *p.shell.forms.FrmGiris;
        login.Servername->setText(QStringLiteral("localhost"));
        login.Edit1->setText(QStringLiteral("demo"));
        login.Edit4->setText(QStringLiteral("demo"));
        login.edtport->setText(p.peer.portText());
        login.suiButton1->click();
        QTRY_VERIFY_WITH_TIMEOUT(p.ana.state().loggedIn && p.peer.client, 10000);
        p.ana.Timer1->stop();
        QCOMPARE(p.ana.socket()->peerName(), QStringLiteral("localhost"));
        const QByteArray meterEntry = message("cihazlar", {"Şubeler", "ZDN100", "Şube Sayacı", "14001"});
        p.send(meterEntry);
        QTRY_VERIFY(p.entry(QStringLiteral("Şube Sayacı No: 14001")));
        p.send(message("tedassycal", {"14001", "04.03.2024", "127.0.0.1", "1000", "2000", "0", "160", "0", "50"}));
        QTRY_COMPARE(p.text("Edit3"), QStringLiteral("127.0.0.1"));

        p.peer.client->disconnectFromHost();
        QTRY_VERIFY(!p.ana.state().loggedIn);
        login.Servername->clear();
        p.peer.received.clear();
        p.entry(QStringLiteral("Şube Sayacı No: 14001"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(p.ana.state().loggedIn && p.peer.received.startsWith("kulsifre"), 10000);
        QCOMPARE(p.ana.socket()->peerName(), QStringLiteral("127.0.0.1"));  // the address in Edit3

        // The server lists the meter again: the selection completes on it.
        p.peer.received.clear();
        p.send(meterEntry);
        QTRY_VERIFY(p.peer.received.startsWith("sycreaktfener"));
        for (const char* name : {"Edit5", "Edit6", "Edit2", "Edit3"}) QCOMPARE(p.text(name), QString());
    }

    // A class in "CEZA" on either panel raises the alarm window with the
    // ratio as shown; "ALARM" and "KRİTİK" do not; the horn sounds from the
    // current directory until the window is closed.
    void penaltyAlarm() {
        Panels p;
        QVERIFY(p.logIn());
        p.ana.state().decimalSeparator = ',';
        QFile horn(QDir::current().filePath(QStringLiteral("AirHornL.wav")));
        QVERIFY(horn.open(QIODevice::WriteOnly));
        horn.close();

        // Inductive 19.00 "ALARM", capacitive 11.00 "KRİTİK": no alarm.
        p.send(message("reaktifenerji", {"12001", "d1", "d2", "1000", "2000", "0", "190", "0", "110"}));
        QTRY_COMPARE(p.text("inddurum"), QStringLiteral("ALARM"));
        QCOMPARE(p.colour("inddurum"), QColor(255, 0, 255));
        QVERIFY(!p.alarm().isVisible());
        QVERIFY(p.horn().played.isEmpty());

        // Inductive 19.50 rounds to 20: "CEZA".
        p.send(message("reaktifenerji", {"12002", "d1", "d2", "1000", "2000", "0", "195", "0", "0"}));
        QTRY_VERIFY(p.alarm().isVisible());
        QCOMPARE(p.colour("inddurum"), QColor(255, 0, 0));
        QCOMPARE(p.alarm().label1->text(),
                 QStringLiteral("12002 Seri Nolu cihaz CEZA sınırında: İndüktif oran %19,50"));
        QVERIFY(p.alarm().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(p.horn().played.size(), 1);
        QCOMPARE(QFileInfo(p.horn().played.first()).canonicalFilePath(), QFileInfo(horn).canonicalFilePath());
        QVERIFY(p.alarm().Timer1->isActive());

        // The meter's capacitive ratio in "CEZA" while it is open: the text changes.
        p.send(message("tedassycal", {"14001", "d1", "d2", "1000", "2000", "0", "10", "0", "150"}));
        QTRY_COMPARE(p.alarm().label1->text(),
                     QStringLiteral("14001 Seri Nolu cihaz CEZA sınırında: Kapasitif oran %15,00"));
        QTRY_VERIFY_WITH_TIMEOUT(p.horn().played.size() >= 2, 10000);  // the horn repeats

        p.alarm().Button1->click();
        QVERIFY(!p.alarm().isVisible());
        QVERIFY(!p.alarm().Timer1->isActive());
        QVERIFY(p.horn().stops >= 1);
    }
};

QTEST_MAIN(EnergyRangePanelsTest)
#include "energy_range_panels.moc"
