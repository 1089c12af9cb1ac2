// The settings page in the real main window against a loopback peer: a read
// fills the boxes, "Set" writes exactly what the boxes show (never a start
// value, never a clamped or rounded one), a value read that a box cannot hold
// leaves it empty and marked, a group never read asks first, and decimals
// take either separator under a Turkish and a C locale.
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "control/ui/SettingsPage.h"
#include "gui/loopback_client.h"
#include "server/core/SharedState.h"
#include "support/ModalQuestion.h"

using namespace izleme;

namespace {

const auto request = test::message;

// Registers 166..180 as a relay keeps them: VT 1, CT 100, direction 1,
// cos 0.950 and 1.000, 12 stages, program 10, times 10, 10 and 14 s, the
// ratio limits 15 and 10.
QList<int> relayRegisters() { return {1, 100, 1, 950, 1000, 12, 10, 100, 100, 140, 0, 0, 0, 150, 100}; }

struct Client : test::LoopbackClient {
    SettingsPage* s = ana.findChild<SettingsPage*>();

    bool logIn() {
        const bool ok = LoopbackClient::logIn();
        ana.pages().Edit111->setText(QStringLiteral("12001"));
        ana.pageControl()->selectPage(5);
        // Focus moves between the boxes only in the active window.
        ana.activateWindow();
        return ok && QTest::qWaitForWindowActive(&ana);
    }
    // "Değerleri Oku" and the relay's reply with these registers from 166.
    bool read(const QList<int>& registers) {
        s->sabitoku->click();
        if (!takeReceived(request("tavrsabitiste", {"12001"}))) return false;
        QList<int> bytes;
        for (int r : registers) bytes << r / 256 << r % 256;
        ana.pages().Label2->clear();
        send(test::registerReply(bytes));
        return QTest::qWaitFor(
            [&] { return ana.pages().Label2->text() == QStringLiteral("12001 Nolu Cihaz Sabit Verileri"); }, 5000);
    }
    // Nothing reached the peer for a while.
    bool nothingSent() {
        QTest::qWait(200);
        const bool none = peer.received.isEmpty();
        if (!none) qWarning() << "sent" << peer.received;
        peer.received.clear();
        return none;
    }
    QString status() const { return ana.LblMesaj->text(); }
    static bool marked(QAbstractSpinBox* box) { return box->property("settingProblem").toBool(); }
    // The operator selects the box's text and types over it.
    static void typeInto(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

// The text with "." as the locale's decimal point.
QString dec(const char* text, const QString& point) { return QString::fromUtf8(text).replace(QLatin1Char('.'), point); }

}  // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { original_ = QLocale(); }
    void cleanup() { QLocale::setDefault(original_); }

    // After a read, a group's "Set" writes what the relay has except what the
    // operator changed: the transformer group keeps CT 100, the ratio group
    // the relay's capacitive ratio.
    void readFillsTheBoxesAndSetWritesWhatTheRelayHas() {
        Client c;
        QVERIFY(c.logIn());
        QVERIFY(c.read(relayRegisters()));
        QCOMPARE(c.s->spinCT->value(), 100);
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("100"));
        QCOMPARE(c.s->spinhedefcosind->text(), QStringLiteral("0.950"));
        QCOMPARE(c.s->spinalmasure->value(), 10);
        QCOMPARE(c.s->spinreaktiforan->value(), 15);
        QCOMPARE(c.s->spinkapasitiforan->value(), 10);
        QCOMPARE(c.s->LBLCT->text(), QStringLiteral("100"));  // the labels as before

        c.s->spinreaktiforan->setValue(20);
        c.s->Button11->click();  // read: no question
        QVERIFY(c.takeReceived(request("reakkaporanyaz", {"12001", "0", "200", "0", "100"})));
        c.s->spinreaktifhesyon->setValue(2);
        c.s->Button7->click();
        QVERIFY(c.takeReceived(request("akmgerilimyaz", {"12001", "0", "1", "0", "100", "0", "2"})));
        c.s->Button17->click();
        QVERIFY(c.takeReceived(request("cezasiniryaz", {"12001", "3", "182", "3", "232", "0", "12", "0", "10"})));
        c.s->Button5->click();
        QVERIFY(c.takeReceived(request("almacikmasureyaz", {"12001", "0", "100", "0", "100", "0", "140"})));
    }

