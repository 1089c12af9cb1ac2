// Replies matched to the requests that asked for them, over the session's
// fake link, without sockets or windows: data requests from their table, an "enerjial" reply answering
// the oldest awaited request, replies to superseded requests dropped, a
// device that is not on line, an awaited reply that never comes, and replies
// that nothing awaited.
#include <QLineEdit>
#include <QtTest>
#include <string>
#include <vector>

#include "gui/login_fake_shell.h"
#include "server/core/Keywords.h"
#include "server/ui/ServerSession.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "support/FakeLink.h"
#include "toolkit/core/SilentAbort.h"

using izleme::DataReply;
using izleme::test::FakeLink;
using izleme::test::FakeShell;

namespace {

const QByteArray kEnd("\xF4\xF4\xF4");

// What a data subscriber saw of one reply.
struct Seen {
    std::string kind;
    std::string text;
    int cursor = -1;  // -1: unawaited, the cursor where it stands
    QString statusWhenCalled;
};

// A logged-in client with its server end; every register kind recorded.
struct Session {
    Session() : link(new FakeLink), shell(link) {
        shell.session().setLoginForm(izleme::test::demoLoginForm);
        shell.session().setRetryDelays({});
        for (const char* kind : {"anideger", "tuketim", "sabitler", "kondasatordurum", "harmonikb"}) {
            shell.router().subscribeData(izleme::findDataRequest(kind)->id, [this](const DataReply& r) {
                seen.push_back({r.route.kind, std::string(r.text), r.cursor.value_or(-1), shell.statusLine});
            });
        }
        shell.requests().setCursorSink([this](int c) { cursor = c; });
        shell.requests().setClock([this] { return now; });
    }

    bool logIn() {
        shell.session().startConnectAndLogin();
        link->accept();
        return shell.shared.loggedIn && received().endsWith('\xF4');
    }
    // Everything the client wrote so far.
    QByteArray received() const {
        QByteArray all;
        for (const QByteArray& w : link->writes) all += w;
        return all;
    }
    // A data request for the device with this serial text; waits until it is on the wire.
    bool ask(const QString& serial, const char* kind) {
        shell.activeSerialText = serial;
        const qsizetype before = received().size();
        if (!shell.requests().data(izleme::findDataRequest(kind)->id)) return false;
        return received().size() > before && received().endsWith('\xF4');
    }
    void send(const QByteArray& bytes) { link->feed(bytes); }
    // A register reply carrying one register of the given value.
    static QByteArray reply(int value) {
        return "enerjial\x01#\x01" + QByteArray("1$3$2$") + QByteArray::number(value / 256) + "$" +
               QByteArray::number(value % 256) + "$" + kEnd;
    }
    bool waitForLog(int lines) {
        return QTest::qWaitFor([&] { return shell.log.size() >= lines; });
    }

    FakeLink* link;  // owned by the session
    FakeShell shell;
    std::vector<Seen> seen;
    int cursor = -1;
    std::int64_t now = 0;
};

}  // namespace

class ReplyRouterTest : public QObject {
    Q_OBJECT

private slots:
    // One call sends the kind's request with the serial and sets what the table says.
    void dataRequestFromItsTable() {
        Session s;
        QVERIFY(s.logIn());
        s.shell.statusLine = QStringLiteral("önce");
        QVERIFY(s.ask(QStringLiteral("12001"), "tuketim"));
        QVERIFY(
            s.received().endsWith("enerharcanan\x01"
                                     "12001\x01" +
                                     kEnd));
        QCOMPARE(QString::fromStdString(s.shell.shared.pendingKind), QStringLiteral("tuketim"));
        QCOMPARE(s.cursor, 70);
        QCOMPARE(s.shell.requestLine, QStringLiteral("Tüketim verileri istendi.Lütfen bekleyin..."));
        QCOMPARE(s.shell.statusLine, QString());
        QCOMPARE(s.shell.requests().pending().size(), std::size_t(1));

        // The stage request keeps the status line.
        s.shell.statusLine = QStringLiteral("önce");
        QVERIFY(s.ask(QStringLiteral("12001"), "kondasatordurum"));
        QCOMPARE(s.cursor, 66);
        QCOMPARE(s.shell.statusLine, QStringLiteral("önce"));
    }

