// The receive path over a real loopback connection: the log line per read,
// the lamp, reassembly of messages cut over reads, and the replies handled by
// the client itself.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <string>
#include <vector>

#include "gui/login_fake_shell.h"
#include "server/core/Keywords.h"
#include "server/ui/ServerSession.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/TFrmGiris.h"
#include "support/LoopbackPeer.h"
#include "toolkit/core/SilentAbort.h"

using izleme::TFrmGiris;
using izleme::test::FakeShell;
using izleme::test::LoopbackPeer;

namespace {

// A logged-in client with its server end, ready to receive.
struct Session {
    // Fills the login boxes for the peer's port. It records each dispatched DeviceEntryReply as
    // "group|model|name|serial", so tests can see exactly which entries were parsed and in what
    // order.
    Session() : login(shell) {
        login.Edit1->setText("demo");
        login.Servername->setText("127.0.0.1");
        login.edtport->setText(peer.portText());
        shell.router().on<izleme::DeviceEntryReply>([this](const izleme::DeviceEntryReply& r) {
            devices.push_back(std::string(r.group) + "|" + std::string(r.model) + "|" + std::string(r.name) + "|" +
                              std::string(r.serial));
        });
    }

    // Returns true once the shell is logged in and the peer's bytes end in 0xF4, meaning the whole
    // login arrived. Returns false if qWaitFor times out.
    bool logIn() {
        login.suiButton1Click();
        return QTest::qWaitFor([this] { return shell.shared.loggedIn && peer.received.endsWith('\xF4'); });
    }

    // flush hands the bytes to the socket right away instead of waiting for the event loop, so
    // each send reaches the client as its own read.
    void send(const QByteArray& bytes) {
        peer.client->write(bytes);
        peer.client->flush();
    }

    // Members are built in declaration order, and login is built with shell, so shell must stay
    // declared first.
    FakeShell shell;
    TFrmGiris login;
    LoopbackPeer peer;
    std::vector<std::string> devices;
};

// The three 0xF4 bytes that end every server message.
const QByteArray kEnd("\xF4\xF4\xF4");

}  // namespace

class LoginReceiveTest : public QObject {
    Q_OBJECT

private slots:
    // A pong sets the status to "Pong", sets the login progress to 100 with "Bağlantı Kuruldu",
    // writes one log line, flickers the lamp once and leaves it green.
    void pongLogsFlickersAndUpdatesTheLogin() {
        Session s;
        QVERIFY(s.logIn());
        s.send("pong\x01" + kEnd);
        QTRY_COMPARE(s.shell.statusLine, QStringLiteral("Pong"));
        QCOMPARE(s.login.progress(), qint16(100));
        QCOMPARE(s.login.statusText(), QStringLiteral("Bağlantı Kuruldu"));
        QCOMPARE(s.shell.log.size(), 1);
        // Time, a colon and three spaces, then the text as it came, control bytes as their symbols.
        const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:   pong␁ôôô$"));
        QVERIFY2(line.match(s.shell.log.first()).hasMatch(), qPrintable(s.shell.log.first()));
        QCOMPARE(s.shell.flickers, 1);
        QVERIFY(s.shell.lampIsGreen);
    }

