// The over-current relay page on the whole client: its three requests, the
// question before a pull, the relay output byte on the wire, the seven-field
// reply, and the relay's own registers shown once when its selection's reply
// is stored, both read the same way.
#include <QtTest>
#include <cstring>

#include "control/ui/RelayPage.h"
#include "gui/loopback_client.h"
#include "registers/core/RefreshLoop.h"
#include "support/ModalQuestion.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/PowerButton.h"

using namespace izleme;
using izleme::test::LoopbackClient;
using izleme::test::ModalQuestion;

namespace {

// The relay's registers 0..11 as reply bytes: second, minute, hour, day,
// outputs, settings count, month, year, then four currents as singles.
QList<int> relayRegisterBytes(const QList<int>& clock, const QList<float>& currents) {
    QList<int> bytes = clock;
    for (float f : currents) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8) bytes << int((bits >> shift) & 0xFF);
    }
    return bytes;
}

QByteArray akimdegerleri(const QList<QByteArray>& fields) { return test::message("akimdegerleri", fields); }

}  // namespace

class RelayPageTest : public QObject {
    Q_OBJECT

    // Lists and selects the over-current relay 13001; its page is then in front.
    RelayPage* selectRelay(LoopbackClient& c) {
        if (!c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KLM200"), QStringLiteral("Trafo Koruma Rölesi"),
                             QStringLiteral("13001")))
            return nullptr;
        if (!c.takeReceived(test::message("enertum", {"13001"}))) return nullptr;
        return c.ana.findChild<RelayPage*>();
    }

