// Requests made on behalf of an asker, for a device that need not be the
// active one, over the session's fake link: each reply reaches the one who
// asked for it, and the pages (subscribers, heading, status line, request
// line, pending kind) see nothing of an asker's requests and replies.
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "gui/login_fake_shell.h"
#include "server/ui/ReplyAsker.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "server/ui/ServerSession.h"
#include "support/FakeLink.h"

using izleme::AskedDevice;
using izleme::AwaitedRequest;
using izleme::DataReply;
using izleme::DateRangeReply;
using izleme::NotOnLineReply;
using izleme::ReplyAsker;
using izleme::RequestKind;
using izleme::test::FakeLink;
using izleme::test::FakeShell;

namespace {

const QByteArray kEnd("\xF4\xF4\xF4");

// Everything one asker got, as text: "data <kind> <cursor> <text>",
// "range <serial> <first> <last> <a1>", "offline <serial>", "timeout <kind> <serial>".
struct Recorder {
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::vector<std::string> got;

    ReplyAsker asker() {
        ReplyAsker a;
        a.owner = owner.get();
        a.onData = [this](const DataReply& r) {
            got.push_back("data " + r.route.kind + " " + std::to_string(r.cursor.value_or(-1)) + " " +
                          std::string(r.text.substr(0, r.text.find('\xF4'))));
        };
        a.onDateRange = [this](const DateRangeReply& r) {
            got.push_back("range " + std::string(r.serial) + " " + std::string(r.firstDate) + " " +
                          std::string(r.lastDate) + " " + std::string(r.a1));
        };
        a.onNotOnLine = [this](const NotOnLineReply& r) { got.push_back("offline " + std::string(r.serial)); };
        a.onTimeout = [this](const AwaitedRequest& r) { got.push_back("timeout " + r.kind + " " + r.serial); };
        return a;
    }
};

// A logged-in client whose active device is 12001, with the pages' subscribers recorded.
struct Client {
    Client() : link(new FakeLink), shell(link) {
        shell.session().setLoginForm(izleme::test::demoLoginForm);
        shell.session().setRetryDelays({});
        for (RequestKind kind : {RequestKind::InstantValues, RequestKind::Consumption}) {
            shell.router().subscribeData(kind, [this](const DataReply& r) {
                pages.push_back("data " + r.route.kind + " " + std::to_string(r.cursor.value_or(-1)));
            });
        }
        shell.router().on<DateRangeReply>([this](const DateRangeReply& r) {
            pages.push_back("range " + std::string(r.serial) + " " + std::string(r.firstDate) + " " +
                            std::string(r.lastDate) + " " + std::string(r.a1));
        });
        shell.router().on<NotOnLineReply>(
            [this](const NotOnLineReply& r) { pages.push_back("offline " + std::string(r.serial)); });
        shell.requests().setCursorSink([this](int c) { cursor = c; });
        shell.requests().setClock([this] { return now; });
        shell.session().startConnectAndLogin();
        link->accept();
        link->writes.clear();
        shell.activeSerialText = QStringLiteral("12001");
        shell.shared.activeSerial = 12001;
    }

    // The pages' own request for the active device.
    bool operatorAsks(RequestKind kind) { return shell.requests().data(kind); }
    bool askerAsks(Recorder& r, RequestKind kind, const QString& serial, std::vector<std::string> extra = {}) {
        return shell.requests().data(kind, AskedDevice{serial, std::move(extra)}, r.asker());
    }
    // What the pages show, in one text to compare before and after.
    QString pagesView() const {
        return shell.statusLine + QLatin1Char('|') + shell.heading + QLatin1Char('|') + shell.requestLine +
               QLatin1Char('|') + QString::fromStdString(shell.shared.pendingKind) + QLatin1Char('|') +
               QString::number(cursor);
    }
    void feed(const QByteArray& bytes) { link->feed(bytes); }

