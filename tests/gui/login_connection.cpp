// Connect-and-login against a loopback server: the login bytes, the refusal of
// unsafe fields, the keep-alive, and the connect, disconnect and error events.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "gui/login_fake_shell.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TFrmGiris.h"
#include "support/LoopbackPeer.h"
#include "toolkit/core/Cp1254.h"

using izleme::TFrmGiris;
using izleme::test::FakeShell;
using izleme::test::LoopbackPeer;

namespace {

// The text that both the login window and the shell status line must show when a field is refused.
// Each row of unsafeFieldsAreNotSent compares against it.
const QString kRefusal = QStringLiteral("Geçersiz karakter: istek gönderilmedi.");

// Turns a string literal into the expected wire bytes. The literal ends at its first zero byte, so
// no row can expect a 0x00.
QByteArray bytes(const char* text) { return QByteArray(text); }

// Fills the user, password, host and port boxes so that the next "Bağlan" connects to the loopback
// peer. It does not click the button itself.
void fillLogin(TFrmGiris& w, const LoopbackPeer& peer, const QString& user, const QString& password) {
    w.Edit1->setText(user);
    w.Edit4->setText(password);
    w.Servername->setText(QStringLiteral("127.0.0.1"));
    w.edtport->setText(peer.portText());
}

}  // namespace

class LoginConnectionTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the typed user and password with the exact bytes the peer must get: the
    // "kulsifre" keyword, 0x01 after it and after the user, 0x02 after the password, then three
    // 0xF4 bytes. The literals are split after each \x01 because a hex escape would also take a
    // following hex digit, such as the "d" of "demo".
    void loginBytes_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("plain") << "demo"
                               << "demo"
                               << bytes(
                                      "kulsifre\x01"
                                      "demo\x01"
                                      "demo\x02\xF4\xF4\xF4");
        // An empty password box goes out as one space between the 0x01 and the 0x02, so the field
        // is never empty on the wire.
        QTest::newRow("empty password is one space") << "demo"
                                                     << ""
                                                     << bytes(
                                                            "kulsifre\x01"
                                                            "demo\x01 \x02\xF4\xF4\xF4");
        // Both fields are converted to code page 1254 before framing, one byte per character. The
        // expected bytes are the 1254 forms of these letters, not UTF-8.
        QTest::newRow("Turkish letters in code page 1254") << QStringLiteral("Işıl Güneş") << QStringLiteral("ğİş")
                                                           << bytes(
                                                                  "kulsifre\x01I\xFE\xFDl G\xFCn"
                                                                  "e\xFE\x01\xF0\xDD\xFE\x02\xF4\xF4\xF4");
    }
    // Drives the whole path through a real mouse click. It checks the window while the wait runs,
    // then the shell and device list once the connect event has been handled.
    void loginBytes() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, wire);
        FakeShell shell;
        // One group holding one entry, so the end of the test can show that login clears entries
        // but keeps groups.
        auto* group = shell.devices.addGroup("ESKI");
        group->insertEntryAtTop("Pano No: 1", 0);
        TFrmGiris w(shell);
        w.show();
        QSignalSpy sent(&w.connection(), &izleme::ServerSession::loginSent);
        LoopbackPeer peer;
        fillLogin(w, peer, user, password);

        // These checks run before any event loop turn. The button is already disabled, the
        // connecting text is shown, Timer1 runs and the session reports connecting.
        QTest::mouseClick(w.suiButton1, Qt::LeftButton);
        QVERIFY(!w.suiButton1->isEnabled());
        QCOMPARE(w.statusText(), QStringLiteral("  Nuveke Bağlanıyor"));
        QVERIFY(w.Timer1->isActive());
        QVERIFY(w.connection().isConnecting());
        // QTRY_COMPARE spins the event loop until the peer's gathered bytes match or the default
        // timeout passes. The connect and the write happen inside this wait.
        QTRY_COMPARE(peer.received, wire);

        QCOMPARE(sent.count(), 1);
        QVERIFY(!w.connection().isConnecting());
        QVERIFY(shell.shared.loggedIn);
        // For user "demo" the caption is "<<<<<<<demo Bağlı.>>>>>>>>>", with seven "<" before the
        // name and nine ">" after it.
        QCOMPARE(shell.caption, "<<<<<<<" + user + " Bağlı.>>>>>>>>>");
        // The shared state keeps the name as code page 1254 bytes, so it is converted back before
        // comparing with the typed QString.
        QCOMPARE(QString::fromStdString(izleme::cp1254::toUtf8(shell.shared.loginUserName)), user);
        QCOMPARE(shell.trayAttached, 1);
        QVERIFY(!w.isVisible());  // closed by the connect event
        QCOMPARE(w.connection().socketPort(), peer.server_.serverPort());
        QCOMPARE(shell.devices.groupCount(), 1);  // entries go, groups stay
        QCOMPARE(shell.devices.group(0)->entryCount(), 0);
    }

    // Each row holds one field the window must refuse: a 0xF4 byte, the 0x01 field separator, the
    // 0x02 login end, or characters with no code page 1254 form.
    void unsafeFieldsAreNotSent_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("0xF4 in the password") << "demo" << QStringLiteral("kô");
        QTest::newRow("field separator in the user") << QStringLiteral("de\x01mo") << "demo";
        QTest::newRow("login end in the password") << "demo" << QStringLiteral("a\x02");
        QTest::newRow("not in code page 1254") << QStringLiteral("d€m日") << "demo";
    }
    // Calls the slot directly, so the refusal is checked synchronously, before any event loop
    // turn.
    void unsafeFieldsAreNotSent() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        FakeShell shell;
        TFrmGiris w(shell);
        QSignalSpy sent(&w.connection(), &izleme::ServerSession::loginSent);
        LoopbackPeer peer;
        fillLogin(w, peer, user, password);
        w.suiButton1Click();
        QCOMPARE(w.statusText(), kRefusal);
        QCOMPARE(shell.statusLine, kRefusal);
        // Refused before connecting: the window is not closed by a connect
        // and stays to correct the texts, with "Bağlan" ready for them.
        QVERIFY(!w.connection().isConnecting());
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.suiButton1->isEnabled());
        // Gives a connection 50 ms to reach the peer if one had been started; peer.client must
        // still be null.
        QTest::qWait(50);
        QVERIFY(!peer.client);
        QCOMPARE(shell.trayAttached, 0);
        QCOMPARE(peer.received, QByteArray());
        QCOMPARE(sent.count(), 0);
        QVERIFY(!shell.shared.loggedIn);
        QCOMPARE(shell.caption, QString());

        // Corrected texts log in, and the same wait sees the connection.
        w.Edit1->setText(QStringLiteral("demo"));
        w.Edit4->setText(QStringLiteral("demo"));
        // After correcting both boxes, the same call connects and sends the plain login. So the
        // refusal leaves nothing behind that would block a new try.
        w.suiButton1Click();
        QTest::qWait(50);
        QVERIFY(peer.client);
        QTRY_COMPARE(sent.count(), 1);
        QTRY_COMPARE(peer.received, bytes("kulsifre\x01"
                                          "demo\x01"
                                          "demo\x02\xF4\xF4\xF4"));
    }

    // While a connect is pending, a second click with a changed user and a direct
    // startConnectAndLogin are both ignored. Only one login goes out, and it carries the first
    // user "demo".
    void secondStartWhileWaitingDoesNothing() {
        FakeShell shell;
        TFrmGiris w(shell);
        QSignalSpy sent(&w.connection(), &izleme::ServerSession::loginSent);
        LoopbackPeer peer;
        fillLogin(w, peer, "demo", "demo");
        w.suiButton1Click();
        QVERIFY(w.connection().isConnecting());
        w.Edit1->setText("baska");
        w.suiButton1Click();
        w.connection().startConnectAndLogin();
        QTRY_COMPARE(sent.count(), 1);
        // The extra 50 ms would catch a late second login that the QTRY wait above had already
        // passed.
        QTest::qWait(50);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(peer.received, bytes("kulsifre\x01"
                                      "demo\x01"
                                      "demo\x02\xF4\xF4\xF4"));

        // The same wait sees what is sent next on the connection.
        w.connection().TimerPingTimer();
        // After the login, TimerPingTimer writes "ping" and three 0xF4 bytes on the same socket,
        // after the login bytes.
        QTest::qWait(50);
        QVERIFY(peer.received.endsWith("ping\xF4\xF4\xF4"));
    }

    // With the server box empty, the host comes from shared.fallbackHost. A dotted four-part
    // number is used. A date and the short form "127.1" show "Sunucu adı yok", and no connection
    // is tried.
    void meterAddressWhenTheServerBoxIsEmpty_data() {
        QTest::addColumn<QByteArray>("meterBox");
        QTest::addColumn<bool>("connects");
        QTest::newRow("a numeric address") << QByteArray("127.0.0.1") << true;
        // The box also shows the last date of a meter's date-range reply.
        QTest::newRow("a date") << QByteArray("04.03.2024") << false;
        QTest::newRow("a short dotted form") << QByteArray("127.1") << false;
    }

    void meterAddressWhenTheServerBoxIsEmpty() {
        QFETCH(QByteArray, meterBox);
        QFETCH(bool, connects);
        FakeShell shell;
        shell.shared.fallbackHost = meterBox.toStdString();
        TFrmGiris w(shell);
        LoopbackPeer peer;
        fillLogin(w, peer, "demo", "demo");
        // The box is cleared after fillLogin so that the fallback host is the only address source.
        w.Servername->clear();
        w.suiButton1Click();
        if (connects) {
            // The same wait as below sees the connection when there is one.
            QTest::qWait(100);
            QVERIFY(peer.client);
            QTRY_VERIFY(shell.shared.loggedIn);
            QTRY_COMPARE(peer.received.left(8), bytes("kulsifre"));
        } else {
            QCOMPARE(w.statusText(), QStringLiteral("   Sunucu adı yok"));
            QTest::qWait(100);
            QVERIFY(!peer.client);
        }
    }

    void pingOnlyWhileConnected() {
        FakeShell shell;
        TFrmGiris w(shell);
        LoopbackPeer peer;
        // Before any connection, a ping tick queues nothing on the shell's socket and opens no
        // connection to the peer.
        w.connection().TimerPingTimer();
        QCOMPARE(shell.socket()->bytesToWrite(), 0);
        QTest::qWait(20);
        QVERIFY(!peer.client);

        fillLogin(w, peer, "demo", "demo");
        w.suiButton1Click();
        QTest::qWait(20);  // the same wait sees a connection that is made
        QVERIFY(peer.client);
        QTRY_VERIFY(shell.shared.loggedIn);
        // A last byte of 0xF4 means the whole login has arrived. Clearing afterwards leaves only
        // what the two pings send.
        QTRY_VERIFY(peer.received.endsWith('\xF4'));
        peer.received.clear();
        w.connection().TimerPingTimer();
        w.connection().TimerPingTimer();
        QTest::qWait(20);  // the same wait as before the login sees these
        QCOMPARE(peer.received, bytes("ping\xF4\xF4\xF4ping\xF4\xF4\xF4"));
    }

    // A close by the server clears loggedIn and puts the user's name into the disconnect status
    // line, without setting errorText.
    void serverCloseShowsTheDisconnectText() {
        FakeShell shell;
        TFrmGiris w(shell);
        LoopbackPeer peer;
        fillLogin(w, peer, QStringLiteral("Şule"), "demo");
        w.suiButton1Click();
        QTRY_VERIFY(shell.shared.loggedIn);
        QTRY_VERIFY(peer.received.endsWith('\xF4'));
        peer.client->disconnectFromHost();
        QTRY_VERIFY(!shell.shared.loggedIn);
        QCOMPARE(shell.statusLine, QStringLiteral("Şule kullanıcısının ana bilgisayarla bağlantısı kesildi"));
        QCOMPARE(w.errorText(), QString());  // a close by the server is no connection error

        // The next connect-and-login starts over on a new connection.
        QSignalSpy sent(&w.connection(), &izleme::ServerSession::loginSent);
        // After suiButton2Click, a fresh connect-and-login over a new socket sends its login once
        // and logs in again.
        w.suiButton2Click();
        w.suiButton1Click();
        QTRY_COMPARE(sent.count(), 1);
        QVERIFY(shell.shared.loggedIn);
    }

    void refusedConnectionEndsTheWait() {
        FakeShell shell;
        TFrmGiris w(shell);
        QSignalSpy sent(&w.connection(), &izleme::ServerSession::loginSent);
        // A loopback port that was free to bind. Once the probe listener is destroyed at the end
        // of the block, nothing in this test listens there, so the connect is refused.
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        w.Edit1->setText("demo");
        w.Servername->setText("127.0.0.1");
        w.edtport->setText(QString::number(closedPort));
        w.suiButton1Click();
        // A refused connect ends the wait at once. The three texts are set, the button is enabled
        // again and Timer1 is stopped, so the operator can retry without waiting for the progress
        // run.
        QTRY_COMPARE(w.errorText(), QStringLiteral("Bağlantı Hatası"));
        QCOMPARE(shell.statusLine, QStringLiteral("Bağlantı Hatası. Bağlantınızı kontrol edin."));
        QCOMPARE(w.statusText(), QStringLiteral("   Sunucu bağlantıyı kabul etmedi"));
        QVERIFY(!w.connection().isConnecting());
        QCOMPARE(sent.count(), 0);
        QVERIFY(!shell.shared.loggedIn);
        QVERIFY(w.suiButton1->isEnabled());
        QVERIFY(!w.Timer1->isActive());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, feeding it the rows of
// its _data slot.
QTEST_MAIN(LoginConnectionTest)
#include "login_connection.moc"
