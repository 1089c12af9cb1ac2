// A lost server connection in the real main window, over loopback: the caption
// and the lamp say so, a request finds no connection and changes nothing, the
// session logs in again by itself and the device list comes afresh, and
// "Bağlantıyı Kes" stops it.
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "app/ui/ActivityLamp.h"
#include "gui/loopback_client.h"
#include "server/core/SharedState.h"
#include "server/ui/ServerSession.h"
#include "toolkit/ui/LedDisplay.h"

using namespace izleme;

namespace {

const QColor kWhite(Qt::white);
const QColor kRed(255, 0, 0);

struct Client : test::LoopbackClient {
    ServerSession& session() { return ana.session(); }
    bool loseConnection() {
        peer.client->disconnectFromHost();
        return QTest::qWaitFor([&] { return !ana.state().loggedIn; }, 5000);
    }
};

}  // namespace

class ShellConnectionLostTest : public QObject {
    Q_OBJECT

private slots:
    void lostConnectionIsShownAndRequestsSayIt() {
        Client c;
        c.session().setRetryDelays({60000});
        QVERIFY(c.logIn());
        QVERIFY(c.listAndSelect(QStringLiteral("Şubeler"), QStringLiteral("ZDN100"), QStringLiteral("Şube Sayacı"),
                                QStringLiteral("14001")));
        QVERIFY(c.waitReceived(test::message("sycreaktfener", {"14001", "", ""})));
        auto* index = c.child<LedDisplay>("Rzsycakttop");
        index->setText(QStringLiteral("12345678"));
        c.ana.LblGiden->setText(QStringLiteral("önceki istek"));
        QCOMPARE(c.ana.windowTitle(), QStringLiteral("<<<<<<<demo Bağlı.>>>>>>>>>"));

        QVERIFY(c.loseConnection());
        QVERIFY(!c.ana.windowTitle().contains(QStringLiteral("Bağlı")));
        QCOMPARE(c.ana.Shape1->brushColor(), kRed);
        c.ana.Timer3Timer();  // the one-second reset keeps the loss shown
        QCOMPARE(c.ana.Shape1->brushColor(), kRed);
        QVERIFY(c.session().isReconnecting());
        QVERIFY(c.ana.LblMesaj->text().endsWith(QStringLiteral(" 5 sn sonra yeniden bağlanılacak.")));

        // "Sayaç Oku" finds no connection: nothing goes out, nothing is reset.
        const QString status = c.ana.LblMesaj->text();
        c.peer.received.clear();
        c.child<QPushButton>("VrShadowButton11")->click();
        QCOMPARE(c.ana.LblGiden->text(), QStringLiteral("Sunucuya bağlı değil: istek gönderilmedi."));
        QCOMPARE(index->text(), QStringLiteral("12345678"));
        QCOMPARE(c.ana.LblMesaj->text(), status);
        QTest::qWait(100);
        QVERIFY(c.peer.received.isEmpty());

        // The operator stops the automatic login.
        QAction* stop = c.ana.findChild<QAction*>(QStringLiteral("BaglantiyiKes1"));
        QVERIFY(stop != nullptr);
        QCOMPARE(stop->text(), QStringLiteral("Bağlantıyı Kes"));
        stop->trigger();
        QVERIFY(!c.session().isReconnecting());
        QCOMPARE(c.ana.LblMesaj->text(), QStringLiteral("Bağlantı kesildi: yeniden bağlanılmayacak."));
    }

    void theSessionLogsInAgainByItself() {
        Client c;
        c.session().setRetryDelays({50});
        QVERIFY(c.logIn());
        QVERIFY(c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Ana Pano"),
                                QStringLiteral("12001")));
        QVERIFY(c.loseConnection());
        QPointer<QTcpSocket> old = c.peer.client;
        c.peer.received.clear();

        // The peer accepts the new connection: the same login goes out.
        QTRY_VERIFY_WITH_TIMEOUT(c.peer.client != old && c.peer.received.contains("kulsifre"), 5000);
        QCOMPARE(c.peer.received, QByteArray("kulsifre\x01" "demo\x01" "demo\x02\xF4\xF4\xF4"));
        QTRY_VERIFY(c.ana.state().loggedIn);
        QCOMPARE(c.ana.windowTitle(), QStringLiteral("<<<<<<<demo Bağlı.>>>>>>>>>"));
        c.ana.Timer3Timer();
        QCOMPARE(c.ana.Shape1->brushColor(), kWhite);
        // The device list is emptied and comes again from the server.
        QVERIFY(c.entry(QStringLiteral("Ana Pano No: 12001")) == nullptr);
        c.send(test::cihazlar(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Yeni Pano"),
                              QStringLiteral("12002")));
        QTRY_VERIFY(c.entry(QStringLiteral("Yeni Pano No: 12002")) != nullptr);

        // A live connection closed by the operator stays closed.
        c.ana.findChild<QAction*>(QStringLiteral("BaglantiyiKes1"))->trigger();
        QTRY_VERIFY(!c.ana.state().loggedIn);
        QVERIFY(!c.session().isReconnecting());
        QVERIFY(!c.ana.windowTitle().contains(QStringLiteral("Bağlı")));
        old = c.peer.client;
        QTest::qWait(200);
        QCOMPARE(c.peer.client, old);
    }
};

QTEST_MAIN(ShellConnectionLostTest)
#include "shell_connection_lost.moc"
