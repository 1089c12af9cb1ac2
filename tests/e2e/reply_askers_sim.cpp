// Askers against the real merkez-sim over 127.0.0.1: while the operator
// works on the active device, two askers ask the date-range counters of two
// other devices (a relay and a meter) with their own dates. Each reply reaches
// its asker with its own serial and dates; the pages do not change for them.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <optional>
#include <string>

#include "app/ui/PageControl.h"
#include "gui/shell_fixture.h"
#include "server/ui/ReplyAsker.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "support/SimClient.h"
#include "support/SimProcess.h"

using namespace izleme;

namespace {

// One asker's outcome: the date-range reply it got, as its texts, or what else came.
struct Asked {
    QObject owner;
    std::optional<std::array<std::string, 4>> range;  // serial, first date, last date, A2
    int others = 0;

    ReplyAsker asker() {
        ReplyAsker a;
        a.owner = &owner;
        a.onDateRange = [this](const DateRangeReply& r) {
            range = std::array<std::string, 4>{std::string(r.serial), std::string(r.firstDate), std::string(r.lastDate),
                                               std::string(r.a2)};
        };
        a.onData = [this](const DataReply&) { ++others; };
        a.onNotOnLine = [this](const NotOnLineReply&) { ++others; };
        a.onTimeout = [this](const AwaitedRequest&) { ++others; };
        return a;
    }
};

}  // namespace

class ReplyAskersSimTest : public QObject {
    Q_OBJECT

private slots:
    void askersOfOtherDevicesWhileTheOperatorWorks() {
        test::SimProcess sim(test::steadyDemo);
        QVERIFY(sim.port() != 0);
        test::SimClient s;
        QVERIFY(s.logIn(sim.port()));
        QVERIFY(s.waitForEntry(QStringLiteral("Şube Sayacı No: 14001")));

        // The operator selects the factory's relay: its data request goes out.
        QVERIFY(s.select(QStringLiteral("Fabrika Ana Pano No: 12001")));
        Requests& requests = s.ana.requests();
        Asked relay, meter;
        QVERIFY(requests.data(RequestKind::RelayDateRange,
                              AskedDevice{QStringLiteral("12002"), {"27.02.2024", "01.03.2024"}}, relay.asker()));
        QVERIFY(requests.data(RequestKind::MeterDateRange,
                              AskedDevice{QStringLiteral("14001"), {"28.02.2024", "02.03.2024"}}, meter.asker()));

        // The operator's own reply shows as ever; then the operator asks the
        // relay's counters between dates of their own on the consumption page.
        QTRY_COMPARE_WITH_TIMEOUT(s.ana.pages().Label2->text(), QStringLiteral("12001 Nolu Cihaz Verileri"), 10000);
        s.ana.pageControl()->selectPage(1);
        s.ana.pages().DateTimePicker1->setDate(QDate(2024, 2, 26));
        s.ana.pages().DateTimePicker2->setDate(QDate(2024, 3, 3));
        s.ana.findChild<QPushButton*>(QStringLiteral("VrShadowButton9"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.text("Edit222"), QStringLiteral("26.02.2024"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(relay.range && meter.range, 10000);
        QCOMPARE(relay.range->at(0), std::string("12002"));
        QCOMPARE(relay.range->at(1), std::string("27.02.2024"));
        QCOMPARE(relay.range->at(2), std::string("01.03.2024"));
        QCOMPARE(meter.range->at(0), std::string("14001"));
        QCOMPARE(meter.range->at(1), std::string("28.02.2024"));
        QCOMPARE(meter.range->at(2), std::string("02.03.2024"));
        QCOMPARE(relay.others + meter.others, 0);
        // The two devices' counters are their own.
        QVERIFY(relay.range->at(3) != meter.range->at(3));

        // The pages did not change for them: heading, status line, the
        // relay's date boxes (the operator's own dates) and the meter's.
        QTest::qWait(200);
        QCOMPARE(s.ana.pages().Label2->text(), QStringLiteral("12001 Nolu Cihaz Verileri"));
        QCOMPARE(
            s.ana.LblMesaj->text(),
            QStringLiteral("12001 Cihazının 26.02.2024 ve 03.03.2024 tarihleri arası Enerji bilgileri alınıyor. "));
        QCOMPARE(s.text("Edit222"), QStringLiteral("26.02.2024"));
        QCOMPARE(s.text("Edit333"), QStringLiteral("03.03.2024"));
        QCOMPARE(s.text("Edit2"), QString());
        QVERIFY(s.text("Edit3") != QStringLiteral("02.03.2024"));
        QVERIFY(requests.pending().empty());
        QCOMPARE(s.ana.state().activeSerial, 12001);
    }
};

QTEST_MAIN(ReplyAskersSimTest)
#include "reply_askers_sim.moc"