    FakeLink* link;  // owned by the session
    FakeShell shell;
    std::vector<std::string> pages;
    int cursor = -1;
    std::int64_t now = 0;
};

QByteArray registerReply(int value) {
    return "enerjial\x01#\x01"
           "1$3$2$0$" +
           QByteArray::number(value) + "$" + kEnd;
}

QByteArray rangeReply(const char* keyword, const char* serial, const char* first, const char* last, int a1) {
    return QByteArray(keyword) + "\x01" + serial + "\x01" + first + "\x01" + last + "\x01" + QByteArray::number(a1) +
           "\x01"
           "2\x01"
           "3\x01"
           "4\x01"
           "5\x01"
           "6\x01" +
           kEnd;
}

using Strings = std::vector<std::string>;

}  // namespace

class ReplyAskersTest : public QObject {
    Q_OBJECT

private slots:
    // An asker's data request names its own device; its reply goes to it,
    // whether it was sent before or after the operator's own request.
    void anotherDevicesReplyReachesItsAskerOnly_data() {
        QTest::addColumn<bool>("askerFirst");
        QTest::newRow("asker before the operator") << true;
        QTest::newRow("asker after the operator") << false;
    }
    void anotherDevicesReplyReachesItsAskerOnly() {
        QFETCH(bool, askerFirst);
        Client c;
        Recorder asker;
        c.shell.statusLine = QStringLiteral("önce");
        if (!askerFirst) QVERIFY(c.operatorAsks(RequestKind::InstantValues));
        const QString pagesBefore = c.pagesView();
        QVERIFY(c.askerAsks(asker, RequestKind::Consumption, QStringLiteral("14002")));
        QVERIFY(
            c.link->takeWritten().endsWith("enerharcanan\x01"
                                           "14002\x01" +
                                           kEnd));
        QCOMPARE(c.pagesView(), pagesBefore);  // nothing of the pages changed by the asking
        if (askerFirst) QVERIFY(c.operatorAsks(RequestKind::InstantValues));
        QCOMPARE(c.shell.requests().pending().size(), std::size_t(2));
        QVERIFY(!c.shell.requests().pending().oldest()->superseded);

        // The server answers in order.
        const QString pagesAsked = c.pagesView();
        c.feed(registerReply(askerFirst ? 1 : 2));
        c.feed(registerReply(askerFirst ? 2 : 1));
        QCOMPARE(asker.got, Strings{"data tuketim 70 1$3$2$0$1$"});
        QCOMPARE(c.pages, Strings{"data anideger 0"});
        QCOMPARE(c.shell.heading, QStringLiteral("12001 Nolu Cihaz Verileri"));
        QCOMPARE(c.shell.statusLine, QStringLiteral("12001 Seri Nolu Cihazın ölçüm değerleri alınıyor. "));
        QCOMPARE(c.shell.requestLine, pagesAsked.section(QLatin1Char('|'), 2, 2));
        QCOMPARE(c.shell.shared.pendingKind, std::string("anideger"));
        QCOMPARE(c.shell.router().droppedReplies(), 0);
        QVERIFY(c.shell.requests().pending().empty());
        QCOMPARE(c.shell.requests().askers().size(), std::size_t(0));
    }

    // The operator turning to another device drops the pages' late replies,
    // not an asker's; an asker's request does not drop the pages' either.
    void operatorAndAskerDoNotSupersedeEachOther() {
        Client c;
        Recorder asker;
        QVERIFY(c.askerAsks(asker, RequestKind::InstantValues, QStringLiteral("14002")));
        QVERIFY(c.operatorAsks(RequestKind::InstantValues));
        QVERIFY(c.askerAsks(asker, RequestKind::Settings, QStringLiteral("14003")));
        c.shell.activeSerialText = QStringLiteral("12005");
        c.shell.shared.activeSerial = 12005;
        QVERIFY(c.operatorAsks(RequestKind::Consumption));
        for (int v : {1, 2, 3, 4}) c.feed(registerReply(v));
        QCOMPARE(asker.got, (Strings{"data anideger 0 1$3$2$0$1$", "data sabitler 166 1$3$2$0$3$"}));
        QCOMPARE(c.pages, Strings{"data tuketim 70"});
        QCOMPARE(c.shell.router().droppedReplies(), 1);
        QCOMPARE(c.shell.heading, QStringLiteral("12005 Nolu Cihaz Tüketim Verileri"));
    }

