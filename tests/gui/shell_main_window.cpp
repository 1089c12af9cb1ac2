// The main window at work: tab rules through the page control, the blinking
// message link, the activity lamp, the active-device caption, the menus, the
// tray menu and the communication log.
#include <QAction>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTcpSocket>
#include <QTimer>

#include "app/ui/ActivityLamp.h"
#include "app/ui/PageControl.h"
#include "app/ui/TFrmhaberlesme.h"
#include "app/ui/UrlLabel.h"
#include "server/ui/RequestSender.h"
#include "shell_fixture.h"
#include "toolkit/ui/GroupBar.h"

using namespace izleme;

namespace {

// Exact RGB values: QColor equality compares every channel, so a lamp or link colour must hit
// these numbers exactly, not merely look alike.
const QColor lime(0, 255, 0);
const QColor yellow(255, 255, 0);
const QColor red(255, 0, 0);

// Visible tabs and the enabled page, as a compact text: "013458|0".
QString layoutOf(PageControl* p) {
    // Tabs are collected as digit characters in index order; this only reads unambiguously because
    // the control has fewer than ten pages.
    QString tabs;
    int enabled = -1;
    for (int i = 0; i < p->count(); ++i) {
        // The control's own shown flag and the tab bar's visibility must agree for every index;
        // the first mismatch returns a diagnostic string, so the QCOMPARE failure names the broken
        // rule instead of showing two layout strings.
        if (p->isTabShown(i) != p->tabBar()->isTabVisible(i)) return "tab bar out of step";
        if (p->isTabShown(i)) tabs += QString::number(i);
        if (p->widget(i)->isEnabled()) {
            // At most one page may be enabled at a time; a second one aborts with its own message.
            if (enabled != -1) return "two pages enabled";
            enabled = i;
        }
    }
    // The enabled page must be the active page, and the current index must follow it when one
    // exists. With no page enabled and activePage -1 this passes, and the string ends in "|-1".
    if (enabled != p->activePage() || (enabled >= 0 && p->currentIndex() != enabled)) return "wrong page enabled";
    return tabs + "|" + QString::number(p->activePage());
}

}  // namespace

class ShellMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ShellFixture> f;
    // Refreshed by init before each test; it points into the fixture, so it must not be used after
    // cleanup has reset f.
    TFrmAna* a = nullptr;