private slots:
    // Without a connection a pull goes nowhere, and the request line says that it did not go.
    void aPullThatCannotGoOutClaimsNothing() {
        LoopbackClient c;
        QVERIFY(c.shell.startWithoutLogin());
        auto* p = c.ana.findChild<RelayPage*>();
        QVERIFY(p);
        c.ana.LblGiden->setText(QStringLiteral("önceki"));
        p->VrShadowButton1Click();  // the page is not in front: its button takes no click
        QCOMPARE(c.ana.LblGiden->text(), QStringLiteral("Sunucuya bağlı değil: istek gönderilmedi."));
        QVERIFY(c.peer.received.isEmpty());
    }

    void requestsCarryTheSerialAndTheOutputByte() {
        LoopbackClient c;
        QVERIFY(c.logIn());
        RelayPage* p = selectRelay(c);
        QVERIFY(p);
        // The serial as it stands in the entry's caption, before trimming.
        QCOMPARE(p->Sno->text(), QStringLiteral(" 13001"));

        const struct {
            bool r1, r2, r3;
            char byte;
        } pulls[] = {{true, false, true, '\x50'}, {false, false, false, '\0'}, {true, true, true, '\x70'}};
        for (const auto& pull : pulls) {
            p->role1->setChecked(pull.r1);
            p->role2->setChecked(pull.r2);
            p->role3->setChecked(pull.r3);
            c.ana.LblMesaj->setText(QStringLiteral("eski"));
            ModalQuestion yes(QMessageBox::Yes);
            p->VrShadowButton1->click();
            QVERIFY(yes.asked);
            QVERIFY(c.takeReceived(test::message("roleaktif", {" 13001", QByteArray(1, pull.byte)})));
            QCOMPARE(c.ana.LblGiden->text(), QStringLiteral(" Röle çekme isteği gönderildi"));
            QCOMPARE(c.ana.LblMesaj->text(), QString());
        }
        // Clicking a power button changes it; the values request and the settings write carry no status text.
        p->role2->setChecked(false);
        QTest::mouseClick(p->role2, Qt::LeftButton, {}, p->role2->rect().center());
        QVERIFY(p->role2->isChecked());
        c.ana.LblGiden->setText(QStringLiteral("önceki"));
        p->VrShadowButton2->click();
        QVERIFY(c.takeReceived(test::message("AARdegerlerioku", {" 13001"})));
        p->VrShadowButton3->click();
        QVERIFY(c.takeReceived(test::message("sabitleriyaz", {})));
        QCOMPARE(c.ana.LblGiden->text(), QStringLiteral("önceki"));
    }

    // "Röleleri Çek" asks first, naming the active device; only "Evet" pulls.
    // "Hayır" is the default: Return, Escape and "Hayır" send nothing and change nothing.
    void aPullAsksFirstAndNoIsTheDefault() {
        LoopbackClient c;
        QVERIFY(c.logIn());
        RelayPage* p = selectRelay(c);
        QVERIFY(p);
        p->role1->setChecked(true);
        p->role3->setChecked(true);
        const struct {
            const char* how;
            QMessageBox::StandardButton button;
            Qt::Key key;
        } refusals[] = {{"Hayır", QMessageBox::No, Qt::Key_unknown},
                        {"Return", QMessageBox::NoButton, Qt::Key_Return},
                        {"Escape", QMessageBox::NoButton, Qt::Key_Escape}};
        for (const auto& refusal : refusals) {
            c.ana.LblGiden->setText(QStringLiteral("önceki"));
            c.ana.LblMesaj->setText(QStringLiteral("eski"));
            ModalQuestion question(refusal.button, refusal.key);
            p->VrShadowButton1->click();
            QVERIFY2(question.asked, refusal.how);
            QCOMPARE(question.text, QStringLiteral("13001 Seri Nolu rölenin seçili çıkışları çekilsin mi?"));
            QCOMPARE(question.yesText, QStringLiteral("Evet"));
            QCOMPARE(question.noText, QStringLiteral("Hayır"));
            QCOMPARE(question.defaultText, QStringLiteral("Hayır"));
            QTest::qWait(100);
            QVERIFY2(c.peer.received.isEmpty(), refusal.how);
            QCOMPARE(c.ana.LblGiden->text(), QStringLiteral("önceki"));
            QCOMPARE(c.ana.LblMesaj->text(), QStringLiteral("eski"));
            QVERIFY(p->role1->isChecked() && !p->role2->isChecked() && p->role3->isChecked());
        }
        ModalQuestion yes(QMessageBox::Yes);
        p->VrShadowButton1->click();
        QVERIFY(yes.asked);
        QVERIFY(c.takeReceived(test::message("roleaktif", {" 13001", QByteArray(1, '\x50')})));
        QCOMPARE(c.ana.LblGiden->text(), QStringLiteral(" Röle çekme isteği gönderildi"));
    }

    // The relay's own texts read like its registers: one decimal in the
    // locale's notation, the full date and time; the serial and a text that
    // is no number show as sent.
    void theSevenFieldReplyReadsLikeTheRegisters() {
        LoopbackClient c;
        QVERIFY(c.logIn());
        RelayPage* p = selectRelay(c);
        QVERIFY(p);
        for (const char sep : {',', '.'}) {
            c.ana.state().decimalSeparator = sep;
            const QString s = QString(QLatin1Char(sep));
            c.send(akimdegerleri({"12.5", "13.0", "53.3364906311035", "0.4", "123456", "01.02.09", "5:9:1"}));
            QTRY_COMPARE(p->Saat->text(), QStringLiteral("05:09:01"));
            QCOMPARE(p->akim1->text(), QStringLiteral("12") + s + QStringLiteral("5"));
            QCOMPARE(p->akim2->text(), QStringLiteral("13") + s + QStringLiteral("0"));
            QCOMPARE(p->akim3->text(), QStringLiteral("53") + s + QStringLiteral("3"));
            QCOMPARE(p->akimt->text(), QStringLiteral("0") + s + QStringLiteral("4"));
            QCOMPARE(p->Sno->text(), QStringLiteral("123456"));
            QCOMPARE(p->Trh->text(), QStringLiteral("01.02.2009"));
            c.send(akimdegerleri({"hata", "", "13.0", "0.4", "123456", "?", "10:15:00"}));
            QTRY_COMPARE(p->Saat->text(), QStringLiteral("10:15:00"));
            QCOMPARE(p->akim1->text(), QStringLiteral("hata"));
            QCOMPARE(p->akim2->text(), QString());
            QCOMPARE(p->Trh->text(), QStringLiteral("?"));
        }
        // The serial of the reply is the device field of the page's next request.
        p->VrShadowButton2->click();
        QVERIFY(c.takeReceived(test::message("AARdegerlerioku", {"123456"})));
    }

    void theRelaysRegistersFillTheDisplaysOnce() {
        LoopbackClient c;
        QVERIFY(c.logIn());
        RelayPage* p = selectRelay(c);
        QVERIFY(p);
        c.ana.state().decimalSeparator = ',';

        // 53.3364906311035 is what a single holds of 53.33649.
        c.send(test::registerReply(relayRegisterBytes({5, 7, 14, 4, 0, 0, 3, 24}, {12.5f, 13.25f, 53.33649f, 0.125f})));
        QTRY_COMPARE(p->Saat->text(), QStringLiteral("14:07:05"));
        QCOMPARE(p->Trh->text(), QStringLiteral("04.03.2024"));
        QCOMPARE(p->akim1->text(), QStringLiteral("12,5"));
        QCOMPARE(p->akim2->text(), QStringLiteral("13,3"));
        QCOMPARE(p->akim3->text(), QStringLiteral("53,3"));
        QCOMPARE(p->akimt->text(), QStringLiteral("0,1"));
        QCOMPARE(p->Sno->text(), QStringLiteral(" 13001"));

        // A values reply overwrites them, and the refresh does not write them back.
        c.send(akimdegerleri({"1.0", "2.0", "3.0", "0.1", "13001", "04.03.24", "14:07:09"}));
        QTRY_COMPARE(p->Saat->text(), QStringLiteral("14:07:09"));
        c.ana.refreshLoop().tick();
        QSignalSpy refreshes(c.ana.Timer1, &QTimer::timeout);
        c.ana.Timer1->start();
        QTest::qWait(1300);
        QVERIFY(!refreshes.isEmpty());  // the wait did see the refresh run
        QCOMPARE(p->Saat->text(), QStringLiteral("14:07:09"));
        QCOMPARE(p->akim1->text(), QStringLiteral("1,0"));
        QCOMPARE(p->Trh->text(), QStringLiteral("04.03.2024"));
    }

    void registersWithoutAValueShowDashes() {
        LoopbackClient c;
        QVERIFY(c.logIn());
        RelayPage* p = selectRelay(c);
        QVERIFY(p);
        // A short reply: registers 0..2 only (clock, day, output byte, settings count).
        c.send(test::registerReply({30, 59, 23, 31, 0, 0}));
        QTRY_COMPARE(p->Saat->text(), QStringLiteral("23:59:30"));
        QCOMPARE(p->Trh->text(), QStringLiteral("31.--.----"));
        for (LedDisplay* d : {p->akim1, p->akim2, p->akim3, p->akimt}) QCOMPARE(d->text(), QStringLiteral("-"));
    }
};

QTEST_MAIN(RelayPageTest)
#include "relay_page.moc"