    // A date-range reply names serial and dates: it reaches its asker however
    // it is glued to, or cut across with, the replies of the operator's own
    // requests (an "enerjial" and the pages' own date range of the same dates).
    void dateRangeRepliesGluedAndCut_data() {
        QTest::addColumn<bool>("askerReplyFirst");
        QTest::newRow("asker's reply first") << true;
        QTest::newRow("operator's replies first") << false;
    }
    void dateRangeRepliesGluedAndCut() {
        QFETCH(bool, askerReplyFirst);
        const QByteArray mine = rangeReply("reaktifenerji", "14002", "01.03.2024", "04.03.2024", 77);
        const QByteArray theirs =
            registerReply(9) + rangeReply("reaktifenerji", "12001", "01.03.2024", "04.03.2024", 55);
        const QByteArray all = askerReplyFirst ? mine + theirs : theirs + mine;
        // 0: glued in one read; else the read is cut there.
        for (qsizetype cut = 0; cut < all.size(); ++cut) {
            Client c;
            Recorder asker;
            QVERIFY(c.operatorAsks(RequestKind::InstantValues));
            QVERIFY(
                c.askerAsks(asker, RequestKind::RelayDateRange, QStringLiteral("14002"), {"01.03.2024", "04.03.2024"}));
            QVERIFY(
                c.link->takeWritten().endsWith("reaktifener\x01"
                                               "14002\x01"
                                               "01.03.2024\x01"
                                               "04.03.2024\x01" +
                                               kEnd));
            if (cut == 0) {
                c.feed(all);
            } else {
                c.feed(all.left(cut));
                c.feed(all.mid(cut));
            }
            const QByteArray where = "cut at " + QByteArray::number(cut);
            QVERIFY2(asker.got == Strings{"range 14002 01.03.2024 04.03.2024 77"}, where.constData());
            QVERIFY2((c.pages == Strings{"data anideger 0", "range 12001 01.03.2024 04.03.2024 55"}),
                     where.constData());
            QVERIFY2(c.shell.heading == QStringLiteral("12001 Nolu Cihaz Verileri"), where.constData());
            QVERIFY2(c.shell.requests().pending().empty(), where.constData());
        }
    }

