// The server session over a fake byte link, without sockets or windows: the
// login it sends, a lost connection shown as lost and logged in again by
// itself after growing waits, the operator stopping that, and requests that
// find no connection.
#include <QtTest>

#include "gui/login_fake_shell.h"
#include "server/ui/Requests.h"
#include "support/FakeLink.h"

using izleme::LoginForm;
using izleme::ServerSession;
using izleme::test::FakeLink;
using izleme::test::FakeShell;

namespace {

// Each reply fed to the link in these tests ends with these three bytes; kLogin ends with the same
// three.
const QByteArray kEnd("\xF4\xF4\xF4");
// The exact bytes the session must write once the link is accepted, carrying the form's user and
// password. Every login check compares against them whole, and that includes the automatic logins,
// so any change to the login's layout breaks each of those checks.
const QByteArray kLogin("kulsifre\x01" "demo\x01" "gizli\x02\xF4\xF4\xF4");
// The request line expected when a request is tried without a connection, both before any login
// and after a loss.
const QString kNotConnected = QStringLiteral("Sunucuya bağlı değil: istek gönderilmedi.");

// A session on a fake link whose login form holds the demo account.
struct Client {
    // link is declared before shell, so it is already set when the shell is built from it.
    Client() : link(new FakeLink), shell(link) {
        session().setLoginForm([] {
            LoginForm form;
            form.user = QStringLiteral("demo");
            form.password = QStringLiteral("gizli");
            form.host = QStringLiteral("127.0.0.1");
            // The port is given as text; loginOverTheLink expects the link to be opened on quint16
            // 17816.
            form.portText = QStringLiteral("17816");
            return form;
        });
        // The real waits are 5, 10, 30 and 60 s; the test's are short.
        session().setRetryDelays({20, 20, 20, 20});
    }
    // The session lives inside the shell, and every test reaches it through here.
    ServerSession& session() { return shell.session(); }

    // Logs in and has the server answer once.
    bool logIn() {
        // Fails without touching the link unless the session asked it to open. Accepting the link
        // makes the session write the login. The pong reply then completes it, so loggedIn can be
        // checked on the same line as the taken bytes.
        session().startConnectAndLogin();
        if (link->state != FakeLink::State::Opening) return false;
        link->accept();
        link->feed(QByteArray("pong\x01") + kEnd);
        return link->takeWritten() == kLogin && shell.shared.loggedIn;
    }
    // The status texts that announce an automatic login, in order.
    QStringList retryTexts() const {
        // Filtering on the sentence ending keeps only the wait announcements and leaves out lines
        // such as "Sunucuya yeniden bağlanılıyor...".
        QStringList out;
        for (const QString& s : shell.statusLines)
            if (s.endsWith(QStringLiteral("sonra yeniden bağlanılacak."))) out << s;
        return out;
    }

    FakeLink* link;  // owned by the session
    FakeShell shell;
};

}  // namespace

class SessionLinkTest : public QObject {
    Q_OBJECT

private slots:
    // Nothing may be written before accept, and loginSent fires exactly once when the login goes
    // out.
    void loginOverTheLink() {
        Client c;
        QSignalSpy sent(&c.session(), &ServerSession::loginSent);
        c.session().startConnectAndLogin();
        QCOMPARE(c.link->opens, 1);
        QCOMPARE(c.link->host, QStringLiteral("127.0.0.1"));
        QCOMPARE(c.link->port, quint16(17816));
        QVERIFY(c.session().isConnecting());
        QVERIFY(c.link->writes.isEmpty());
        c.link->accept();
        QCOMPARE(c.link->takeWritten(), kLogin);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(c.shell.caption, QStringLiteral("<<<<<<<demo Bağlı.>>>>>>>>>"));
        c.link->feed(QByteArray("pong\x01") + kEnd);
        QCOMPARE(c.shell.statusLine, QStringLiteral("Pong"));
        QVERIFY(c.shell.lampIsGreen);
        QCOMPARE(c.shell.log.size(), 1);
    }

