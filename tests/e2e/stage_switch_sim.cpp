// A stage switch against the real merkez-sim over 127.0.0.1: the relay in
// automatic mode ignores the command, and once the pace is over the switch
// and the state boxes show the stage as the relay has it; in manual mode the
// relay obeys and the switch stays.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "control/ui/SettingsPage.h"
#include "control/ui/StagesPage.h"
#include "gui/shell_fixture.h"
#include "server/ui/Requests.h"
#include "support/SimClient.h"
#include "support/SimProcess.h"
#include "toolkit/ui/PowerButton.h"

using namespace izleme;

namespace {

// The demo's workshop relay; its stage 9 has no power and no phase, so the
// relay's own control never switches it.
const QString workshop = QStringLiteral("Atölye Kompanzasyon No: 12002");
constexpr std::size_t kStage9 = 8;

struct Relay : test::SimClient {
    StagesPage* stages = ana.findChild<StagesPage*>();
    SettingsPage* settings = ana.findChild<SettingsPage*>();

    void click(QAbstractButton* button) {
        for (int i = 0; i < 8; ++i)
            if (ana.pageControl()->widget(i)->isAncestorOf(button)) ana.pageControl()->selectPage(i);
        button->click();
    }
    // Nothing awaited any more: every asked reply is in.
    bool settled() {
        return QTest::qWaitFor([&] { return ana.requests().pending().empty(); }, 10000);
    }
    // The heading of a stored stage state reply shows within 10 s.
    bool statesCame() {
        return QTest::qWaitFor(
            [&] { return ana.pages().Label2->text() == QStringLiteral("12002 nolu cihaz kondansatör bilgileri"); },
            10000);
    }
    bool readStates() {
        ana.pages().Label2->clear();
        click(stages->Kondansatorcek);
        return statesCame();
    }
    // Clicks the stage switch, then waits out the pace and the states the page asks for after it.
    bool switchStage(std::size_t i) {
        click(stages->C[i]);
        if (!stages->stagePace->isActive()) return false;
        ana.pages().Label2->clear();
        return QTest::qWaitFor([&] { return !stages->stagePace->isActive(); }, 10000) && statesCame();
    }
    bool stageIn(std::size_t i) const {
        const bool in = stages->Kondrm[i]->isChecked();
        if (stages->durum[i]->isChecked() != in || !stages->Kondrm[i]->property("known").toBool()) {
            qWarning() << "state boxes disagree";
            return !in;
        }
        return in;
    }
};

}  // namespace

class StageSwitchSimTest : public QObject {
    Q_OBJECT
private slots:
    void theSwitchShowsWhatTheRelayDid() {
        test::SimProcess sim(test::steadyDemo);
        QVERIFY(sim.port() != 0);
        Relay r;
        QVERIFY(r.logIn(sim.port()));
        QVERIFY(r.select(workshop));
        QTRY_COMPARE_WITH_TIMEOUT(r.ana.pages().Label2->text(), QStringLiteral("12002 Nolu Cihaz Verileri"), 10000);
        QVERIFY(r.settled());
        QVERIFY(r.readStates());
        QVERIFY(!r.stageIn(kStage9));
        QVERIFY(!r.stages->C[kStage9]->isChecked());

        // Automatic mode (the relay's factory setting): the command is ignored.
        QVERIFY(r.switchStage(kStage9));
        QVERIFY2(!r.stages->C[kStage9]->isChecked(), "the switch still shows the ignored command");
        QVERIFY(!r.stageIn(kStage9));

        // Manual mode: the relay obeys, and the switch stays in.
        r.click(r.settings->RadioManual);
        r.click(r.settings->konmodgonder);
        QVERIFY(r.switchStage(kStage9));
        QVERIFY(r.stages->C[kStage9]->isChecked());
        QVERIFY(r.stageIn(kStage9));
        QVERIFY(r.switchStage(kStage9));
        QVERIFY(!r.stages->C[kStage9]->isChecked());
        QVERIFY(!r.stageIn(kStage9));
    }
};

QTEST_MAIN(StageSwitchSimTest)
#include "stage_switch_sim.moc"
