// The client's model: the registers a stored reply names, the row reset, the
// active serial text that `Edit111` shows and that every request carries,
// and the over-current relay page reading what the model stored.
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <optional>

#include "app/ui/PageControl.h"
#include "control/ui/RelayPage.h"
#include "gui/loopback_client.h"
#include "registers/ui/ClientModel.h"
#include "server/ui/Requests.h"
#include "toolkit/core/SilentAbort.h"
#include "toolkit/ui/LedDisplay.h"

using namespace izleme;

namespace {

QByteArray enerjial(const QByteArray& registerText) { return "enerjial\x01\x01\x01" + registerText + test::kEnd; }

struct LoggedIn : test::LoopbackClient {
    ClientModel& model() { return ana.model(); }
};

}  // namespace

class ClientModelTest : public QObject {
    Q_OBJECT
private slots:
    void storedRepliesNameTheirRegisters_data();
    void storedRepliesNameTheirRegisters();
    void rowResetClearsArrivalsWithoutNamingStores();
    void instantValuesRepliesAnnounceTheirReading();
    void typingIntoTheSerialBoxSetsTheModel();
    void requestsCarryTheModelsSerial();
    void relayPageReadsWhatTheModelStored();
};

void ClientModelTest::storedRepliesNameTheirRegisters_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("aborts");
    // Emitted registersChanged: row, first, count; no emission when count is 0.
    QTest::addColumn<QList<int>>("changed");
    QTest::newRow("registers 0..2") << 1 << 0 << QByteArray("1$3$6$0$1$0$2$0$3$") << false << QList<int>{1, 0, 3};
    QTest::newRow("from 70 in row 1") << 1 << 70 << QByteArray("1$3$4$0$1$0$2$") << false << QList<int>{1, 70, 2};
    QTest::newRow("row 9") << 9 << 192 << QByteArray("1$3$2$0$1$") << false << QList<int>{9, 192, 1};
    QTest::newRow("end of the row") << 1 << 255 << QByteArray("1$3$4$0$1$0$2$") << false << QList<int>{1, 255, 1};
    QTest::newRow("no registers") << 1 << 0 << QByteArray("1$3$0$") << false << QList<int>{};
    QTest::newRow("malformed head") << 1 << 0 << QByteArray("1$3$x$0$1$") << true << QList<int>{};
    QTest::newRow("malformed after one") << 1 << 4 << QByteArray("1$3$4$0$1$0$?$") << true << QList<int>{1, 4, 1};
    QTest::newRow("no valid row") << 0 << 0 << QByteArray("1$3$2$0$1$") << false << QList<int>{};
}

void ClientModelTest::storedRepliesNameTheirRegisters() {
    QFETCH(int, row);
    QFETCH(int, cursor);
    QFETCH(QByteArray, text);
    QFETCH(bool, aborts);
    QFETCH(QList<int>, changed);
    ClientModel model;
    model.table().setClock([] { return std::int64_t{500}; });
    model.table().setDeviceRow(row);
    model.table().setCursor(cursor);
    QSignalSpy spy(&model, &ClientModel::registersChanged);
    bool aborted = false;
    try {
        model.storeRegisterReply(text.toStdString());
    } catch (const SilentAbort&) {
        aborted = true;
    }
    QCOMPARE(aborted, aborts);
    if (changed.isEmpty()) {
        QCOMPARE(spy.count(), 0);
        for (int r = 0; r < kRegisterCount; ++r) QVERIFY(!model.table().hasArrived(1, r));
        return;
    }
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();
    QCOMPARE((QList<int>{args[0].toInt(), args[1].toInt(), args[2].toInt()}), changed);
    // Exactly the registers named arrived, at the clock's time.
    for (int r = 0; r < kRegisterCount; ++r) {
        const bool named = r >= changed[1] && r < changed[1] + changed[2];
        QCOMPARE(model.table().hasArrived(changed[0], r), named);
        if (named) QCOMPARE(model.table().arrivedAt(changed[0], r), std::optional<std::int64_t>(500));
    }
}

void ClientModelTest::rowResetClearsArrivalsWithoutNamingStores() {
    ClientModel model;
    model.storeRegisterReply("1$3$4$0$1$0$2$");
    QVERIFY(model.table().hasArrived(1, 1));
    QSignalSpy changed(&model, &ClientModel::registersChanged);
    QSignalSpy reset(&model, &ClientModel::rowReset);
    model.resetRow(1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reset.takeFirst().at(0).toInt(), 1);
    QVERIFY(!model.table().hasArrived(1, 0));
    QVERIFY(!model.table().hasArrived(1, 1));
    QCOMPARE(model.table().value(1, 1), kNoValue);
    model.resetRow(0);  // no such row: nothing happens
    QCOMPARE(reset.count(), 0);
}