    void lostConnectionIsShownAndMendedByItself() {
        Client c;
        QVERIFY(c.logIn());
        // This group is filled before the loss. After the reconnection it must be empty
        // (entryCount 0), so the list comes only from the server's new reply.
        auto* group = c.shell.devices.addGroup("ESKI");
        group->insertEntryAtTop("Pano No: 1", 0);
        QSignalSpy lost(&c.session(), &ServerSession::lost);
        QStringList entries;
        // Collects the serial of each device entry routed after the reconnection; only the fed
        // "42" is expected.
        c.session().router().on<izleme::DeviceEntryReply>([&](const izleme::DeviceEntryReply& r) {
            entries << QString::fromLatin1(r.serial.data(), static_cast<qsizetype>(r.serial.size()));
        });

        // drop closes a link that had a live login. lost fires once; loggedIn, the caption and the
        // lamp all turn to the lost state; and the first wait is announced as 5 s.
        c.link->drop();
        QCOMPARE(lost.count(), 1);
        QVERIFY(!c.shell.shared.loggedIn);
        QVERIFY(!c.shell.caption.contains(QStringLiteral("Bağlı")));
        QVERIFY(c.shell.lampLost);
        QCOMPARE(c.retryTexts(), QStringList{QStringLiteral(
                                     "demo kullanıcısının ana bilgisayarla bağlantısı kesildi. 5 sn sonra yeniden "
                                     "bağlanılacak.")});
        QVERIFY(c.session().isReconnecting());

        // Each failed attempt waits longer, up to a minute, then every minute.
        for (int attempt = 2; attempt <= 5; ++attempt) {
            QTRY_COMPARE(c.link->opens, attempt);
            c.link->refuse();
        }
        QCOMPARE(c.retryTexts(),
                 (QStringList{
                     QStringLiteral("demo kullanıcısının ana bilgisayarla bağlantısı kesildi. 5 sn sonra yeniden "
                                    "bağlanılacak."),
                     QStringLiteral("Sunucuya bağlanılamadı. 10 sn sonra yeniden bağlanılacak."),
                     QStringLiteral("Sunucuya bağlanılamadı. 30 sn sonra yeniden bağlanılacak."),
                     QStringLiteral("Sunucuya bağlanılamadı. 60 sn sonra yeniden bağlanılacak."),
                     QStringLiteral("Sunucuya bağlanılamadı. 60 sn sonra yeniden bağlanılacak."),
                 }));
        QVERIFY(c.shell.statusLines.contains(QStringLiteral("Sunucuya yeniden bağlanılıyor...")));

        // The next attempt gets through: the same login, the device list afresh.
        QTRY_COMPARE(c.link->opens, 6);
        c.link->accept();
        QCOMPARE(c.link->takeWritten(), kLogin);
        QVERIFY(c.shell.shared.loggedIn);
        QCOMPARE(c.shell.caption, QStringLiteral("<<<<<<<demo Bağlı.>>>>>>>>>"));
        QVERIFY(!c.shell.lampLost);
        QCOMPARE(group->entryCount(), 0);
        QVERIFY(!c.session().isReconnecting());
        c.link->feed(QByteArray("cihazlar\x01" "Fabrika\x01" "KRT100\x01" "Pano\x01" "42\x01\xF4\xF4\xF4"));
        QCOMPARE(entries, QStringList{QStringLiteral("42")});

        // After that, a new loss starts again from 5 s.
        c.shell.statusLines.clear();
        c.link->drop();
        QVERIFY(c.retryTexts().value(0).endsWith(QStringLiteral(" 5 sn sonra yeniden bağlanılacak.")));
    }

    void operatorStopsTheRetries() {
        Client c;
        QVERIFY(c.logIn());
        c.link->drop();
        QTRY_COMPARE(c.link->opens, 2);
        c.link->refuse();
        QVERIFY(c.session().isReconnecting());
        c.session().disconnectByOperator();
        QVERIFY(!c.session().isReconnecting());
        QCOMPARE(c.shell.statusLine, QStringLiteral("Bağlantı kesildi: yeniden bağlanılmayacak."));
        // 150 ms is several times the 20 ms wait, so a retry still scheduled would have raised
        // opens to 3.
        QTest::qWait(150);
        QCOMPARE(c.link->opens, 2);
    }