private slots:
    // QtTest calls init before every test function, so each test starts from a new fixture and tab
    // visibility, timers or log lines cannot leak between tests.
    void init() {
        f = std::make_unique<ShellFixture>();
        a = f->forms.FrmAna;
        QVERIFY(f->startWithoutLogin());
    }
    void cleanup() { f.reset(); }

    // The layouts the device selection builds, step by step.
    void tabRules() {
        PageControl* p = a->pageControl();
        QCOMPARE(layoutOf(p), QString("013458|0"));
        // Hiding tab 3 while page 0 is active drops only the digit 3; the "|0" part stays.
        p->setTabVisible(3, false);  // not the active one: page stays
        QCOMPARE(layoutOf(p), QString("01458|0"));
        p->selectPage(4);
        p->setTabVisible(4, false);  // active: nearest before is 1
        QCOMPARE(layoutOf(p), QString("0158|1"));
        p->setTabVisible(6, true);  // showing makes active
        QCOMPARE(layoutOf(p), QString("01568|6"));
        for (int i : {0, 1, 2, 3, 4, 5, 8}) p->setTabVisible(i, false);  // meter layout
        QCOMPARE(layoutOf(p), QString("6|6"));
        p->selectPage(2);  // hidden: ignored
        QCOMPARE(layoutOf(p), QString("6|6"));
        p->setTabVisible(2, true);
        p->setTabVisible(6, false);  // nothing before 6 but 2
        QCOMPARE(layoutOf(p), QString("2|2"));
        p->setTabVisible(2, false);
        // Hiding the last shown tab leaves no active page at all, so the active page is read
        // directly and every page is checked as disabled.
        QCOMPARE(p->activePage(), -1);
        for (int i = 0; i < p->count(); ++i) QVERIFY(!p->widget(i)->isEnabled());
        // With no active page, showing a tab makes it active, the same rule as at tab 6 above.
        p->setTabVisible(0, true);
        QCOMPARE(layoutOf(p), QString("0|0"));
    }

    void clickingATabSelectsItsPage() {
        PageControl* p = a->pageControl();
        QTabBar* bar = p->tabBar();
        // The click goes through the tab bar at the centre of tab 3's rectangle, the path a user
        // takes, not through selectPage.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QCOMPARE(layoutOf(p), QString("013458|3"));
        QVERIFY(!a->findChild<QLineEdit*>("Edit1")->isEnabled());
    }

    // Timer2Timer is called directly, so the blink is tested without waiting for the one-second
    // timer.
    void timer2BlinksTheLinkEvenWhileHidden() {
        UrlLabel* link = a->RzURLLabel1;
        QVERIFY(link->isHidden());
        QCOMPARE(link->linkColor(), lime);
        a->Timer2Timer();
        QCOMPARE(link->linkColor(), yellow);
        QCOMPARE(link->shownColor(), yellow);
        // The style sheet carries the colour too, so the drawn label follows the property and not
        // just the stored value.
        QVERIFY(link->styleSheet().contains(yellow.name()));
        a->Timer2Timer();
        QCOMPARE(link->linkColor(), lime);
        link->setLinkColor(Qt::blue);  // anything but lime turns lime
        a->Timer2Timer();
        QCOMPARE(link->linkColor(), lime);
    }

    void linkClickShowsMessagesAndTurnsRed() {
        a->showNewMessageLink();
        UrlLabel* link = a->RzURLLabel1;
        QVERIFY(link->isVisible());
        // Index 4 in creation order is the FrmMesajlar window, per the start-up order.
        QVERIFY(!f->forms.inCreationOrder().at(4)->isVisible());
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(f->forms.inCreationOrder().at(4)->isVisible());
        // shownColor turns red on the click while linkColor keeps blinking, which the next step
        // relies on.
        QCOMPARE(link->shownColor(), red);
        QVERIFY(link->isVisible());
        a->Timer2Timer();  // the blinking goes on underneath; visited stays red
        QCOMPARE(link->shownColor(), red);
    }

    void lamp() {
        ActivityLamp* lamp = a->Shape1;
        QCOMPARE(lamp->size(), QSize(36, 13));
        QCOMPARE(lamp->brushColor(), QColor(Qt::white));
        a->lampFlicker();
        // White 0xFFFFFF XOR magenta 0xFF00FF is 0x00FF00; an odd number of XORs leaves lime.
        QCOMPARE(lamp->brushColor(), lime);  // white XOR magenta, eleven times
        a->Timer3Timer();
        QCOMPARE(lamp->brushColor(), QColor(Qt::white));
        lamp->setBrushColor(QColor(0x12, 0x34, 0x56));
        a->lampFlicker();
        // 0x123456 XOR 0xFF00FF: 0x12^0xFF=0xED, 0x34 unchanged, 0x56^0xFF=0xA9.
        QCOMPARE(lamp->brushColor(), QColor(0xED, 0x34, 0xA9));
        a->lampGreen();
        QCOMPARE(lamp->brushColor(), lime);
        lamp->xorBrush(0x800000);  // the serial window's flicker
        // Lime 0x00FF00 XOR 0x800000 gives 0x80FF00.
        QCOMPARE(lamp->brushColor(), QColor(0x80, 0xFF, 0x00));
        a->Timer3->setInterval(10);  // the real timer resets it too
        QTRY_COMPARE(lamp->brushColor(), QColor(Qt::white));
    }

    void activeDeviceCaptionFollowsEdit111() {
        QAction* caption = a->AktifCihaz1;
        auto* edit111 = a->findChild<QLineEdit*>("Edit111");
        auto* edit5 = a->findChild<QLineEdit*>("Edit5");
        QCOMPARE(caption->text(), QString("Aktif Cihaz: 0"));
        QVERIFY(a->menuBar()->actions().contains(caption));
        edit111->setText("123456");
        QCOMPARE(caption->text(), QString("Aktif Cihaz: 123456"));
        // The caption is overwritten first, so the rewrite caused by Edit5 becomes visible.
        caption->setText("x");
        edit5->setText("999");  // the meter box also triggers it, with Edit111's text
        QCOMPARE(caption->text(), QString("Aktif Cihaz: 123456"));
        edit111->clear();
        // An empty Edit111 leaves nothing after the colon and space.
        QCOMPARE(caption->text(), QString("Aktif Cihaz: "));
    }

    void menusShowTheirWindows_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        // The window column is an index into creation order: 2 Frmhaberlesme, 3 VD1KAL, 4
        // FrmMesajlar.
        QTest::addColumn<int>("window");
        QTest::newRow("Haberlesme") << "Haberlesme1"
                                    << "Haberlesme" << 2;
        QTest::newRow("Veri") << "Veri1"
                              << "Veri" << 3;
        QTest::newRow("Oku") << "Oku1"
                             << "Yeni Mesajları Oku" << 4;
    }
    void menusShowTheirWindows() {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(int, window);
        auto* act = a->findChild<QAction*>(action);
        QVERIFY(act);
        QCOMPARE(act->text(), text);
        QWidget* w = f->forms.inCreationOrder().at(window);
        QVERIFY(!w->isVisible());
        act->trigger();
        QVERIFY(w->isVisible());
        // Each action must show its own window and leave the other two hidden.
        for (int other : {2, 3, 4})
            if (other != window) QVERIFY(!f->forms.inCreationOrder().at(other)->isVisible());
    }

    void trayMenu() {
        // The tray icon has no context menu until attachTrayMenu is called.
        QVERIFY(!a->trayMenuAttached());
        QCOMPARE(a->TrayIcon1->contextMenu(), nullptr);
        a->attachTrayMenu();
        QCOMPARE(a->TrayIcon1->contextMenu(), a->PopupMenu1);

        // Items in order: "" is a separator; the flag is the enabled state.
        const QList<QPair<QString, bool>> expected = {{"Aç", true},
                                                      {"", true},
                                                      {"Kompanzasyon Tabiki", false},
                                                      {"", true},
                                                      {"Mesajlarımı Oku", true},
                                                      {"Nuveke Mesaj Gönder", false},
                                                      {"", true},
                                                      {"Kapat", true}};
        const QList<QAction*> items = a->PopupMenu1->actions();
        QCOMPARE(items.size(), expected.size());
        for (int i = 0; i < items.size(); ++i) {
            // Separator positions are compared before text, so a menu with items out of order
            // fails at the first shifted entry.
            QCOMPARE(items[i]->isSeparator(), expected[i].first.isEmpty());
            if (items[i]->isSeparator()) continue;
            QCOMPARE(items[i]->text(), expected[i].first);
            QCOMPARE(items[i]->isEnabled(), expected[i].second);
        }
        QMenu* sub = a->KompanzasyonTabiki1->menu();
        QVERIFY(sub);
        QCOMPARE(sub->actions().size(), 2);
        QCOMPARE(sub->actions()[0]->text(), QString("Kritik Seviyedeki Cihazları Listele"));
        QCOMPARE(sub->actions()[1]->text(), QString("Ceza Durumundaki Cihazları Listele"));
        for (QAction* s : sub->actions()) QVERIFY(!s->isEnabled());
        for (const char* name : {"A1", "KompanzasyonTabiki1", "KritikSeviye1", "CezaDurumu1", "MesajlarimiOku1",
                                 "NuvekeMesajGonder1", "Kapat1"})
            QVERIFY2(a->findChild<QAction*>(name), name);
    }

    void trayOpenRestoresTheWindow() {
        a->showMinimized();
        // Hidden and minimized together: A1 must undo both, which the last two checks confirm.
        a->hide();
        QVERIFY(!a->isVisible());
        a->A1->trigger();
        QVERIFY(a->isVisible());
        QVERIFY(!a->isMinimized());
    }

    void logKeepsTheMostRecentLines() {
        TFrmhaberlesme* log = f->forms.Frmhaberlesme;
        // Five lines more than the cap, so exactly the five oldest must be dropped.
        const int total = TFrmhaberlesme::maxLines + 5;
        for (int i = 0; i < total; ++i) a->appendLogLine(QString("line %1").arg(i));
        QAbstractItemView* list = log->findChild<QAbstractItemView*>("ListBox1");
        QVERIFY(list && list->model());
        QCOMPARE(list->model()->rowCount(), 10000);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QString("line 5"));
        QCOMPARE(list->model()->index(9999, 0).data().toString(), QString("line %1").arg(total - 1));
    }

    void timerHooksRunAndSurviveErrors() {
        // Page updates run at their registers in ascending order, on the row
        // that the instantaneous values page shows (row 1 on page 0).
        QStringList ran;
        a->refreshLoop().add(192, [&](int row) { ran << QString("192@%1").arg(row); });
        a->refreshLoop().add(67, [](int) { throw std::runtime_error("bad number"); });
        a->refreshLoop().add(70, [&](int row) { ran << QString("70@%1").arg(row); });
        a->Timer1Timer();
        // Register 192 was added first but runs after 70, so hooks run in register order. The
        // exception at 67 must be caught by Timer1Timer without stopping 70 or 192.
        QCOMPARE(ran, QStringList({"70@1", "192@1"}));
        int pings = 0;
        a->TimerPingTimer();  // no action installed: nothing happens
        a->setPingAction([&] { ++pings; });
        a->TimerPingTimer();
        QCOMPARE(pings, 1);
    }

    void shellPortReachesTheWidgets() {
        // The window is driven through its ShellPort interface, the one the server code sees.
        ShellPort& port = *a;
        port.setStatusLine("Pong");
        port.setRequestLine("Lütfen bekleyin...");
        port.setMainCaption("<<<<<<<ali Bağlı.>>>>>>>>>");
        a->findChild<QLineEdit*>("Edit3")->setText("10.0.0.5");
        QCOMPARE(a->findChild<QLabel*>("LblMesaj")->text(), QString("Pong"));
        QCOMPARE(a->findChild<QLabel*>("LblGiden")->text(), QString("Lütfen bekleyin..."));
        QCOMPARE(a->windowTitle(), QString("<<<<<<<ali Bağlı.>>>>>>>>>"));
        QCOMPARE(a->state().fallbackHost, std::string("10.0.0.5"));  // the login falls back on it
        QCOMPARE(port.deviceList(), a->findChild<GroupBar*>("RzGroupBar1"));
        QCOMPARE(port.socket(), a->findChild<QTcpSocket*>("Clientsoket"));
        QVERIFY(!port.sender().send(std::string("ping")));  // not connected: nothing sent
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ShellMainWindow)
#include "shell_main_window.moc"