void ClientModelTest::instantValuesRepliesAnnounceTheirReading() {
    ClientModel model;
    model.setActiveSerialText(QStringLiteral("13001"));
    model.table().setClock([] { return std::int64_t{1'700'000'000'000}; });
    QSignalSpy spy(&model, &ClientModel::readingArrived);
    // Another reply kind stores the same registers but brings no reading.
    model.storeRegisterReply("1$3$4$0$0$0$2304$");
    QCOMPARE(spy.count(), 0);
    // V1 230.4 V, then a field that ends the reply: the value before it still counts.
    model.table().setCursor(0);
    bool aborted = false;
    try {
        model.storeRegisterReply("1$3$8$0$0$0$2304$0$?$", true);
    } catch (const SilentAbort&) {
        aborted = true;
    }
    QVERIFY(aborted);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("13001"));
    const auto reading = spy.at(0).at(1).value<Reading>();
    QCOMPARE(reading.arrivalMs, std::int64_t{1'700'000'000'000});
    QCOMPARE(reading.values[0], 230.4);
    QVERIFY(std::isnan(reading.values[1]));
    // A reply that stored no value of any series announces nothing.
    model.table().setCursor(70);
    model.storeRegisterReply("1$3$2$0$7$", true);
    QCOMPARE(spy.count(), 1);
}

void ClientModelTest::typingIntoTheSerialBoxSetsTheModel() {
    ShellFixture shell;
    QVERIFY(shell.startWithoutLogin());
    TFrmAna& ana = shell.ana();
    QLineEdit* edit111 = ana.pages().Edit111;
    ana.pageControl()->selectPage(1);
    QSignalSpy spy(&ana.model(), &ClientModel::activeSerialTextChanged);
    edit111->setFocus();
    QTest::keyClicks(edit111, QStringLiteral("4711"));
    QCOMPARE(ana.model().activeSerialText(), QStringLiteral("4711"));
    QCOMPARE(spy.count(), 4);
    QCOMPARE(ana.AktifCihaz1->text(), QStringLiteral("Aktif Cihaz: 4711"));
    QTest::keyClick(edit111, Qt::Key_Backspace);
    QCOMPARE(ana.model().activeSerialText(), QStringLiteral("471"));
    // The model set from elsewhere (a device selection) shows in the box.
    ana.model().setActiveSerialText(QStringLiteral("12001"));
    QCOMPARE(edit111->text(), QStringLiteral("12001"));
    QCOMPARE(ana.AktifCihaz1->text(), QStringLiteral("Aktif Cihaz: 12001"));
}

void ClientModelTest::requestsCarryTheModelsSerial() {
    LoggedIn c;
    QVERIFY(c.logIn());
    c.ana.pageControl()->selectPage(1);
    QLineEdit* edit111 = c.ana.pages().Edit111;
    edit111->setFocus();
    QTest::keyClicks(edit111, QStringLiteral("90210"));
    QVERIFY(c.ana.requests().data(RequestKind::InstantValues));
    QVERIFY(c.takeReceived(test::message("enertum", {"90210"})));
    // Set by the model alone, the next request carries the new serial.
    c.model().setActiveSerialText(QStringLiteral("31337"));
    QVERIFY(c.ana.requests().data(RequestKind::InstantValues));
    QVERIFY(c.takeReceived(test::message("enertum", {"31337"})));
}

// The relay page shows the date, time and currents of the reply to the relay's
// selection from what the model stored, before or after it in building order.
void ClientModelTest::relayPageReadsWhatTheModelStored() {
    LoggedIn c;
    QVERIFY(c.logIn());
    QVERIFY(c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KLM200"), QStringLiteral("Röle"),
                            QStringLiteral("13001")));
    QVERIFY(c.takeReceived(test::message("enertum", {"13001"})));
    auto* saat = c.ana.findChild<LedDisplay*>(QStringLiteral("Saat"));
    QVERIFY(saat);
    QSignalSpy changed(&c.model(), &ClientModel::registersChanged);
    // Registers 0 and 1 carry the bytes second, minute, hour, day.
    c.send(enerjial("1$3$4$5$6$7$8$"));
    QVERIFY(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));
    QCOMPARE(saat->text(), QStringLiteral("07:06:05"));
    // A malformed reply after it stores nothing new and leaves the page as it was.
    c.send(enerjial("1$3$x$"));
    QTest::qWait(200);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(saat->text(), QStringLiteral("07:06:05"));
}

QTEST_MAIN(ClientModelTest)
#include "client_model.moc"