    // A date-range reply answers the request of its serial and its dates
    // (each read as day, month, year), of its own keyword; a blank requested
    // date is the server's to fill in. Anything else goes to the pages.
    void dateRangeReplyMatchesSerialDatesAndKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("toAsker");
        const auto relay = int(RequestKind::RelayDateRange);
        const auto meter = int(RequestKind::MeterDateRange);
        const QString d1 = QStringLiteral("01.03.2024"), d2 = QStringLiteral("04.03.2024");
        QTest::newRow("same") << relay << d1 << d2
                              << rangeReply("reaktifenerji", "14002", "01.03.2024", "04.03.2024", 1) << true;
        QTest::newRow("blank dates filled in")
            << relay << QString() << QString() << rangeReply("reaktifenerji", "14002", "25.02.2024", "04.03.2024", 1)
            << true;
        QTest::newRow("written without zeros")
            << relay << QStringLiteral("1.3.2024") << d2
            << rangeReply("reaktifenerji", "14002", "01.03.2024", "04.03.2024", 1) << true;
        QTest::newRow("blanks around the serial")
            << relay << d1 << d2 << rangeReply("reaktifenerji", " 14002", "01.03.2024", "04.03.2024", 1) << true;
        QTest::newRow("meter") << meter << d1 << d2 << rangeReply("tedassycal", "14002", "01.03.2024", "04.03.2024", 1)
                               << true;
        QTest::newRow("other first date")
            << relay << d1 << d2 << rangeReply("reaktifenerji", "14002", "02.03.2024", "04.03.2024", 1) << false;
        QTest::newRow("other last date") << relay << d1 << d2
                                         << rangeReply("reaktifenerji", "14002", "01.03.2024", "05.03.2024", 1)
                                         << false;
        QTest::newRow("other serial") << relay << d1 << d2
                                      << rangeReply("reaktifenerji", "14003", "01.03.2024", "04.03.2024", 1) << false;
        QTest::newRow("other keyword") << relay << d1 << d2
                                       << rangeReply("tedassycal", "14002", "01.03.2024", "04.03.2024", 1) << false;
    }
    void dateRangeReplyMatchesSerialDatesAndKind() {
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QByteArray, reply);
        QFETCH(bool, toAsker);
        Client c;
        Recorder asker;
        QVERIFY(
            c.askerAsks(asker, RequestKind(kind), QStringLiteral("14002"), {first.toStdString(), last.toStdString()}));
        c.feed(reply);
        QCOMPARE(asker.got.size(), std::size_t(toAsker ? 1 : 0));
        QCOMPARE(c.pages.size(), std::size_t(toAsker ? 0 : 1));
        QCOMPARE(c.shell.requests().pending().empty(), toAsker);
    }

    // "Hattayok" for the asker's device ends its request and reaches it only;
    // the operator's own request still gets the next reply.
    void notOnLineReachesTheAsker() {
        Client c;
        Recorder asker;
        QVERIFY(c.askerAsks(asker, RequestKind::InstantValues, QStringLiteral("14002")));
        QVERIFY(c.askerAsks(asker, RequestKind::RelayDateRange, QStringLiteral("14003"), {"", ""}));
        QVERIFY(c.operatorAsks(RequestKind::Consumption));
        c.shell.statusLine = QStringLiteral("önce");
        const QString pagesBefore = c.pagesView();
        c.feed(
            "Hattayok\x01"
            "14002\x01x" +
            kEnd +
            "Hattayok\x01"
            "14003\x01x" +
            kEnd);
        QCOMPARE(asker.got, (Strings{"offline 14002", "offline 14003"}));
        QCOMPARE(c.pagesView(), pagesBefore);
        QVERIFY(c.pages.empty());
        c.feed(registerReply(3));
        QCOMPARE(c.pages, Strings{"data tuketim 70"});

        // Nobody awaits the device: the pages hear of it, as before.
        c.feed(
            "Hattayok\x01"
            "14002\x01x" +
            kEnd);
        QCOMPARE(c.pages.back(), std::string("offline 14002"));
        QVERIFY(c.shell.statusLine.startsWith(QStringLiteral("14002 Seri Nolu cihaz hatta değil.")));
        QCOMPARE(asker.got.size(), std::size_t(2));
    }

    // A time-out of an asker's request goes to that asker; the operator's own
    // time-out still goes to the request line.
    void timeoutReachesTheAsker() {
        Client c;
        Recorder asker;
        QVERIFY(c.askerAsks(asker, RequestKind::MeterDateRange, QStringLiteral("14002"), {"01.03.2024", ""}));
        c.now = 10;
        QVERIFY(c.operatorAsks(RequestKind::InstantValues));
        const QString pagesBefore = c.pagesView();
        c.now = izleme::PendingRequests::timeoutMs - 1;
        c.shell.requests().checkTimeouts();
        QVERIFY(asker.got.empty());
        c.now = izleme::PendingRequests::timeoutMs;
        c.shell.requests().checkTimeouts();
        QCOMPARE(asker.got, Strings{"timeout sycreaktfener 14002"});
        QCOMPARE(c.pagesView(), pagesBefore);
        c.now = izleme::PendingRequests::timeoutMs + 10;
        c.shell.requests().checkTimeouts();
        QCOMPARE(c.shell.requestLine, QStringLiteral("12001 Seri Nolu cihazdan yanıt gelmedi."));
        QCOMPARE(asker.got.size(), std::size_t(1));
        QVERIFY(c.shell.requests().pending().empty());
        // The late reply nobody awaits any more goes to the pages.
        c.feed(rangeReply("tedassycal", "14002", "01.03.2024", "04.03.2024", 1));
        QCOMPARE(asker.got.size(), std::size_t(1));
        QCOMPARE(c.pages.size(), std::size_t(1));
    }

    // A lost connection answers nothing more: askers hear it as a time-out.
    void lostConnectionEndsTheAskersWait() {
        Client c;
        Recorder asker;
        QVERIFY(c.askerAsks(asker, RequestKind::InstantValues, QStringLiteral("14002")));
        QVERIFY(c.askerAsks(asker, RequestKind::RelayDateRange, QStringLiteral("14003"), {"", ""}));
        c.link->drop();
        QCOMPARE(asker.got, (Strings{"timeout anideger 14002", "timeout reaktifener 14003"}));
        QCOMPARE(c.shell.requests().askers().size(), std::size_t(0));
    }

    // An asker whose owner is gone before its reply: the reply is dropped and
    // still counts as the answer, so the next reply goes where it belongs.
    void askerGoneBeforeItsReply() {
        Client c;
        auto gone = std::make_unique<Recorder>();
        Recorder stays;
        QVERIFY(c.askerAsks(*gone, RequestKind::InstantValues, QStringLiteral("14002")));
        QVERIFY(c.askerAsks(*gone, RequestKind::RelayDateRange, QStringLiteral("14003"), {"01.03.2024", "04.03.2024"}));
        QVERIFY(c.askerAsks(*gone, RequestKind::Settings, QStringLiteral("14004")));
        QVERIFY(c.askerAsks(stays, RequestKind::Consumption, QStringLiteral("14005")));
        QVERIFY(c.operatorAsks(RequestKind::InstantValues));
        gone.reset();
        c.feed(registerReply(1) + rangeReply("reaktifenerji", "14003", "01.03.2024", "04.03.2024", 7) +
               "Hattayok\x01"
               "14004\x01x" +
               kEnd + registerReply(2) + registerReply(3));
        QCOMPARE(c.shell.router().droppedReplies(), 3);
        QCOMPARE(stays.got, Strings{"data tuketim 70 1$3$2$0$2$"});
        QCOMPARE(c.pages, Strings{"data anideger 0"});
        QVERIFY(c.shell.requests().pending().empty());
        QCOMPARE(c.shell.requests().askers().size(), std::size_t(0));

        // A time-out of a gone asker's request reaches nobody.
        auto late = std::make_unique<Recorder>();
        QVERIFY(c.askerAsks(*late, RequestKind::InstantValues, QStringLiteral("14002")));
        late.reset();
        c.now = izleme::PendingRequests::timeoutMs;
        c.shell.requests().checkTimeouts();
        QVERIFY(c.shell.requests().pending().empty());
    }

    // What an asker cannot ask: nothing goes out and nothing is awaited.
    void refusedAsks() {
        Client c;
        Recorder asker;
        ReplyAsker ownerless = asker.asker();
        ownerless.owner = nullptr;
        QVERIFY(
            !c.shell.requests().data(RequestKind::InstantValues, AskedDevice{QStringLiteral("14002"), {}}, ownerless));
        QVERIFY(!c.askerAsks(asker, RequestKind::MeterReading, QStringLiteral("14002")));  // "sayacal" names nothing
        QVERIFY(!c.askerAsks(asker, RequestKind::InstantValues, QStringLiteral("14中02")));
        QVERIFY(c.link->writes.isEmpty());
        QVERIFY(c.shell.requests().pending().empty());
        QCOMPARE(c.shell.statusLine, QString());
        QCOMPARE(c.shell.requestLine, QString());

        c.link->drop();
        QVERIFY(!c.askerAsks(asker, RequestKind::InstantValues, QStringLiteral("14002")));
        QVERIFY(c.shell.requests().pending().empty());
        QVERIFY(!c.shell.requestLine.contains(QStringLiteral("istek gönderilmedi")));
    }
};

QTEST_MAIN(ReplyAskersTest)
#include "reply_askers.moc"
