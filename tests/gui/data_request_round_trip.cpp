// Every row of the data-request table, as a round trip over the fake link:
// the request's bytes on the wire, the request line, then an "enerjial"
// reply that reaches the subscriber of that kind only, with the row's cursor,
// under the row's status text and heading.
#include <QtTest>
#include <optional>
#include <vector>

#include "gui/login_fake_shell.h"
#include "server/core/EnerjialRoute.h"
#include "support/FakeLink.h"
#include "toolkit/ui/Cp1254Text.h"

using izleme::DataReply;
using izleme::EnerjialRoute;
using izleme::EnerjialTarget;
using izleme::RequestKind;
using izleme::test::FakeLink;
using izleme::test::FakeShell;

namespace {

const QByteArray kEnd("\xF4\xF4\xF4");

struct Called {
    RequestKind kind;
    std::optional<int> cursor;
    std::string text;
};

}  // namespace

class DataRequestRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void everyKind() {
        const auto rows = izleme::dataRequests();
        QCOMPARE(rows.size(), std::size_t(11));
        for (const EnerjialRoute& row : rows) {
            const QString name = QString::fromStdString(row.kind);
            auto* link = new FakeLink;
            FakeShell shell(link);
            shell.session().setLoginForm(izleme::test::demoLoginForm);
            shell.session().startConnectAndLogin();
            link->accept();
            link->writes.clear();
            shell.activeSerialText = QStringLiteral("12001");
            shell.shared.activeSerial = 12001;

            std::vector<Called> called;
            for (const EnerjialRoute& each : rows) {
                shell.router().subscribeData(each.id, [&called, kind = each.id](const DataReply& r) {
                    called.push_back({kind, r.cursor, std::string(r.text)});
                });
            }
            // The row is found by its kind, and the kind by its wire name.
            QCOMPARE(&izleme::dataRequest(row.id), &row);
            QCOMPARE(izleme::findDataRequest(row.kind), &row);

            const std::vector<std::string> extra =
                row.id == RequestKind::MeterReading ? std::vector<std::string>{"tdshyr", "kythyr"}
                                                    : std::vector<std::string>{};
            QVERIFY2(shell.requests().data(row.id, extra), qPrintable(name));
            QByteArray wire = QByteArray::fromStdString(row.requestKeyword) + "\x01" "12001\x01";
            for (const std::string& f : extra) wire += QByteArray::fromStdString(f) + '\x01';
            QCOMPARE(link->takeWritten(), wire + kEnd);
            QCOMPARE(shell.shared.pendingKind, row.kind);
            QCOMPARE(shell.requestLine, izleme::fromCp1254(row.requestLine));

            link->feed("enerjial\x01#\x01" "1$3$2$0$7$" + kEnd);
            if (row.target == EnerjialTarget::None || row.target == EnerjialTarget::DateRange) {
                // A meter reading is answered by "sayacal", a date range by a
                // reply naming its dates: an "enerjial" is not read under them.
                QVERIFY2(called.empty(), qPrintable(name));
                QCOMPARE(shell.heading, QString());
                continue;
            }
            QCOMPARE(called.size(), std::size_t(1));
            QVERIFY2(called[0].kind == row.id, qPrintable(name));
            QCOMPARE(called[0].cursor, row.cursor >= 0 ? std::optional<int>(row.cursor) : std::nullopt);
            QCOMPARE(called[0].text, std::string("1$3$2$0$7$") + "\xF4\xF4\xF4");
            QCOMPARE(shell.statusLine, QStringLiteral("12001") + izleme::fromCp1254(row.statusText));
            QCOMPARE(shell.heading, QStringLiteral("12001") + izleme::fromCp1254(row.headingText));
            QVERIFY(shell.requests().pending().empty());
        }
    }

    // A data handler that could not show its reply keeps the heading it wrote.
    void handlerThatDidNotShowKeepsItsHeading() {
        auto* link = new FakeLink;
        FakeShell shell(link);
        shell.session().setLoginForm(izleme::test::demoLoginForm);
        shell.session().startConnectAndLogin();
        link->accept();
        shell.activeSerialText = QStringLiteral("12001");
        shell.router().subscribeData(RequestKind::HarmonicsPhase1, [&shell](const DataReply&) {
            shell.setHeading(QStringLiteral("hata"));
            return izleme::ReplyOutcome::NotShown;
        });
        bool later = false;
        shell.router().subscribeData(RequestKind::HarmonicsPhase1, [&later](const DataReply&) { later = true; });
        QVERIFY(shell.requests().data(RequestKind::HarmonicsPhase1));
        link->feed("enerjial\x01#\x01" "1$3$0$" + kEnd + "yenimesaj\x01" + kEnd);
        QCOMPARE(shell.heading, QStringLiteral("hata"));
        QVERIFY(later);                  // the other subscribers still run
        QVERIFY(shell.newMessageLink);   // and so does the rest of the read
        QVERIFY(shell.lampIsGreen);
    }
};

QTEST_MAIN(DataRequestRoundTripTest)
#include "data_request_round_trip.moc"