    // A value read that its box cannot hold leaves the box empty and marked,
    // and its group's "Set" refuses with the box and the value read on the
    // status line until the operator enters a value.
    void valueReadThatDoesNotFitLeavesTheBoxEmpty() {
        Client c;
        QVERIFY(c.logIn());
        QList<int> regs = relayRegisters();
        regs[0] = 40000;  // VT
        regs[7] = 105;    // switch-in 10.5 s
        QVERIFY(c.read(regs));
        for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{c.s->spinvt, c.s->spinalmasure}) {
            QCOMPARE(box->text(), QString());
            QVERIFY(Client::marked(box));
        }
        QCOMPARE(c.s->spinvt->toolTip(),
                 QStringLiteral("Okunan 40000 kutuya sığmıyor (1 - 2000). Yazmak için kutuya bir değer girin."));
        QVERIFY(c.s->spinalmasure->toolTip().contains(QStringLiteral("10.5")));
        QVERIFY(!Client::marked(c.s->spinCT));
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("100"));
        QCOMPARE(c.s->spincikmasure->text(), QStringLiteral("10"));
        QCOMPARE(c.s->LBLVT->text(), QStringLiteral("40000"));

        // Showing the page again or leaving the box does not bring a value back.
        c.ana.pageControl()->selectPage(4);
        c.ana.pageControl()->selectPage(5);
        c.s->spinvt->setFocus();
        c.s->spinCT->setFocus();
        QCOMPARE(c.s->spinvt->text(), QString());

        c.s->Button7->click();
        QVERIFY(c.nothingSent());
        QCOMPARE(c.status(),
                 QStringLiteral("VT (Gerilim Trafosu): okunan 40000 kutuya sığmıyor (1 - 2000); yazılmadı."));
        c.s->Button5->click();
        QVERIFY(c.nothingSent());
        QCOMPARE(c.status(), QStringLiteral("Kademe Alma Süre: okunan 10.5 kutuya sığmıyor (tam sayı); yazılmadı."));
        // The other groups go out.
        c.s->Button11->click();
        QVERIFY(c.takeReceived(request("reakkaporanyaz", {"12001", "0", "150", "0", "100"})));

        // The value the box held before the read is no answer: entered again, it goes out.
        c.s->spinvt->setValue(1);
        QCOMPARE(c.s->spinvt->text(), QStringLiteral("1"));
        QVERIFY(!Client::marked(c.s->spinvt));
        c.s->Button7->click();
        QVERIFY(c.takeReceived(request("akmgerilimyaz", {"12001", "0", "1", "0", "100", "0", "1"})));
        Client::typeInto(c.s->spinalmasure, QStringLiteral("11"));
        QVERIFY(!Client::marked(c.s->spinalmasure));
        c.s->Button5->click();
        QVERIFY(c.takeReceived(request("almacikmasureyaz", {"12001", "0", "110", "0", "100", "0", "140"})));
        // A later read that fits clears the mark.
        Client::typeInto(c.s->spinvt, QString());
        QVERIFY(Client::marked(c.s->spinvt));
        QVERIFY(c.read(relayRegisters()));
        QCOMPARE(c.s->spinvt->text(), QStringLiteral("1"));
        QVERIFY(!Client::marked(c.s->spinvt));
    }

    // While no read of the device has filled a group, its "Set" asks first;
    // "Hayır" sends nothing. Another device asks again.
    void unreadGroupAsksFirst() {
        Client c;
        QVERIFY(c.logIn());
        {
            test::ModalQuestion no(QMessageBox::No);
            c.s->Button7->click();
            QTRY_VERIFY(no.asked);
            QCOMPARE(no.text, SettingsPage::unreadQuestionText());
            QCOMPARE(no.text, QStringLiteral("Bu cihazın ayarları okunmadı. Kutulardaki değerler cihaza yazılsın mı?"));
            QCOMPARE(no.defaultText, QStringLiteral("Hayır"));
        }
        QVERIFY(c.nothingSent());
        {
            test::ModalQuestion yes(QMessageBox::Yes);
            c.s->Button7->click();
            QTRY_VERIFY(yes.asked);
        }
        QVERIFY(c.takeReceived(request("akmgerilimyaz", {"12001", "0", "1", "0", "10", "0", "1"})));

        // A read fills every group: no more questions for this device.
        QVERIFY(c.read(relayRegisters()));
        for (QPushButton* set : {c.s->Button7, c.s->Button17, c.s->Button5, c.s->Button11}) {
            set->click();
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        }
        QVERIFY(c.takeReceived(request("akmgerilimyaz", {"12001", "0", "1", "0", "100", "0", "1"}) +
                               request("cezasiniryaz", {"12001", "3", "182", "3", "232", "0", "12", "0", "10"}) +
                               request("almacikmasureyaz", {"12001", "0", "100", "0", "100", "0", "140"}) +
                               request("reakkaporanyaz", {"12001", "0", "150", "0", "100"})));

        // Another device: its settings were never read.
        QVERIFY(c.listAndSelect(QStringLiteral("Fabrika"), QStringLiteral("KRT100"), QStringLiteral("Pano"),
                                QStringLiteral("12002")));
        QVERIFY(c.takeReceived(request("enertum", {"12002"})));
        c.ana.pageControl()->selectPage(5);
        {
            test::ModalQuestion no(QMessageBox::No);
            c.s->Button11->click();
            QTRY_VERIFY(no.asked);
        }
        QVERIFY(c.nothingSent());
    }

    // Decimals take "," and "." alike under either locale; "Set" writes what
    // the box shows at that moment, and a text that is not a number in the
    // box's range is refused with the reason, sending nothing.
    void decimalsTakeEitherSeparator_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("point");
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << QStringLiteral(",");
        QTest::newRow("C") << QLocale::c() << QStringLiteral(".");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral(".");
    }
    void decimalsTakeEitherSeparator() {
        QFETCH(QLocale, locale);
        QFETCH(QString, point);
        QLocale::setDefault(locale);
        Client c;
        QVERIFY(c.logIn());
        QVERIFY(c.read(relayRegisters()));
        QCOMPARE(c.s->spinhedefcosind->text(), dec("0.950", point));
        const struct {
            const char* typed;
            QByteArray high, low;
        } cases[] = {
            {"0.95", "3", "182"}, {"0,97", "3", "202"}, {"0.8", "3", "32"}, {"1", "3", "232"}, {"0,999", "3", "231"}};
        for (const auto& k : cases) {
            Client::typeInto(c.s->spinhedefcoskap, QString::fromLatin1(k.typed));
            QCOMPARE(c.s->spinhedefcoskap->text(), QString::fromLatin1(k.typed));  // as typed, at the press
            c.s->Button17->click();
            QVERIFY2(
                c.takeReceived(request("cezasiniryaz", {"12001", "3", "182", k.high, k.low, "0", "12", "0", "10"})),
                k.typed);
        }
        // Left, the box shows its value under the locale's separator; the same value goes out.
        Client::typeInto(c.s->spinhedefcoskap, QStringLiteral("0.96"));
        c.s->spinhedefcosind->setFocus();
        QCOMPARE(c.s->spinhedefcoskap->text(), dec("0.960", point));
        c.s->Button17->click();
        QVERIFY(c.takeReceived(request("cezasiniryaz", {"12001", "3", "182", "3", "192", "0", "12", "0", "10"})));

        // More decimals than the box holds cannot be typed; the fourth is refused.
        Client::typeInto(c.s->spinhedefcoskap, QStringLiteral("0,9505"));
        QCOMPARE(c.s->spinhedefcoskap->text(), QStringLiteral("0,950"));
        // Outside the limits, and an empty box: refused, whatever the focus does.
        Client::typeInto(c.s->spinhedefcoskap, QStringLiteral("0.5"));
        c.s->spinhedefcosind->setFocus();
        QCOMPARE(c.s->spinhedefcoskap->text(), dec("0.500", point));
        QVERIFY(Client::marked(c.s->spinhedefcoskap));
        c.s->Button17->click();
        QVERIFY(c.nothingSent());
        QCOMPARE(c.status(), QStringLiteral("Hedef Cos Kap.: %1 kutuya sığmıyor (%2 - %3); yazılmadı.")
                                 .arg(dec("0.500", point), dec("0.800", point), dec("1.000", point)));
        Client::typeInto(c.s->spinhedefcoskap, QString());
        c.s->spinhedefcosind->setFocus();
        QCOMPARE(c.s->spinhedefcoskap->text(), QString());
        c.s->Button17->click();
        QVERIFY(c.nothingSent());
        QCOMPARE(c.status(), QStringLiteral("Hedef Cos Kap.: kutu boş; yazılmadı."));
        // A whole-number box: out of its limits is shown as typed and refused too.
        Client::typeInto(c.s->spinCT, QStringLiteral("2500"));
        c.s->spinvt->setFocus();
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("2500"));
        c.s->Button7->click();
        QVERIFY(c.nothingSent());
        QCOMPARE(c.status(), QStringLiteral("CT (Akım Trafosu): 2500 kutuya sığmıyor (1 - 2000); yazılmadı."));
        // The arrows step inside the limits: from above them, down to the maximum.
        QTest::keyClick(c.s->spinCT, Qt::Key_Up);
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("2500"));
        QTest::keyClick(c.s->spinCT, Qt::Key_Down);
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("2000"));
        QTest::keyClick(c.s->spinCT, Qt::Key_Up);
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("2000"));
        QTest::keyClick(c.s->spinCT, Qt::Key_Down);
        QCOMPARE(c.s->spinCT->text(), QStringLiteral("1999"));
        QVERIFY(!Client::marked(c.s->spinCT));
        c.s->Button7->click();
        QVERIFY(c.takeReceived(request("akmgerilimyaz", {"12001", "0", "1", "7", "207", "0", "1"})));
    }

    // The step buttons of every box show their arrows against the page's
    // dark boxes, on a marked box too: the lightest and the darkest pixel of
    // each button lie well apart.
    void stepArrowsShowOnTheBoxes() {
        Client c;
        QVERIFY(c.logIn());
        QList<int> regs = relayRegisters();
        regs[0] = 40000;  // VT does not fit its box: marked
        QVERIFY(c.read(regs));
        QVERIFY(Client::marked(c.s->spinvt));
        QVERIFY(!Client::marked(c.s->spinCT));
        const auto contrast = [](QAbstractSpinBox* box, QStyle::SubControl button) {
            QStyleOptionSpinBox option;
            option.initFrom(box);
            option.subControls = QStyle::SC_All;
            option.frame = box->hasFrame();
            option.buttonSymbols = box->buttonSymbols();
            option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            const QRect r = box->style()->subControlRect(QStyle::CC_SpinBox, &option, button, box);
            const QImage image = box->grab().toImage();
            int lightest = 0;
            int darkest = 255;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const int l = image.pixelColor(x * image.width() / box->width(), y * image.height() / box->height())
                                      .lightness();
                    lightest = std::max(lightest, l);
                    darkest = std::min(darkest, l);
                }
            }
            return r.isEmpty() ? 0 : lightest - darkest;
        };
        for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(c.s->spinCT),
                                      static_cast<QAbstractSpinBox*>(c.s->spinhedefcosind),
                                      static_cast<QAbstractSpinBox*>(c.s->spinvt)}) {
            for (const auto button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
                const int seen = contrast(box, button);
                if (seen < 80) qWarning() << box->objectName() << button << "contrast" << seen;
                QVERIFY(seen >= 80);
            }
        }
    }

    // The page's groups have names of their own in the whole main window.
    void groupNamesAreTheirOwn() {
        Client c;
        QCOMPARE(c.s->grpOtoManuel->title(), QStringLiteral("Oto - Manuel Mod"));
        QCOMPARE(c.s->grpSetUp->title(), QStringLiteral("Set-Up"));
        QVERIFY(c.s->grpOtoManuel->isAncestorOf(c.s->Radiooto) && c.s->grpSetUp->isAncestorOf(c.s->radioOn));
        for (QObject* o : c.s->findChildren<QObject*>()) {
            if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_"))) continue;
            QCOMPARE(c.ana.findChildren<QObject*>(o->objectName()).size(), 1);
        }
    }

private:
    QLocale original_;
};

QTEST_MAIN(SettingsPageTest)
#include "settings_page.moc"