    // Two devices asked one after the other: the first device's late reply is
    // dropped, and the second device's reply is stored from its own cursor.
    void replyOfASupersededRequestIsDropped() {
        Session s;
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12001"), "anideger"));
        QVERIFY(s.ask(QStringLiteral("12002"), "anideger"));
        s.shell.shared.activeSerial = 12002;
        s.send(Session::reply(111));
        QVERIFY(s.waitForLog(1));
        QTest::qWait(20);
        QVERIFY(s.seen.empty());
        QCOMPARE(s.shell.heading, QString());
        QCOMPARE(s.shell.router().droppedReplies(), 1);

        // The same wait sees the reply that is awaited.
        s.send(Session::reply(222));
        QVERIFY(s.waitForLog(2));
        QTest::qWait(20);
        QCOMPARE(s.seen.size(), std::size_t(1));
        QCOMPARE(s.seen[0].kind, std::string("anideger"));
        QCOMPARE(s.seen[0].cursor, 0);
        QVERIFY(s.seen[0].text.find("$0$222$") != std::string::npos);
        QCOMPARE(s.seen[0].statusWhenCalled, QStringLiteral("12002 Seri Nolu Cihazın ölçüm değerleri alınıyor. "));
        QCOMPARE(s.shell.heading, QStringLiteral("12002 Nolu Cihaz Verileri"));
    }

    // A serial that cannot travel sends nothing, awaits nothing, and the
    // status line keeps saying why.
    void serialThatCannotTravelIsRefused() {
        Session s;
        QVERIFY(s.logIn());
        s.shell.activeSerialText = QStringLiteral("12中01");
        const qsizetype before = s.received().size();
        QVERIFY(!s.shell.requests().data(izleme::RequestKind::InstantValues));
        QCOMPARE(s.shell.statusLine, izleme::RequestSender::refusedText());
        QVERIFY(s.shell.requests().pending().empty());
        QTest::qWait(50);
        QCOMPARE(s.received().size(), before);

        // The same wait sees a request that does go out.
        s.shell.activeSerialText = QStringLiteral("12001");
        QVERIFY(s.shell.requests().data(izleme::RequestKind::InstantValues));
        QTest::qWait(50);
        QVERIFY(s.received().size() > before);
    }

    // Another kind for the same device supersedes as well; replies to the
    // same device and kind asked twice are both stored.
    void sameRequestTwiceIsAnsweredTwiceAnotherKindSupersedes() {
        Session s;
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12001"), "anideger"));
        QVERIFY(s.ask(QStringLiteral("12001"), "anideger"));
        QVERIFY(s.ask(QStringLiteral("12001"), "sabitler"));
        s.send(Session::reply(1));
        QVERIFY(s.waitForLog(1));
        s.send(Session::reply(2));
        QVERIFY(s.waitForLog(2));
        s.send(Session::reply(3));
        QTRY_COMPARE(s.seen.size(), std::size_t(1));
        QCOMPARE(s.seen[0].kind, std::string("sabitler"));
        QCOMPARE(s.seen[0].cursor, 166);

        Session t;
        QVERIFY(t.logIn());
        QVERIFY(t.ask(QStringLiteral("12001"), "anideger"));
        QVERIFY(t.ask(QStringLiteral("12001"), "anideger"));
        t.send(Session::reply(1));
        QVERIFY(t.waitForLog(1));
        t.send(Session::reply(2));
        QTRY_COMPARE(t.seen.size(), std::size_t(2));
        QCOMPARE(t.seen[0].cursor, 0);
        QCOMPARE(t.seen[1].cursor, 0);
    }

    // "Hattayok" ends the wait for its device: the next reply answers the request after it.
    void notOnLineEndsTheWaitOfItsDevice() {
        Session s;
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12003"), "anideger"));
        QVERIFY(s.ask(QStringLiteral("12001"), "tuketim"));
        s.send(
            "Hattayok\x01"
            "12003\x01x" +
            kEnd);
        QTRY_COMPARE(s.shell.requests().pending().size(), std::size_t(1));
        QVERIFY(s.shell.statusLine.startsWith(QStringLiteral("12003 Seri Nolu cihaz hatta değil.")));
        s.send(Session::reply(5));
        QTRY_COMPARE(s.seen.size(), std::size_t(1));
        QCOMPARE(s.seen[0].kind, std::string("tuketim"));
        QCOMPARE(s.seen[0].cursor, 70);
    }

