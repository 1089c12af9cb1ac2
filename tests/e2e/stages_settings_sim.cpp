// Capacitor stages and relay settings against the real merkez-sim over
// 127.0.0.1: stage states and powers read, a stage switched in manual mode and
// read back, mode and set-up on the wire, every settings group written and
// read back; what "Set" puts on the relay is what the relay had, except what
// the operator changed, and never a value the boxes could not hold exactly.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "control/ui/SettingsPage.h"
#include "control/ui/StagesPage.h"
#include "gui/shell_fixture.h"
#include "server/ui/Requests.h"
#include "support/ModalQuestion.h"
#include "support/SimClient.h"
#include "support/SimProcess.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/PowerButton.h"

using namespace izleme;

namespace {

using test::steadyDemo;
// The demo's workshop relay: its stages and the phases they hang on, as its scenario gives them.
const QString workshop = QStringLiteral("Atölye Kompanzasyon No: 12002");
const double workshopKvar[12] = {2.5, 2.5, 5, 5, 5, 7.5, 7.5, 10, 0, 0, 0, 0};
const char* const workshopPhases[12] = {"r", "s", "t", "rst", "rst", "rst", "rst", "rst", "off", "off", "off", "off"};

// The demo scenario with the workshop relay holding these settings, in a file of dir.
QString workshopScenario(const QTemporaryDir& dir, const QJsonObject& settings) {
    return test::demoScenarioWith(dir, QStringLiteral("settings.json"), QStringLiteral("12002"),
                                  QJsonObject{{"settings", settings}});
}

struct Relay : test::SimClient {
    StagesPage* stages = ana.findChild<StagesPage*>();
    SettingsPage* settings = ana.findChild<SettingsPage*>();

    bool logIn(quint16 port) {
        if (!SimClient::logIn(port)) return false;
        ana.Timer1->stop();  // the test ticks the refresh itself
        return true;
    }
    // Clicks, waits for the heading of the stored reply, then runs one refresh tick.
    // Only the active page takes input: the page of the button first.
    void pageOf(QWidget* w) {
        for (int i = 0; i < 8; ++i)
            if (ana.pageControl()->widget(i)->isAncestorOf(w)) ana.pageControl()->selectPage(i);
    }
    void click(QAbstractButton* button) {
        pageOf(button);
        button->click();
    }
    // Clicks and waits for the heading of the stored reply. The one-second
    // refresh is stopped: what the pages show comes from the refresh that a
    // stored reply runs at once. The status line names what came in.
    bool read(QAbstractButton* button, const QString& heading, const QString& status) {
        ana.pages().Label2->clear();
        pageOf(button);
        button->click();
        const bool ok = QTest::qWaitFor([&] { return ana.pages().Label2->text() == heading; }, 10000);
        if (ana.LblMesaj->text() != status) qWarning() << "status line" << ana.LblMesaj->text();
        return ok && ana.LblMesaj->text() == status;
    }
    bool readStates() {
        return read(stages->Kondansatorcek, QStringLiteral("12002 nolu cihaz kondansatör bilgileri"),
                    QStringLiteral("12002 Seri Nolu Cihazın kondansatör durumları alınıyor."));
    }
    bool readPowers() {
        return read(stages->BitBtn2, QStringLiteral("12002 nolu cihaz kondansatör Güç bilgileri"),
                    QStringLiteral("12002 Seri Nolu Cihazın kondansatör Güçleri alınıyor."));
    }
    bool readSettings() {
        return read(settings->sabitoku, QStringLiteral("12002 Nolu Cihaz Sabit Verileri"),
                    QStringLiteral("12002 Seri Nolu Cihazın sabit değerleri alınıyor. "));
    }
    QList<bool> states() const {
        QList<bool> in;
        for (QCheckBox* b : stages->Kondrm) in << b->isChecked();
        return in;
    }
    QString decimal(const char* text) const {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLatin1Char(ana.state().decimalSeparator));
    }
    // The operator selects the box's text and types over it.
    static void typeInto(QAbstractSpinBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    QList<QString> readBack() const {
        QList<QString> shown;
        for (QLabel* l : settings->findChildren<QLabel*>())
            if (l->property("role").toString() == QLatin1String("readBack")) shown << l->text();
        return shown;
    }
    // Logs in to sim, selects the workshop relay and shows the settings page.
    bool start(quint16 port) {
        if (!logIn(port) || !select(workshop)) return false;
        if (!QTest::qWaitFor([&] { return ana.pages().Label2->text() == QStringLiteral("12002 Nolu Cihaz Verileri"); },
                             10000))
            return false;
        pageOf(settings);
        ana.activateWindow();
        return QTest::qWaitForWindowActive(&ana);
    }
    // The switches take commands again once the relay's pace is over, and
    // the states the page then asks for have come.
    bool switchesBack() {
        return QTest::qWaitFor([&] { return stages->C[0]->isEnabledTo(stages) && ana.requests().pending().empty(); },
                               10000);
    }
};

}  // namespace

class StagesSettingsSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { original_ = QLocale(); }
    void cleanup() { QLocale::setDefault(original_); }
    void stagesAndSettingsRoundTrip() {
        test::SimProcess sim(steadyDemo);
        QVERIFY(sim.port() != 0);
        Relay r;
        QVERIFY(r.logIn(sim.port()));
        QVERIFY(r.select(workshop));
        QTRY_COMPARE_WITH_TIMEOUT(r.ana.pages().Label2->text(), QStringLiteral("12002 Nolu Cihaz Verileri"), 10000);

        // Powers need the current transformer ratio: without it, dashes.
        QVERIFY(r.readPowers());
        QCOMPARE(r.stages->ca[0]->text(), r.decimal("---.-"));
        QVERIFY(r.readSettings());
        QCOMPARE(r.settings->LBLCT->text(), QStringLiteral("50"));
        QCOMPARE(r.settings->LBLVT->text(), QStringLiteral("1"));
        QCOMPARE(r.settings->LBLhdfcosind->text(), r.decimal("0.950"));
        // The boxes hold what was read.
        QCOMPARE(r.settings->spinCT->text(), QStringLiteral("50"));
        QCOMPARE(r.settings->spinhedefcosind->text(), r.decimal("0.950"));
        QCOMPARE(r.settings->spinkapasitiforan->text(), QStringLiteral("10"));
        for (int n = 0; n < 12; ++n) {
            const QString kvar = QStringLiteral("%1").arg(workshopKvar[n], 5, 'f', 1, QLatin1Char('0'));
            QCOMPARE(r.stages->ca[static_cast<std::size_t>(n)]->text(), r.decimal(kvar.toLatin1().constData()));
            QCOMPARE(r.stages->ca_faz[static_cast<std::size_t>(n)]->text(), QString::fromLatin1(workshopPhases[n]));
        }

        // Manual mode, then stage 1 in and out by hand; nothing else moves.
        r.click(r.settings->RadioManual);
        r.click(r.settings->konmodgonder);
        QVERIFY(r.readStates());
        QList<bool> expected = r.states();
        for (int i = 0; i < 12; ++i) QCOMPARE(r.stages->durum[static_cast<std::size_t>(i)]->isChecked(), expected[i]);
        const bool wasIn = expected[0];
        if (wasIn) {  // the switch is local: bring it to "on" quietly, then switch out and in
            r.stages->C[0]->setChecked(true);
        }
        r.click(r.stages->C[0]);  // now the opposite of what the relay had
        QVERIFY(r.readStates());
        expected[0] = !wasIn;
        QCOMPARE(r.states(), expected);
        QVERIFY(r.switchesBack());
        r.click(r.stages->C[0]);
        QVERIFY(r.readStates());
        expected[0] = wasIn;
        QCOMPARE(r.states(), expected);
        QVERIFY(r.switchesBack());
        r.stages->C[7]->setChecked(false);
        r.click(r.stages->C[7]);  // stage 8 in
        QVERIFY(r.readStates());
        QVERIFY(r.stages->Kondrm[7]->isChecked());
        QVERIFY(r.stages->durum[7]->isChecked());

        // Set-up off takes every stage out.
        r.click(r.settings->RadioOff);
        r.click(r.settings->Button6);
        QVERIFY(r.readStates());
        QCOMPARE(r.states(), QList<bool>(12, false));
        r.click(r.settings->radioOn);
        r.click(r.settings->Button6);

        // Every group written, then read back together.
        SettingsPage* s = r.settings;
        s->spinvt->setValue(2);
        s->spinCT->setValue(60);
        s->spinreaktifhesyon->setValue(2);
        s->spinhedefcosind->setValue(0.970);
        s->spinhedefcoskap->setValue(0.985);
        s->spinkademesayisi->setValue(8);
        s->spinprogram->setValue(3);
        s->spinalmasure->setValue(1800);
        s->spincikmasure->setValue(20);
        s->spindesarjsure->setValue(45);
        s->spinreaktiforan->setValue(20);
        s->spinkapasitiforan->setValue(25);
        for (QPushButton* set : {s->Button7, s->Button17, s->Button5, s->Button11}) r.click(set);
        QCOMPARE(r.ana.LblGiden->text(), QStringLiteral("Reaktif-Kapasitif oranlar yazılıyor.Lütfen bekleyin..."));
        QVERIFY(r.readSettings());
        const QList<QPair<QLabel*, QString>> readBack{
            {s->LBLVT, "2"},
            {s->LBLCT, "60"},
            {s->lblreaktifhesyon, "2"},
            {s->LBLhdfcosind, r.decimal("0.970")},
            {s->LBLhdfcoskap, r.decimal("0.985")},
            {s->lblkdmsayisi, "8"},
            {s->lblprogram, "3"},
            {s->lblalmasure, "1800"},
            {s->lblcikmasure, "20"},
            {s->lbldesarjsure, "45"},
            {s->lblreaktiforan, "20"},
            {s->lblkapasitiforan, "25"},
        };
        for (const auto& [label, text] : readBack) QCOMPARE(label->text(), text);

        // The relay keeps its stage powers in units of the new ratio; the
        // page still shows kVAr.
        QVERIFY(r.readPowers());
        QCOMPARE(r.stages->ca[7]->text(), r.decimal("010.0"));
        QCOMPARE(r.stages->ca[0]->text(), r.decimal("002.5"));
    }

    // A relay that holds VT 40000 and a switch-in time of 10.5 s: "Set"
    // writes what the relay has except what the operator changed, refuses
    // while a box could not take its value read, and asks while nothing was
    // read.
    void setWritesWhatTheRelayHas() {
        QTemporaryDir dir;
        const QString scenario =
            workshopScenario(dir, QJsonObject{{"vtRatio", 40000}, {"switchInSeconds", 10.5}, {"ctRatio", 100}});
        QVERIFY(!scenario.isEmpty());
        test::SimProcess sim({"--seed", "1", "--records-every", "0", "--scenario", scenario});
        QVERIFY(sim.port() != 0);
        Relay r;
        QVERIFY(r.start(sim.port()));
        SettingsPage* s = r.settings;

        // Nothing read yet: "Hayır" leaves the relay as it is.
        s->spinreaktiforan->setValue(20);
        {
            test::ModalQuestion no(QMessageBox::No);
            r.click(s->Button11);
            QTRY_VERIFY(no.asked);
        }
        QVERIFY(r.readSettings());
        const QList<QString> relay{"40000", "100", "1", r.decimal("0.950"), r.decimal("1.000"), "12", "10", "10", "10",
                                   "14",    "15",  "10"};
        QCOMPARE(r.readBack(), relay);

        // What the boxes could not hold stays empty, and its group goes nowhere.
        QCOMPARE(s->spinvt->text(), QString());
        QCOMPARE(s->spinalmasure->text(), QString());
        QCOMPARE(s->spinCT->text(), QStringLiteral("100"));
        r.click(s->Button7);
        QCOMPARE(r.ana.LblMesaj->text(),
                 QStringLiteral("VT (Gerilim Trafosu): okunan 40000 kutuya sığmıyor (1 - 2000); yazılmadı."));
        r.click(s->Button5);
        QVERIFY(r.ana.LblMesaj->text().startsWith(
            QStringLiteral("Kademe Alma Süre: okunan %1 kutuya sığmıyor").arg(r.decimal("10.5"))));
        // One box changed in a group: the others go out as the relay had them.
        s->spinreaktiforan->setValue(20);
        r.click(s->Button11);
        s->spinvt->setValue(2);
        s->spinreaktifhesyon->setValue(3);
        r.click(s->Button7);
        QVERIFY(r.readSettings());
        QCOMPARE(r.readBack(), (QList<QString>{"2", "100", "3", r.decimal("0.950"), r.decimal("1.000"), "12", "10",
                                               "10", "10", "14", "20", "10"}));
        // Read again, the switch-in time still does not fit; typed, it goes out with the others.
        QCOMPARE(s->spinalmasure->text(), QString());
        Relay::typeInto(s->spinalmasure, QStringLiteral("12"));
        r.click(s->Button5);
        QVERIFY(r.readSettings());
        QCOMPARE(r.readBack(), (QList<QString>{"2", "100", "3", r.decimal("0.950"), r.decimal("1.000"), "12", "10",
                                               "12", "10", "14", "20", "10"}));
        QCOMPARE(s->spinalmasure->text(), QStringLiteral("12"));
    }

    // Power factors typed with either separator reach the relay as typed,
    // under a Turkish and a C locale.
    void decimalsReachTheRelayAsTyped_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey);
        QTest::newRow("C") << QLocale::c();
    }
    void decimalsReachTheRelayAsTyped() {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        test::SimProcess sim(steadyDemo);
        QVERIFY(sim.port() != 0);
        Relay r;
        QVERIFY(r.start(sim.port()));
        QVERIFY(r.readSettings());
        SettingsPage* s = r.settings;
        Relay::typeInto(s->spinhedefcosind, QStringLiteral("0.97"));
        Relay::typeInto(s->spinhedefcoskap, QStringLiteral("0,985"));
        r.click(s->Button17);
        QVERIFY(r.readSettings());
        QCOMPARE(s->LBLhdfcosind->text(), r.decimal("0.970"));
        QCOMPARE(s->LBLhdfcoskap->text(), r.decimal("0.985"));
        QCOMPARE(s->spinhedefcosind->text(), r.decimal("0.970"));
        // Out of the box's range: refused, and the relay keeps its value.
        Relay::typeInto(s->spinhedefcosind, QStringLiteral("0.5"));
        r.click(s->Button17);
        QVERIFY(r.ana.LblMesaj->text().startsWith(
            QStringLiteral("Hedef Cos İnd: %1 kutuya sığmıyor").arg(r.decimal("0.500"))));
        QVERIFY(r.readSettings());
        QCOMPARE(s->LBLhdfcosind->text(), r.decimal("0.970"));
    }

private:
    QLocale original_;
};

QTEST_MAIN(StagesSettingsSimTest)
#include "stages_settings_sim.moc"