    void operatorClosesALiveConnection() {
        Client c;
        QVERIFY(c.logIn());
        c.session().disconnectByOperator();
        QVERIFY(!c.link->isOpen());
        QVERIFY(!c.shell.shared.loggedIn);
        QVERIFY(!c.shell.caption.contains(QStringLiteral("Bağlı")));
        // Unlike a dropped link, this text has no "sonra yeniden bağlanılacak." tail, and opens
        // stays at 1.
        QCOMPARE(c.shell.statusLine, QStringLiteral("demo kullanıcısının ana bilgisayarla bağlantısı kesildi"));
        QVERIFY(!c.session().isReconnecting());
        QTest::qWait(150);
        QCOMPARE(c.link->opens, 1);
    }

    void operatorLoginEndsTheWait() {
        Client c;
        QVERIFY(c.logIn());
        c.link->drop();
        QVERIFY(c.session().isReconnecting());
        // A login started during the wait replaces the scheduled retry; after it is accepted, no
        // extra open follows within 100 ms.
        c.session().startConnectAndLogin();  // "Bağlan" or a device selection
        QVERIFY(!c.session().isReconnecting());
        QCOMPARE(c.link->opens, 2);
        c.link->accept();
        QCOMPARE(c.link->takeWritten(), kLogin);
        QTest::qWait(100);
        QCOMPARE(c.link->opens, 2);
    }

    void refusedLoginIsNotRetried() {
        Client c;
        c.session().startConnectAndLogin();
        c.link->accept();
        // The link is closed before any reply arrives, so loggedIn was never set. Unlike the drop
        // after a pong in the other tests, this schedules no retry.
        c.link->drop();  // closed without a word after the login
        QVERIFY(!c.session().isReconnecting());
        QTest::qWait(100);
        QCOMPARE(c.link->opens, 1);
    }

    // Both rows reach the no-connection path. One has never connected; the other lost its
    // connection and then had the retry cancelled by disconnectByOperator, so no reconnect can
    // happen during the checks.
    void requestsWithoutConnectionSendNothingAndSaySo_data() {
        QTest::addColumn<bool>("everLoggedIn");
        QTest::newRow("before any login") << false;
        QTest::newRow("after a loss") << true;
    }
    void requestsWithoutConnectionSendNothingAndSaySo() {
        QFETCH(bool, everLoggedIn);
        Client c;
        if (everLoggedIn) {
            QVERIFY(c.logIn());
            c.link->drop();
        }
        c.session().disconnectByOperator();
        // Sets the state a sent request would change: the serial, pendingKind, the cursor, the
        // status line and the heading. The checks below show that only requestLine changes, to
        // kNotConnected.
        c.shell.activeSerialText = QStringLiteral("12001");
        c.shell.shared.pendingKind = "tuketim";
        int cursor = -1;
        c.session().requests().setCursorSink([&](int at) { cursor = at; });
        c.shell.statusLine = QStringLiteral("önceki");
        c.shell.heading = QStringLiteral("başlık");

        // data, send and readyToSend all report false, and the link receives no write.
        QVERIFY(!c.session().requests().data(izleme::RequestKind::InstantValues));
        QVERIFY(!c.session().requests().send("enertum", {"12001"}));
        QVERIFY(!c.session().requests().readyToSend());
        QCOMPARE(c.shell.requestLine, kNotConnected);
        QCOMPARE(c.shell.statusLine, QStringLiteral("önceki"));
        QCOMPARE(c.shell.heading, QStringLiteral("başlık"));
        QCOMPARE(c.shell.shared.pendingKind, std::string("tuketim"));
        QCOMPARE(cursor, -1);
        QVERIFY(c.session().requests().pending().empty());
        QVERIFY(c.link->writes.isEmpty());
    }
};

QTEST_MAIN(SessionLinkTest)
#include "session_link.moc"