    // An awaited reply that has not come within 30 s is given up; if it comes
    // after all, it is unawaited and read under the pending kind.
    void replyThatNeverComesIsGivenUp() {
        Session s;
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12001"), "anideger"));
        s.now = izleme::PendingRequests::timeoutMs - 1;
        s.shell.requests().checkTimeouts();
        QCOMPARE(s.shell.requestLine, QStringLiteral("Lütfen bekleyin..."));
        s.now = izleme::PendingRequests::timeoutMs;
        s.shell.requests().checkTimeouts();
        QCOMPARE(s.shell.requestLine, QStringLiteral("12001 Seri Nolu cihazdan yanıt gelmedi."));
        QVERIFY(s.shell.requests().pending().empty());

        s.send(Session::reply(7));
        QTRY_COMPARE(s.seen.size(), std::size_t(1));
        QCOMPARE(s.seen[0].kind, std::string("anideger"));
        QCOMPARE(s.seen[0].cursor, -1);  // where the cursor stands
    }

    // Requests of a connection that was lost are never answered: the replies
    // on the next connection answer that connection's own requests.
    void aLostConnectionForgetsItsRequests() {
        Session s;
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12001"), "anideger"));
        s.link->drop();
        QTRY_VERIFY(!s.shell.shared.loggedIn);
        QVERIFY(s.shell.requests().pending().empty());

        s.link->writes.clear();
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12002"), "anideger"));
        s.send(Session::reply(4));
        QTRY_COMPARE(s.seen.size(), std::size_t(1));
        QCOMPARE(s.seen[0].cursor, 0);
        QCOMPARE(s.shell.router().droppedReplies(), 0);
    }

    // Before any data request nothing routes "enerjial": the text is left to
    // the unrecognised-text rule and nobody is called.
    void unawaitedReplyWithoutAKindDoesNothing() {
        Session s;
        QVERIFY(s.logIn());
        s.send(Session::reply(9) + "pong\x01" + kEnd);
        QTRY_COMPARE(s.shell.statusLine, QStringLiteral("Pong"));
        QVERIFY(s.seen.empty());
        QCOMPARE(s.shell.heading, QString());
    }

    // A subscriber that throws ends the chunk: the heading is not written and
    // what followed in the read is not handled.
    void throwingSubscriberEndsTheChunk() {
        Session s;
        s.shell.router().subscribeData(izleme::RequestKind::InstantValues, [](const DataReply&) { throw izleme::SilentAbort("bad number"); });
        QVERIFY(s.logIn());
        QVERIFY(s.ask(QStringLiteral("12001"), "anideger"));
        s.send(Session::reply(1) + "yenimesaj\x01" + kEnd);
        QTRY_COMPARE(s.seen.size(), std::size_t(1));  // the first subscriber ran
        QTest::qWait(20);
        QCOMPARE(s.shell.heading, QString());
        QVERIFY(!s.shell.newMessageLink);

        // The same wait sees both when the subscriber of the kind does not throw.
        QVERIFY(s.ask(QStringLiteral("12001"), "sabitler"));
        s.send(Session::reply(1) + "yenimesaj\x01" + kEnd);
        QTRY_COMPARE(s.seen.size(), std::size_t(2));
        QTest::qWait(20);
        QCOMPARE(s.shell.heading, QStringLiteral("12001 Nolu Cihaz Sabit Verileri"));
        QVERIFY(s.shell.newMessageLink);
    }

    // Any number of subscribers per keyword, each called once per message; a
    // subscriber with an owner ends with it.
    void subscribersPerKeyword() {
        Session s;
        int first = 0, second = 0, owned = 0;
        s.shell.router().on<izleme::MessageReply>([&](const izleme::MessageReply& r) {
            QCOMPARE(std::string(r.heading), std::string("Ba\xFEl\xFDk"));  // code page 1254
            QCOMPARE(std::string(r.body), std::string("Metin"));
            ++first;
        });
        s.shell.router().on<izleme::MessageReply>([&](const izleme::MessageReply&) { ++second; });
        auto* owner = new QObject;
        s.shell.router().on<izleme::MessageReply>([&](const izleme::MessageReply&) { ++owned; }, owner);
        QVERIFY(s.logIn());
        s.send(
            "mesajvar\x01"
            "Ba\xFEl\xFDk\x01Metin\x01x" +
            kEnd);
        QTRY_COMPARE(first, 1);
        QCOMPARE(second, 1);
        QCOMPARE(owned, 1);
        delete owner;
        s.send(
            "mesajvar\x01"
            "Ba\xFEl\xFDk\x01Metin\x01x" +
            kEnd);
        QTRY_COMPARE(first, 2);
        QCOMPARE(second, 2);
        QCOMPARE(owned, 1);
    }
};

QTEST_MAIN(ReplyRouterTest)
#include "reply_router.moc"
