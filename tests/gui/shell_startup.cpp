// Start-up: the six windows in their order with their names, captions and
// sizes; the show step with the login window; the start layout of the pages.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include "app/ui/PageControl.h"
#include "app/ui/Startup.h"
#include "app/ui/TFrmhaberlesme.h"
#include "registers/ui/TVD1KAL.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TFrmGiris.h"
#include "server/ui/TFrmMesajlar.h"
#include "server/ui/Tfrmuyari.h"
#include "shell_fixture.h"

using namespace izleme;

namespace {

// Records every widget in the order its QWidget part was constructed.
class CreationRecorder : public QObject {
public:
    QList<QObject*> created;
    // Only observes: returning false lets every event continue to its receiver.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Create) created << o;
        return false;
    }
};

}  // namespace

class ShellStartup : public QObject {
    Q_OBJECT

private slots:
    void windowsAreCreatedOnceInOrder() {
        CreationRecorder recorder;
        // Installed on the application before the fixture is built and removed right after, so
        // only objects created by the fixture's construction are recorded.
        qApp->installEventFilter(&recorder);
        ShellFixture f;
        qApp->removeEventFilter(&recorder);

        const QList<QWidget*> windows = f.forms.inCreationOrder();
        QCOMPARE(windows.size(), 6);
        const QStringList names = {"FrmAna", "FrmGiris", "Frmhaberlesme", "VD1KAL", "FrmMesajlar", "frmuyari"};
        qsizetype previous = -1;
        for (int i = 0; i < windows.size(); ++i) {
            QVERIFY2(windows[i], qPrintable(names[i]));
            QCOMPARE(windows[i]->objectName(), names[i]);
            QVERIFY2(windows[i]->isWindow(), qPrintable(names[i]));
            const qsizetype at = recorder.created.indexOf(windows[i]);
            // indexOf gives -1 for an unrecorded widget, and previous starts at -1, so a window
            // never seen being created fails here as well as one created out of order.
            QVERIFY2(at > previous, qPrintable(names[i] + " created out of order"));
            previous = at;
        }
        // Each window exists once.
        for (const QString& name : names) {
            int found = 0;
            // Counts top-level widgets by object name; a second instance of any window makes found
            // 2.
            for (QWidget* w : QApplication::topLevelWidgets()) found += w->objectName() == name;
            QVERIFY2(found == 1, qPrintable(name));
        }
    }

    void otherWindowsGoWithTheMainWindow() {
        FakePlatform fake;
        const Forms forms = createForms(fake.services());
        QList<QPointer<QWidget>> windows;
        // QPointer becomes null when its object is destroyed, which is what shows the other
        // windows went with FrmAna.
        for (QWidget* w : forms.inCreationOrder()) windows << w;
        delete forms.FrmAna;
        for (const auto& w : windows) QVERIFY(w.isNull());
    }

