// What the stage switches and state boxes show against a loopback relay: the
// states the relay sent, not what the operator asked for, and "not known"
// (unchecked and dimmed) from another relay's selection until its states come.
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "control/ui/StagesPage.h"
#include "gui/loopback_client.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/PowerButton.h"

using namespace izleme;

namespace {

const auto request = test::message;

// A stage state reply: registers 66 and 67, the stage word in 67.
QByteArray stateReply(int word) { return test::registerReply({0, 0, (word >> 8) & 0xFF, word & 0xFF}); }

// An instantaneous values reply of registers 0..67 that carries the stage word.
QByteArray instantReply(int word) {
    QList<int> bytes(2 * 68, 0);
    bytes[134] = (word >> 8) & 0xFF;
    bytes[135] = word & 0xFF;
    return test::registerReply(bytes);
}

struct Client : test::LoopbackClient {
    StagesPage* stages = ana.findChild<StagesPage*>();

    // Lists and selects the compensation relay; its first request is answered
    // by reply (nothing when reply is empty) and the stage page put in front.
    bool select(const QString& serial, const QByteArray& reply) {
        if (!listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Pano ") + serial,
                           serial))
            return false;
        if (!takeReceived(request("enertum", {serial.toLatin1()}))) return false;
        if (!reply.isEmpty()) send(reply);
        ana.pageControl()->selectPage(4);
        return true;
    }
    // Asks for the states with "Kondansatör Durum Oku" and answers with word.
    bool readStates(const QByteArray& serial, int word) {
        ana.pages().Label2->clear();
        stages->Kondansatorcek->click();
        if (!takeReceived(request("kondasatordurum", {serial}))) return false;
        send(stateReply(word));
        const QString stored = QString::fromLatin1(serial) + QStringLiteral(" nolu cihaz kondansatör bilgileri");
        return QTest::qWaitFor([&] { return heading() == stored; }, 5000);
    }
    // Stages in per switch, per `Kondrm` box, per `durum` box; -1 where a box's state is not known.
    QList<int> switches() const {
        QList<int> in;
        for (int n = 0; n < 12; ++n)
            if (stages->C[static_cast<std::size_t>(n)]->isChecked()) in << n + 1;
        return in;
    }
    QList<int> boxes(const std::array<QCheckBox*, 12>& family) const {
        QList<int> in;
        for (int n = 0; n < 12; ++n) {
            QCheckBox* b = family[static_cast<std::size_t>(n)];
            if (!b->property("known").toBool()) {
                if (b->isChecked()) return {-2};  // checked while not known
                in << -1;
            } else if (b->isChecked()) {
                in << n + 1;
            }
        }
        return in;
    }
    bool bothFamilies(const QList<int>& expected) const {
        const bool ok = boxes(stages->Kondrm) == expected && boxes(stages->durum) == expected;
        if (!ok) qWarning() << "Kondrm" << boxes(stages->Kondrm) << "durum" << boxes(stages->durum);
        return ok;
    }
};

const QList<int> kNoneKnown(12, -1);

// The colour in the middle of a check box's indicator, as drawn.
QColor indicatorColour(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    return box->grab().toImage().pixelColor(r.center());
}

}  // namespace

class StageStatesTest : public QObject {
    Q_OBJECT
private slots:
    // A relay in automatic mode ignores a stage command: once the pace is over
    // the page asks for the states, and the switch goes back to what the
    // relay has. A relay that obeys keeps it.
    void switchesShowWhatTheRelayDid() {
        Client c;
        QVERIFY(c.logIn());
        QVERIFY(c.select(QStringLiteral("12001"), test::registerReply({0, 1})));
        QTRY_COMPARE(c.heading(), QStringLiteral("12001 Nolu Cihaz Verileri"));
        QVERIFY(c.readStates("12001", 0b101));
        QCOMPARE(c.switches(), (QList<int>{1, 3}));
        QVERIFY(c.bothFamilies({1, 3}));

        const struct {
            const char* relay;
            int wordAfter;
            QList<int> in;
        } commands[] = {{"automatic: ignored", 0b101, {1, 3}}, {"manual: obeyed", 0b10101, {1, 3, 5}}};
        for (const auto& command : commands) {
            PowerButton* c5 = c.stages->C[4];
            c5->click();
            QVERIFY(c.takeReceived(request("kondansatorcek", {"12001", "4", "255", "0"})));
            // While the pace runs the switch shows the command; neither the
            // refresh nor a reply to another read moves it.
            QVERIFY(c5->isChecked());
            c.ana.Timer1Timer();
            QVERIFY(c5->isChecked());
            QVERIFY2(!c.peer.received.contains("kondasatordurum"), command.relay);

            QVERIFY(QTest::qWaitFor([&] { return !c.stages->stagePace->isActive(); }, 5000));
            QVERIFY2(c.takeReceived(request("kondasatordurum", {"12001"})), command.relay);
            QCOMPARE(c.ana.LblGiden->text(), QStringLiteral("Lütfen bekleyin..."));
            c.ana.pages().Label2->clear();
            c.send(stateReply(command.wordAfter));
            QTRY_COMPARE(c.heading(), QStringLiteral("12001 nolu cihaz kondansatör bilgileri"));
            QCOMPARE(c.switches(), command.in);
            QVERIFY2(c.bothFamilies(command.in), command.relay);
            if (command.wordAfter == 0b10101) break;
            // The switch stands off again: the next click asks for the stage to come in.
            QVERIFY(!c5->isChecked());
        }
    }

    // After another relay is selected the previous relay's states do not
    // stay beside the new relay's dashes: no box is checked, every box is
    // dimmed and every switch is off, until the new relay's states come.
    void anotherRelayStartsWithNoStatesKnown() {
        Client c;
        QVERIFY(c.logIn());
        // Before any reply nothing is known either.
        QVERIFY(c.bothFamilies(kNoneKnown));
        QVERIFY(c.select(QStringLiteral("12001"), instantReply(0b10)));
        // The selection's reply carries the states: boxes and switches follow it.
        QTRY_VERIFY(c.bothFamilies({2}));
        QCOMPARE(c.switches(), QList<int>{2});
        const QColor knownOut = indicatorColour(c.stages->Kondrm[0]);
        QVERIFY(c.readStates("12001", 4095));
        QVERIFY(c.bothFamilies({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

        QVERIFY(c.select(QStringLiteral("12002"), test::registerReply({0, 1})));
        QVERIFY(c.bothFamilies(kNoneKnown));
        QCOMPARE(c.switches(), QList<int>{});
        c.ana.Timer1Timer();  // the refresh keeps them so while register 67 holds no value
        QVERIFY(c.bothFamilies(kNoneKnown));
        QTRY_COMPARE(c.heading(), QStringLiteral("12002 Nolu Cihaz Verileri"));
        QVERIFY(c.bothFamilies(kNoneKnown));  // a reply without the stage word leaves them not known
        QCOMPARE(c.stages->ca[0]->text(), QStringLiteral("---.-"));
        // "Not known" looks dimmer than "out".
        const QColor unknown = indicatorColour(c.stages->Kondrm[0]);
        QVERIFY2(unknown.lightness() < knownOut.lightness(),
                 qPrintable(unknown.name() + QStringLiteral(" vs ") + knownOut.name()));

        QVERIFY(c.readStates("12002", 0b100000000001));
        QVERIFY(c.bothFamilies({1, 12}));
        QCOMPARE(c.switches(), (QList<int>{1, 12}));
        QCOMPARE(indicatorColour(c.stages->Kondrm[1]), knownOut);
    }
};

QTEST_MAIN(StageStatesTest)
#include "stage_states.moc"
