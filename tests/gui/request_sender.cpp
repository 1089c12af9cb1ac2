// The request sender over the session's byte link: the bytes handed over,
// unsafe fields refused, and nothing written while the link is down.
#include <QtTest>

#include "server/core/Keywords.h"
#include "server/core/Wire.h"
#include "server/ui/RequestSender.h"
#include "support/FakeLink.h"
#include "toolkit/ui/Cp1254Text.h"

using izleme::RequestSender;
using izleme::test::FakeLink;

// Each slot builds its own FakeLink and RequestSender, and shown_ collects every text the sender
// hands to its display callback, so a test can check what was said without a window.
class RequestSenderTest : public QObject {
    Q_OBJECT

    QStringList shown_;

private slots:
    // Runs before each slot, so texts shown in one test never count in the next.
    void init() { shown_.clear(); }

    void bytesArriveExactly() {
        FakeLink link;
        link.accept();
        RequestSender sender(&link, [this](const QString& t) { shown_ << t; });
        // toCp1254 returns an empty optional when a character has no code page 1254 byte; every
        // character here has one.
        const auto serial = izleme::toCp1254(QStringLiteral("12001"));
        QVERIFY(serial.has_value());
        QVERIFY(sender.send(izleme::wire::buildMessage(izleme::kw::enertum, {*serial})));
        // "Ş" is the single byte 0xDE in code page 1254, which is why the expected login bytes
        // show \xDE before "ENOL".
        const auto user = izleme::toCp1254(QStringLiteral("ŞENOL"));
        QVERIFY(sender.send(izleme::wire::buildLogin(*user, " ")));
        // One write per message.
        QCOMPARE(link.writes.size(), 2);
        // takeWritten joins both writes: fields end in 0x01, each message ends in three 0xF4
        // bytes, and the login's second field ends in 0x02 instead.
        QCOMPARE(link.takeWritten(), QByteArray("enertum\x01" "12001\x01\xF4\xF4\xF4"
                                                "kulsifre\x01\xDE" "ENOL\x01 \x02\xF4\xF4\xF4"));
        QVERIFY(shown_.isEmpty());
    }

    void unsafeFieldSendsNothingAndSaysSo() {
        FakeLink link;
        link.accept();
        RequestSender sender(&link, [this](const QString& t) { shown_ << t; });
        // "ô" is the terminator byte in code page 1254; "ā" has no byte at all.
        for (const QString& typed : {QStringLiteral("12ô01"), QStringLiteral("a\x01" "b"), QStringLiteral("ā")}) {
            const auto field = izleme::toCp1254(typed);
            // An unencodable field never reaches buildMessage; an encodable one with a forbidden
            // byte makes buildMessage return nothing, so each case hands send an empty optional.
            const auto message = field ? izleme::wire::buildMessage(izleme::kw::enertum, {*field})
                                       : std::optional<std::string>();
            QVERIFY(!message.has_value());
            QVERIFY(!sender.send(message));
        }
        // Each refused send shows the same text once: three inputs, three lines.
        QCOMPARE(shown_, QStringList(3, QStringLiteral("Geçersiz karakter: istek gönderilmedi.")));
        QCOMPARE(link.takeWritten(), QByteArray());
    }

    void nothingIsSentWhileNotConnected() {
        FakeLink unconnected;
        RequestSender sender(&unconnected, [this](const QString& t) { shown_ << t; });
        QVERIFY(!sender.send(izleme::wire::buildPing()));
        // After open, sends still fail and, unlike a refused field, show nothing.
        unconnected.open(QStringLiteral("127.0.0.1"), 17816);  // connecting is not connected
        QVERIFY(!sender.send(izleme::wire::buildPing()));
        QVERIFY(shown_.isEmpty());

        // After the connection closed, the same holds.
        FakeLink link;
        link.accept();
        RequestSender closed(&link, [this](const QString& t) { shown_ << t; });
        // A send after the drop writes nothing and shows nothing.
        link.drop();
        QVERIFY(!closed.send(izleme::wire::buildPing()));
        QVERIFY(shown_.isEmpty());
        QCOMPARE(link.takeWritten(), QByteArray());
        QCOMPARE(unconnected.takeWritten(), QByteArray());
    }
};

QTEST_MAIN(RequestSenderTest)
#include "request_sender.moc"