    void captionsAndSizes_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");  // invalid: no fixed size to check
        // An invalid QSize skips the size check for FrmAna and VD1KAL.
        QTest::newRow("FrmAna") << 0 << "FrmAna" << QSize();
        QTest::newRow("FrmGiris") << 1 << "GİRİŞ FORMU" << QSize(262, 206);
        QTest::newRow("Frmhaberlesme") << 2 << "Frmhaberlesme" << QSize(696, 480);
        QTest::newRow("VD1KAL") << 3 << "KRT100" << QSize();
        QTest::newRow("FrmMesajlar") << 4 << "Mesajlar" << QSize(674, 563);
        QTest::newRow("frmuyari") << 5 << "Uyarı!!!" << QSize(334, 246);
    }
    void captionsAndSizes() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        // Each data row builds its own fixture.
        ShellFixture f;
        QWidget* w = f.forms.inCreationOrder().at(index);
        QCOMPARE(w->windowTitle(), caption);
        if (size.isValid()) QCOMPARE(w->size(), size);
    }

    void mainWindowCaptionsAndTimers() {
        ShellFixture f;
        TFrmAna& a = f.ana();
        const QStringList captions = {"Analizör-Ani Değerler", "Analizör-Tüketim Değerleri",
                                      "Aşırı Akım Rölesi",     "Harmonikler",
                                      "Kondansatör Durumları", "Ayarlar",
                                      "Sayaç Okuma",           "Cihaz Bilgileri",
                                      "Eğilim"};
        auto* pages = a.findChild<PageControl*>("suiPageControl1");
        QVERIFY(pages);
        QCOMPARE(pages->count(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(pages->tabText(i), captions[i]);
            // Object names count from 1, so page i is suiTabSheet(i+1).
            QCOMPARE(pages->widget(i)->objectName(), QString("suiTabSheet%1").arg(i + 1));
        }
        const QList<QPair<QString, int>> timers = {
            {"TimerPing", 60000}, {"Timer1", 1000}, {"Timer2", 1000}, {"Timer3", 1000}};
        for (const auto& [name, interval] : timers) {
            auto* t = a.findChild<QTimer*>(name);
            QVERIFY2(t, qPrintable(name));
            QCOMPARE(t->interval(), interval);
            QVERIFY2(t->isActive(), qPrintable(name));
        }
        QCOMPARE(a.findChild<QAction*>("AktifCihaz1")->text(), QString("Aktif Cihaz: 0"));
        QCOMPARE(a.findChild<QObject*>("Clientsoket"), a.socket());
        QCOMPARE(f.forms.FrmGiris->connection().socketPort(), quint16(17814));
        auto* link = a.findChild<QLabel*>("RzURLLabel1");
        QCOMPARE(link->text(), QString("Yeni mesajınız var.Okumak için tıklayın... "));
        QVERIFY(link->isHidden());
        QCOMPARE(a.findChild<QWidget*>("Panel8")->isHidden(), true);
        QCOMPARE(a.findChild<QWidget*>("Panel7")->isHidden(), false);
        QCOMPARE(a.findChild<QLineEdit*>("Edit1")->text(), QString("1"));
        QCOMPARE(a.findChild<QLineEdit*>("Edit111")->text(), QString());
        // Before any device is selected the active serial is 12001, while Edit111 is still empty.
        QCOMPARE(a.state().activeSerial, 12001);
    }

    // Only the main window shows; its show step opens the login window
    // modally and holds the rest of the step until the login window closes.
    void showStepWaitsForTheLoginWindow() {
        // With the US locale the expected separator is '.'. It is first set to '?' so that the
        // show step can be seen overwriting it from the locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ShellFixture f;
        f.ana().state().decimalSeparator = '?';
        QVERIFY(f.showUntilLogin());
        QCOMPARE(f.ana().state().decimalSeparator, '.');
        // mid(2) skips the main window and the login window; every other window stays hidden.
        for (QWidget* w : f.forms.inCreationOrder().mid(2)) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(f.ana().isVisible());
        QCOMPARE(f.forms.FrmGiris->windowModality(), Qt::ApplicationModal);

        // Not yet: the dates and the start layout come after the login.
        auto* first = f.ana().findChild<QDateEdit*>("DateTimePicker1");
        QVERIFY(first->date() != QDate::currentDate().addDays(-7));
        // Tab 2 is still shown here; the start layout after the login hides it.
        QVERIFY(f.ana().pageControl()->isTabShown(2));

        QSignalSpy ready(f.forms.FrmAna, &TFrmAna::startLayoutReady);
        f.forms.FrmGiris->close();  // the title-bar close: no connection
        // The signal may already have fired during close, so the count is checked before waiting.
        QVERIFY(ready.count() == 1 || ready.wait(5000));
        QVERIFY(f.ana().isVisible());
        // The default locale is restored so that later tests do not inherit it.
        QLocale::setDefault(QLocale::c());
    }

    void startLayoutAfterTheLogin() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        ShellFixture f;
        QVERIFY(f.startWithoutLogin());
        // Restored right after the start, once the Turkish ',' has been captured in the state.
        QLocale::setDefault(QLocale::c());
        TFrmAna& a = f.ana();
        QCOMPARE(a.state().decimalSeparator, ',');

        PageControl* pages = a.pageControl();
        QCOMPARE(pages->activePage(), 0);
        QCOMPARE(pages->currentIndex(), 0);
        // Only tabs 0..7 are checked: 2, 6 and 7 start hidden, and only page 0 is enabled.
        for (int i = 0; i < 8; ++i) {
            const bool shown = !(i == 2 || i == 6 || i == 7);
            QCOMPARE(pages->isTabShown(i), shown);
            QCOMPARE(pages->tabBar()->isTabVisible(i), shown);
            QCOMPARE(pages->widget(i)->isEnabled(), i == 0);
        }
        const QDate today = QDate::currentDate();
        // The first dates lie seven days back and the last dates are today, all shown as
        // dd.MM.yyyy.
        const QList<QPair<const char*, QDate>> dates = {{"DateTimePicker1", today.addDays(-7)},
                                                        {"dtsycilktarih", today.addDays(-7)},
                                                        {"DateTimePicker2", today},
                                                        {"dtsycsontarih", today}};
        for (const auto& [name, date] : dates) {
            auto* d = a.findChild<QDateEdit*>(name);
            QVERIFY2(d, name);
            QCOMPARE(d->date(), date);
            QCOMPARE(d->displayFormat(), QString("dd.MM.yyyy"));
        }
    }

    void passwordIsMaskedWithStars() {
        prepareApplication(*qApp);
        ShellFixture f;
        auto* password = f.forms.FrmGiris->findChild<QLineEdit*>("Edit4");
        QVERIFY(password);
        password->setText(QString::fromUtf8("şifre1"));
        // "şifre1" has six characters, so six stars are displayed while text() keeps the real
        // characters.
        QCOMPARE(password->displayText(), QString("******"));
        QCOMPARE(password->text(), QString::fromUtf8("şifre1"));
    }
};

QTEST_MAIN(ShellStartup)
#include "shell_startup.moc"
