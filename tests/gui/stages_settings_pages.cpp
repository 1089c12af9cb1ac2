// The capacitor stages page and the settings page in the real main window: the
// requests and commands they put on the wire (read by a loopback peer), and
// what the one-second refresh shows from the register table.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "control/ui/SettingsPage.h"
#include "control/ui/StagesPage.h"
#include "gui/loopback_client.h"
#include "registers/ui/ClientModel.h"
#include "registers/ui/TVD1KAL.h"
#include "server/core/SharedState.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/PowerButton.h"

using namespace izleme;

namespace {

// A request goes out framed like any message.
const auto request = test::message;

// The client logged in against a loopback peer, device 12001 in `Edit111`,
// with the one-second refresh stopped so that the test decides when it runs.
struct Client : test::LoopbackClient {
    // Both page pointers are looked up once, when the client is built, in the main window that the
    // loopback base constructs first. stagePageHasItsNamedControls checks that the stages page is
    // found.
    StagesPage* stages = ana.findChild<StagesPage*>();
    SettingsPage* settings = ana.findChild<SettingsPage*>();

    // The device number and the point separator are set after the base login, so every expected
    // request carries "12001" and every expected number uses '.' unless a test sets another
    // separator. The login's own result is passed through unchanged.
    bool logIn() {
        const bool ok = LoopbackClient::logIn();
        ana.pages().Edit111->setText(QStringLiteral("12001"));
        ana.state().decimalSeparator = '.';
        return ok;
    }
    // Only the active page takes input.
    void stagePage() { ana.pageControl()->selectPage(4); }
    // Page 4 holds the stage switches and page 5 the settings, the same indexes the tests use for
    // the sheets and for selectPage.
    void settingsPage() { ana.pageControl()->selectPage(5); }
    RegisterTable& table() { return shell.forms.FrmAna->model().table(); }
    // Values go into row 1, the row that resetRow(1) later clears. The store is verified, so a
    // register the table refuses fails the test at once.
    void store(int reg, double value) { QVERIFY(table().setValue(1, reg, value)); }
    QString status() const { return ana.LblMesaj->text(); }
    // LblGiden carries the line about the last request sent and LblMesaj the general status. The
    // tests check the two separately.
    QString requestLine() const { return ana.LblGiden->text(); }
    // isEnabledTo(stages) looks only at the switch and its ancestors up to the stages page, so a
    // page that is not in front does not count as disabled. The result is true only if all
    // switches in C match.
    bool switchesEnabled(bool enabled) const {
        for (PowerButton* c : stages->C)
            if (c->isEnabledTo(stages) != enabled) return false;
        return true;
    }
};

}  // namespace

class StagesSettingsPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Before any login or refresh, each of the twelve stages has a power display reading "000.00",
    // an empty phase display, a disabled state box and a switch.
    void stagePageHasItsNamedControls() {
        Client c;
        QVERIFY(c.stages != nullptr);
        QWidget* sheet = c.ana.pages().sheets[4];
        // n runs from 1 to 12 because the object names are numbered from one, while the arrays C,
        // ca and Kondrm are indexed from zero. The first six power displays are named CA1..CA6 and
        // the rest ca7..ca12.
        for (int n = 1; n <= 12; ++n) {
            const QString power = n <= 6 ? QStringLiteral("CA%1").arg(n) : QStringLiteral("ca%1").arg(n);
            QVERIFY(sheet->findChild<LedDisplay*>(power) != nullptr);
            QCOMPARE(sheet->findChild<LedDisplay*>(power)->text(), QStringLiteral("000.00"));
            QCOMPARE(sheet->findChild<LedDisplay*>(QStringLiteral("ca%1_faz").arg(n))->text(), QString());
            QVERIFY(!sheet->findChild<QCheckBox*>(QStringLiteral("Kondrm%1").arg(n))->isEnabled());
            QVERIFY(sheet->findChild<PowerButton*>(QStringLiteral("C%1").arg(n)) != nullptr);
            // The summary sits on page 0, in Panel7.
            QCheckBox* summary = c.ana.pages().Panel7->findChild<QCheckBox*>(QStringLiteral("durum%1").arg(n));
            QVERIFY(summary != nullptr);
            QVERIFY(!summary->isEnabled());
        }
        QCOMPARE(c.stages->Grup1->title(), QStringLiteral("Grup1"));
        // C[5] is the sixth switch and C[6] the seventh, so this check puts the border between
        // Grup1 and Grup2 after stage six.
        QVERIFY(c.stages->Grup1->isAncestorOf(c.stages->C[5]) && c.stages->Grup2->isAncestorOf(c.stages->C[6]));
    }

    // Each read request sets the pending kind and moves the table cursor to a register the refresh
    // later reads: 66 for the stage states (the stage word tests store 66 and 67), 192 for the
    // stage powers (ca[0] shows 192) and 166 for the constants (LBLVT shows 166).
    void readRequestsSetKindCursorAndLines() {
        Client c;
        QVERIFY(c.logIn());
        // The status is set first so the test can tell which requests leave it and which clear it.
        c.ana.LblMesaj->setText(QStringLiteral("önceki"));
        c.stagePage();
        c.stages->Kondansatorcek->click();
        QVERIFY(c.takeReceived(request("kondasatordurum", {"12001"})));
        QCOMPARE(c.ana.state().pendingKind, std::string("kondasatordurum"));
        QCOMPARE(c.table().cursor(), 66);
        // The states request shows only the waiting text, without the "istendi" sentence that the
        // other two requests put in front of it.
        QCOMPARE(c.requestLine(), QStringLiteral("Lütfen bekleyin..."));
        QCOMPARE(c.status(), QStringLiteral("önceki"));  // left as it was

        c.stages->BitBtn2->click();
        QVERIFY(c.takeReceived(request("kondasatorgucdurum", {"12001"})));
        QCOMPARE(c.ana.state().pendingKind, std::string("kondasatorgucdurum"));
        QCOMPARE(c.table().cursor(), 192);
        QCOMPARE(c.requestLine(), QStringLiteral("Kondansatör durumları istendi.Lütfen bekleyin..."));
        // The powers request clears the status, while the states request above left it as it was.
        QCOMPARE(c.status(), QString());

        c.settingsPage();
        c.settings->sabitoku->click();
        QVERIFY(c.takeReceived(request("tavrsabitiste", {"12001"})));
        // The settings read sends the keyword "tavrsabitiste" but records the pending kind
        // "sabitler", so here the wire keyword and the kind differ.
        QCOMPARE(c.ana.state().pendingKind, std::string("sabitler"));
        QCOMPARE(c.table().cursor(), 166);
        QCOMPARE(c.requestLine(), QStringLiteral("Sabit değerler istendi.Lütfen bekleyin..."));
    }

    // The state boxes on both pages follow bits 0..11 of the stage word, and
    // keep their state while register 67 holds the no-value mark.
    void stateBoxesFollowTheStageWord() {
        Client c;
        // The lambda gives the one-based numbers of the ticked boxes. It returns {-1} when the
        // stages page and the summary on page 0 disagree, so one comparison checks both pages.
        auto checked = [&c] {
            QList<int> in, summary;
            for (int n = 0; n < 12; ++n) {
                if (c.stages->Kondrm[static_cast<std::size_t>(n)]->isChecked()) in << n + 1;
                if (c.stages->durum[static_cast<std::size_t>(n)]->isChecked()) summary << n + 1;
            }
            return in == summary ? in : QList<int>{-1};
        };
        // With an empty table the first refresh ticks nothing.
        c.ana.Timer1Timer();
        QCOMPARE(checked(), QList<int>{});
        c.store(66, 0);
        // 5 is binary 101, which sets bits 0 and 2, so stages 1 and 3 tick.
        c.store(67, 5);
        c.ana.Timer1Timer();
        QCOMPARE(checked(), (QList<int>{1, 3}));
        c.store(66, 3);
        // 4095 is twelve set bits, so every box ticks.
        c.store(67, 4095);
        c.ana.Timer1Timer();
        QCOMPARE(checked(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // With the row cleared, the refresh finds no value and leaves the boxes as they were
        // instead of unticking them.
        c.table().resetRow(1);  // another device selected
        c.ana.Timer1Timer();
        QCOMPARE(checked(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    }

    void powersAndPhasesWithDashesForNoValue() {
        Client c;
        // With a comma separator the no-value text becomes "---,-", so the dashes follow the
        // separator too.
        c.ana.state().decimalSeparator = ',';
        c.ana.Timer1Timer();
        QCOMPARE(c.stages->ca[0]->text(), QStringLiteral("---,-"));
        QCOMPARE(c.stages->ca_faz[0]->text(), QStringLiteral("-"));
        // Register 167 is the one LBLCT shows in the settings read-back. The power display ca[n]
        // reads register 192 + n: 192 fills ca[0] and 203 fills ca[11].
        c.store(167, 200);
        c.store(192, 1250);
        c.store(203, 0);
        c.store(206, 4);
        c.store(207, 1);
        c.ana.Timer1Timer();
        // 1250 shows as 25,0 and, further down, 2500 as 50,0, so the display scales with the
        // register. A stored zero still shows digits, not dashes.
        QCOMPARE(c.stages->ca[0]->text(), QStringLiteral("025,0"));
        QCOMPARE(c.stages->ca[11]->text(), QStringLiteral("000,0"));
        QCOMPARE(c.stages->ca[1]->text(), QStringLiteral("---,-"));  // register 193 still empty
        // Registers 206 and 207 feed ca_faz[0] and ca_faz[1]: 4 shows "rst" and 1 shows "r".
        QCOMPARE(c.stages->ca_faz[0]->text(), QStringLiteral("rst"));
        QCOMPARE(c.stages->ca_faz[1]->text(), QStringLiteral("r"));
        c.store(206, 5);  // no phase: the display keeps its text
        c.ana.Timer1Timer();
        QCOMPARE(c.stages->ca_faz[0]->text(), QStringLiteral("rst"));
        // Another page in front: the refresh goes on.
        c.ana.pageControl()->selectPage(5);
        c.store(192, 2500);
        c.ana.Timer1Timer();
        // The power display changes although page 5 is in front.
        QCOMPARE(c.stages->ca[0]->text(), QStringLiteral("050,0"));
    }

    // A stage switch sends its command, and the twelve switches, and only
    // they, stay disabled for the relay's pace instead of the window freezing.
    void stageSwitchSendsAndPaces() {
        Client c;
        QVERIFY(c.logIn());
        c.stagePage();
        // A read request goes out first and is taken off the wire, so each later takeReceived sees
        // only what the switches send.
        c.stages->BitBtn2->click();
        QVERIFY(c.takeReceived(request("kondasatorgucdurum", {"12001"})));

        PowerButton* c5 = c.stages->C[4];
        QVERIFY(!c5->isChecked());
        c5->click();
        QVERIFY(c5->isChecked());
        // The fields are the device, the zero-based switch index (C[4] sends "4"), 255 to switch
        // on or 0 to switch off, and a trailing 0.
        QVERIFY(c.takeReceived(request("kondansatorcek", {"12001", "4", "255", "0"})));
        QCOMPARE(c.requestLine(), QStringLiteral("Kondansatör Çekiliyor Lütfen bekleyin..."));
        QVERIFY(c.switchesEnabled(false));
        // The pace lasts 2500 ms. The QTRY checks below wait up to 10000 ms for it to end and for
        // the switches to come back.
        QCOMPARE(c.stages->stagePace->interval(), 2500);
        QVERIFY(c.stages->stagePace->isActive());
        // The rest of the window stays responsive meanwhile.
        QVERIFY(c.stages->Kondansatorcek->isEnabled() && c.stages->BitBtn2->isEnabled());
        c.stages->Kondansatorcek->click();
        QVERIFY(c.takeReceived(request("kondasatordurum", {"12001"})));
        QCOMPARE(c.ana.state().pendingKind, std::string("kondasatordurum"));
        // The disabled switch ignores the click and keeps its checked state.
        c5->click();  // disabled: nothing happens
        QVERIFY(c5->isChecked());

        QTRY_VERIFY_WITH_TIMEOUT(c.switchesEnabled(true), 10000);
        // The pace over, the page asks for the states the relay now has.
        QVERIFY(c.takeReceived(request("kondasatordurum", {"12001"})));
        // Switching off sends 0 in the value field.
        c5->click();
        QVERIFY(!c5->isChecked());
        QVERIFY(c.takeReceived(request("kondansatorcek", {"12001", "4", "0", "0"})));
        // A stage command changes neither the pending kind nor the cursor.
        QCOMPARE(c.ana.state().pendingKind, std::string("kondasatordurum"));
        QCOMPARE(c.table().cursor(), 66);
        // Each switch use starts a new pace, and each pace ends with a new states request.
        QTRY_VERIFY_WITH_TIMEOUT(c.switchesEnabled(true), 10000);
        QVERIFY(c.takeReceived(request("kondasatordurum", {"12001"})));
        c.stages->C[11]->click();
        // C[11], the last switch, sends "11".
        QVERIFY(c.takeReceived(request("kondansatorcek", {"12001", "11", "255", "0"})));
    }

    // Without a connection nothing goes out: the switch stays as the relay
    // was last told, nothing waits, and the request line says that nothing went.
    void commandsWithoutConnectionClaimNothing() {
        Client c;
        // The shell starts without logging in, so there is no connection to send on.
        QVERIFY(c.shell.startWithoutLogin());
        c.ana.LblGiden->setText(QStringLiteral("önceki"));
        c.stagePage();
        // The switch reverts, no pace starts and the switches stay enabled.
        c.stages->C[0]->click();
        QVERIFY(!c.stages->C[0]->isChecked());
        QVERIFY(c.switchesEnabled(true));
        QVERIFY(!c.stages->stagePace->isActive());
        c.settingsPage();
        for (QPushButton* b : {c.settings->Button7, c.settings->Button17, c.settings->Button5, c.settings->Button11,
                               c.settings->konmodgonder, c.settings->Button6}) {
            // The line is reset before each click, so each button has to write the message itself.
            c.ana.LblGiden->setText(QStringLiteral("önceki"));
            b->click();
            QCOMPARE(c.requestLine(), QStringLiteral("Sunucuya bağlı değil: istek gönderilmedi."));
        }
    }

    void modeAndSetUpCommands() {
        Client c;
        QVERIFY(c.logIn());
        // Each case pairs a radio and a send button as member pointers of SettingsPage. Item 14
        // carries the auto/manual mode and item 15 the setup, each with 0 or 255 as its value.
        const struct {
            QRadioButton* SettingsPage::*radio;
            QPushButton* SettingsPage::*send;
            QByteArray item, value;
            QString line;
        } cases[] = {
            {&SettingsPage::RadioManual, &SettingsPage::konmodgonder, "14", "0",
             QStringLiteral("Oto-Manuel Mod değeri yazılıyor.Lütfen bekleyin...")},
            {&SettingsPage::Radiooto, &SettingsPage::konmodgonder, "14", "255",
             QStringLiteral("Oto-Manuel Mod değeri yazılıyor.Lütfen bekleyin...")},
            {&SettingsPage::RadioOff, &SettingsPage::Button6, "15", "0",
             QStringLiteral("Setup Atılıyor .Lütfen bekleyin...")},
            {&SettingsPage::radioOn, &SettingsPage::Button6, "15", "255",
             QStringLiteral("Setup Atılıyor .Lütfen bekleyin...")},
        };
        SettingsPage* s = c.settings;
        c.settingsPage();
        // Auto and On start checked.
        QVERIFY(s->Radiooto->isChecked() && s->radioOn->isChecked());
        for (const auto& k : cases) {
            (s->*k.radio)->click();
            (s->*k.send)->click();
            // These commands also use the "kondansatorcek" keyword, with the item number in the
            // place of the switch index.
            QVERIFY(c.takeReceived(request("kondansatorcek", {"12001", k.item, k.value, "0"})));
            QCOMPARE(c.requestLine(), k.line);
        }
        // The two pairs are separate radio groups.
        s->RadioManual->click();
        // Checking Manual leaves On checked.
        QVERIFY(s->radioOn->isChecked() && !s->Radiooto->isChecked());
        QVERIFY(c.switchesEnabled(true));  // no pacing for these
    }

    void settingsWritesCarryHighAndLowBytes() {
        Client c;
        QVERIFY(c.logIn());
        SettingsPage* s = c.settings;
        c.settingsPage();
        // The serial is changed after login and every write carries "1234", so the number is read
        // from Edit111 at each click.
        c.ana.pages().Edit111->setText(QStringLiteral("1234"));
        // Each value goes out as a high and a low byte of an integer. For example, 0.950 × 1000 =
        // 950 = 3 × 256 + 182, 2000 = 7 × 256 + 208, 1800 × 10 = 18000 = 70 × 256 + 80, and 99 ×
        // 10 = 990 = 3 × 256 + 222.
        s->spinhedefcosind->setValue(0.950);
        s->spinhedefcoskap->setValue(1.0);
        s->spinkademesayisi->setValue(12);
        s->spinprogram->setValue(10);
        s->spinvt->setValue(1);
        s->spinCT->setValue(2000);
        s->spinreaktifhesyon->setValue(3);
        s->spinalmasure->setValue(1800);
        s->spincikmasure->setValue(10);
        s->spindesarjsure->setValue(14);
        s->spinreaktiforan->setValue(99);
        s->spinkapasitiforan->setValue(0);
        // 105 shows as "10": a tenth, with the fraction dropped.
        c.store(173, 105);  // read back before the writes: they leave the labels alone
        c.ana.Timer1Timer();
        QCOMPARE(s->lblalmasure->text(), QStringLiteral("10"));
        c.ana.LblMesaj->setText(QStringLiteral("önceki"));
        // The pending kind is saved to show that the writes leave it unchanged.
        const std::string kind = c.ana.state().pendingKind;
        // Nothing was read from this device: each "Set" asks first, and "Evet" writes.
        int asked = 0;
        // Each click opens a modal question and blocks in its own event loop. This timer runs
        // inside that loop every 20 ms, presses Yes on the active modal box and counts each
        // question.
        QTimer yes;
        yes.setInterval(20);
        QObject::connect(&yes, &QTimer::timeout, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++asked;
                box->button(QMessageBox::Yes)->click();
            }
        });
        yes.start();

        const struct {
            QPushButton* SettingsPage::*button;
            QByteArray keyword;
            QList<QByteArray> fields;
            QString line;
        } cases[] = {
            {&SettingsPage::Button17,
             "cezasiniryaz",
             {"1234", "3", "182", "3", "232", "0", "12", "0", "10"},
             QStringLiteral("Ceza sınır Değerleri yazılıyor.Lütfen bekleyin...")},
            {&SettingsPage::Button7,
             "akmgerilimyaz",
             {"1234", "0", "1", "7", "208", "0", "3"},
             QStringLiteral("Akım-Gerilim Trafo Değerleri yazılıyor.Lütfen bekleyin...")},
            {&SettingsPage::Button5,
             "almacikmasureyaz",
             {"1234", "70", "80", "0", "100", "0", "140"},
             QStringLiteral("Alma-Çıkma süreleri yazılıyor.Lütfen bekleyin...")},
            {&SettingsPage::Button11,
             "reakkaporanyaz",
             {"1234", "3", "222", "0", "0"},
             QStringLiteral("Reaktif-Kapasitif oranlar yazılıyor.Lütfen bekleyin...")},
        };
        for (const auto& k : cases) {
            (s->*k.button)->click();
            // QVERIFY2 names the keyword whose message did not arrive.
            QVERIFY2(c.takeReceived(request(k.keyword, k.fields)), k.keyword.constData());
            QCOMPARE(c.requestLine(), k.line);
        }
        // One question per write, four in all.
        QCOMPARE(asked, 4);
        QCOMPARE(c.status(), QStringLiteral("önceki"));
        QCOMPARE(c.ana.state().pendingKind, kind);
        QCOMPARE(s->lblalmasure->text(), QStringLiteral("10"));
    }

    void readBackLabelsByCodingWithDashesForNoValue() {
        Client c;
        SettingsPage* s = c.settings;
        // Before any refresh LBLCT shows "1". The first refresh over an empty table replaces it
        // with a dash.
        QCOMPARE(s->LBLCT->text(), QStringLiteral("1"));
        c.ana.state().decimalSeparator = ',';
        c.ana.Timer1Timer();
        QCOMPARE(s->LBLCT->text(), QStringLiteral("-"));
        // A decimal label keeps its separator among the dashes: "-,---" for three decimals.
        QCOMPARE(s->LBLhdfcosind->text(), QStringLiteral("-,---"));
        QCOMPARE(s->lblkapasitiforan->text(), QStringLiteral("-"));
        // Each case is a register, the value stored, its label and the expected text. 169 and 170
        // are divided by 1000 with three decimals (950 gives "0,950"). 173–175, 179 and 180 are
        // divided by 10 with the fraction dropped (105 gives "10", 990 gives "99"). The rest show
        // as stored.
        const struct {
            int reg;
            double value;
            QLabel* SettingsPage::*label;
            const char* shown;
        } cases[] = {
            {166, 1, &SettingsPage::LBLVT, "1"},
            {167, 2000, &SettingsPage::LBLCT, "2000"},
            {168, 2, &SettingsPage::lblreaktifhesyon, "2"},
            {169, 950, &SettingsPage::LBLhdfcosind, "0,950"},
            {170, 1000, &SettingsPage::LBLhdfcoskap, "1,000"},
            {171, 12, &SettingsPage::lblkdmsayisi, "12"},
            {172, 10, &SettingsPage::lblprogram, "10"},
            {173, 18000, &SettingsPage::lblalmasure, "1800"},
            {174, 105, &SettingsPage::lblcikmasure, "10"},
            {175, 140, &SettingsPage::lbldesarjsure, "14"},
            {179, 150, &SettingsPage::lblreaktiforan, "15"},
            {180, 990, &SettingsPage::lblkapasitiforan, "99"},
        };
        // All registers are stored before one refresh, so a single pass has to fill every label.
        for (const auto& k : cases) c.store(k.reg, k.value);
        c.ana.Timer1Timer();
        for (const auto& k : cases) QCOMPARE((s->*k.label)->text(), QString::fromUtf8(k.shown));
    }
};

QTEST_MAIN(StagesSettingsPagesTest)
#include "stages_settings_pages.moc"