    // "yenimesaj" sets the new-message link through the router handler the FakeShell registers.
    // "Hattayok" shows the serial from its second field and leaves the link unset.
    void smallRepliesOfTheClient_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("link");
        QTest::newRow("yenimesaj") << QByteArray("yenimesaj\x01" + kEnd) << QStringLiteral("Yeni Mesajınız Var...")
                                   << true;
        QTest::newRow("Hattayok") << QByteArray(
                                         "Hattayok\x01"
                                         "1234\x01x" +
                                         kEnd)
                                  << QStringLiteral(
                                         "1234 Seri Nolu cihaz hatta değil. Lütfen 4 dakika sonra tekrar deneyin...")
                                  << false;
    }
    void smallRepliesOfTheClient() {
        QFETCH(QByteArray, wire);
        QFETCH(QString, status);
        QFETCH(bool, link);
        Session s;
        QVERIFY(s.logIn());
        s.send(wire);
        QTRY_COMPARE(s.shell.statusLine, status);
        QCOMPARE(s.shell.newMessageLink, link);
    }

    // With pendingKind "anideger" and activeSerial 12001, an "enerjial" reply goes to the
    // InstantValues subscribers. Its text is everything after the "xx" marker, terminator
    // included.
    void enerjialShowsTheSerialThenCallsThePage() {
        Session s;
        s.shell.shared.pendingKind = "anideger";
        s.shell.shared.activeSerial = 12001;
        QString statusWhenCalled;
        std::string text;
        s.shell.router().subscribeData(izleme::RequestKind::InstantValues, [&](const izleme::DataReply& reply) {
            QCOMPARE(QString::fromStdString(reply.route.kind), QStringLiteral("anideger"));
            // Reading the status inside the handler proves the serial text was shown before the
            // dispatch, not after it.
            statusWhenCalled = s.shell.statusLine;
            text = reply.text;
        });
        QVERIFY(s.logIn());
        s.send(
            "enerjial\x01xx"
            "1$2$3" +
            kEnd);
        QTRY_VERIFY(!text.empty());
        QCOMPARE(statusWhenCalled, QStringLiteral("12001 Seri Nolu Cihazın ölçüm değerleri alınıyor. "));
        QCOMPARE(QByteArray::fromStdString(text), QByteArray("1$2$3" + kEnd));
    }

    // The first read stops inside a field, so nothing is dispatched. The second read completes
    // that message and carries a whole second one, and both are dispatched in order.
    void messageCutOverTwoReadsIsHandledOnceWhole() {
        Session s;
        QVERIFY(s.logIn());
        s.send("cihazlar\x01Merkez\x01KRT100\x01Pa");
        QTRY_COMPARE(s.shell.log.size(), 1);
        QTest::qWait(30);
        QVERIFY(s.devices.empty());
        s.send(
            "no 1\x01"
            "12001\x01x" +
            kEnd +
            "cihazlar\x01Merkez\x01ZDN100\x01Sayac\x01"
            "777\x01x" +
            kEnd);
        // The same wait sees the entries once their ends have come.
        QTRY_COMPARE(s.shell.log.size(), 2);
        QTest::qWait(30);
        QCOMPARE(s.devices.size(), std::size_t(2));
        // "Pa" from the first read joins "no 1" from the second to make the name "Pano 1".
        QCOMPARE(s.devices[0], std::string("Merkez|KRT100|Pano 1|12001"));
        QCOMPARE(s.devices[1], std::string("Merkez|ZDN100|Sayac|777"));
        QCOMPARE(s.shell.log.size(), 2);  // one line per read
        QVERIFY(s.shell.log[1].contains(QStringLiteral("no 1")));
    }

    // Bytes with no terminator are kept. After flushDelayMs with no further data, they are handled
    // as one whole message anyway.
    void textWithoutTerminatorIsHandledAfterAQuietTime() {
        Session s;
        QVERIFY(s.logIn());
        s.shell.statusLine.clear();
        QElapsedTimer sinceSend;
        sinceSend.start();
        s.send(
            "Hattayok\x01"
            "55\x01x");
        QTRY_COMPARE(s.shell.log.size(), 1);
        QCOMPARE(s.shell.statusLine, QString());  // kept, waiting for the rest
        QTRY_VERIFY_WITH_TIMEOUT(!s.shell.statusLine.isEmpty(), 10000);
        // The 50 ms margin allows for timer slack in the quiet-time check.
        QVERIFY(sinceSend.elapsed() >= izleme::ServerSession::flushDelayMs - 50);
        QVERIFY(s.shell.statusLine.startsWith(QStringLiteral("55 Seri Nolu cihaz hatta değil.")));
        QVERIFY(s.shell.lampIsGreen);
    }

    // A TCP segment that comes late (the server or the GPRS link paused
    // mid-message) still makes one whole message with what came before it.
    void messagePausedMidwayIsHandledWhole_data() {
        // "inside a field" cuts after byte 24: 9 + 7 + 7 bytes of fields, then the "P" of "Pano
        // 1". "inside the terminator" holds back the last two 0xF4 bytes.
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("rest");
        const QByteArray whole(
            "cihazlar\x01Merkez\x01KRT100\x01Pano 1\x01"
            "12001\x01x" +
            kEnd);
        QTest::newRow("inside a field") << whole.left(24) << whole.mid(24);
        QTest::newRow("inside the terminator") << whole.left(whole.size() - 2) << whole.right(2);
    }
    void messagePausedMidwayIsHandledWhole() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, rest);
        Session s;
        QVERIFY(s.logIn());
        s.send(first);
        QTRY_COMPARE(s.shell.log.size(), 1);
        // After a 1.5 s pause the first part is still only kept. The rest then completes it into
        // exactly one entry, with no second dispatch in the following wait.
        QTest::qWait(1500);
        QVERIFY(s.devices.empty());
        s.send(rest);
        QTRY_COMPARE(s.shell.log.size(), 2);
        QTest::qWait(100);
        QCOMPARE(s.devices.size(), std::size_t(1));
        QCOMPARE(s.devices[0], std::string("Merkez|KRT100|Pano 1|12001"));
        QTest::qWait(100);
        QCOMPARE(s.devices.size(), std::size_t(1));

        // The same wait sees the entry when it does come once more.
        s.send(first + rest);
        QTRY_COMPARE(s.shell.log.size(), 3);
        QTest::qWait(100);
        QCOMPARE(s.devices.size(), std::size_t(2));
    }

    // Bytes kept with no terminator are still dispatched by the time the server close has cleared
    // loggedIn.
    void keptBytesAreHandledWhenTheServerCloses() {
        Session s;
        QVERIFY(s.logIn());
        s.send(
            "cihazlar\x01G\x01KLM200\x01R\x01"
            "9\x01x");
        QTRY_COMPARE(s.shell.log.size(), 1);
        s.peer.client->disconnectFromHost();
        QTRY_VERIFY(!s.shell.shared.loggedIn);
        QCOMPARE(s.devices.size(), std::size_t(1));
    }

    // A handler that throws SilentAbort ends the dispatch of that read: the second entry is never
    // handled and the lamp is not set green. The next read is dispatched normally.
    void failingHandlerDropsTheRestAndLeavesTheLamp() {
        Session s;
        int calls = 0;
        s.shell.router().on<izleme::DeviceEntryReply>([&](const izleme::DeviceEntryReply&) {
            ++calls;
            throw izleme::SilentAbort("bad entry");
        });
        QVERIFY(s.logIn());
        s.send(
            "cihazlar\x01G\x01KRT100\x01"
            "A\x01"
            "1\x01x" +
            kEnd +
            "cihazlar\x01G\x01KRT100\x01"
            "B\x01"
            "2\x01x" +
            kEnd);
        QTRY_COMPARE(s.shell.log.size(), 1);
        QTest::qWait(20);
        QCOMPARE(calls, 1);
        QVERIFY(!s.shell.lampIsGreen);
        // The next read is dispatched as usual, and the same wait sees it.
        s.send("pong\x01" + kEnd);
        QTRY_COMPARE(s.shell.log.size(), 2);
        QTest::qWait(20);
        QVERIFY(s.shell.lampIsGreen);
        QCOMPARE(s.shell.statusLine, QStringLiteral("Pong"));
    }
};

QTEST_MAIN(LoginReceiveTest)
#include "login_receive.moc"
