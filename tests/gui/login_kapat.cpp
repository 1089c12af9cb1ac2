// "Kapat" in the login window: opened again from "Cihaz" → "Bağlan..." it
// closes only the login window and the program goes on; in the login of the
// start-up it ends the program. The start-up case comes last, since ending
// the program stops every event loop.
#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "shell_fixture.h"
#include "support/LoopbackPeer.h"

using namespace izleme;

namespace {

// Runs the event loop while `act` runs in it: 0 when the program ended
// within the time, 99 when it went on.
int loopAround(QObject* context, const std::function<void()>& act, int ms) {
    QEventLoop loop;
    QTimer::singleShot(0, context, act);
    QTimer::singleShot(ms, &loop, [&] { loop.exit(99); });
    return loop.exec();
}

}  // namespace

class LoginKapat : public QObject {
    Q_OBJECT

private slots:
    void fromTheMenuItClosesOnlyTheLoginWindow_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("the start-up login closed by its title bar") << false;
        QTest::newRow("logged in at start-up") << true;
    }
    void fromTheMenuItClosesOnlyTheLoginWindow() {
        QFETCH(bool, loggedIn);
        test::LoopbackPeer peer;
        ShellFixture f;
        TFrmAna& a = f.ana();
        TFrmGiris& login = *f.forms.FrmGiris;
        QVERIFY(f.showUntilLogin());
        if (loggedIn) {
            login.Edit1->setText(QStringLiteral("demo"));
            login.Edit4->setText(QStringLiteral("demo"));
            login.edtport->setText(peer.portText());
            login.suiButton1->click();
            QTRY_VERIFY(a.state().loggedIn);
        } else {
            QTest::mouseClick(login.findChild<QToolButton*>(QStringLiteral("titleClose")), Qt::LeftButton);
        }
        QTRY_VERIFY(!login.isVisible());

        auto* again = a.findChild<QAction*>(QStringLiteral("Baglan1"));
        QVERIFY(again);
        QVERIFY(a.findChild<QMenu*>(QStringLiteral("Cihaz1"))->actions().contains(again));
        for (int round = 0; round < 2; ++round) {  // and again after the first "Kapat"
            again->trigger();
            QTRY_VERIFY(login.isVisible());
            QCOMPARE(loopAround(
                         &login, [&] { QTest::mouseClick(login.suiButton3, Qt::LeftButton); }, 500),
                     99);
            QVERIFY(!login.isVisible());
            QVERIFY(a.isVisible());
            QCOMPARE(a.state().loggedIn, loggedIn);
        }
    }

    // Last: the program ends here.
    void atStartUpItEndsTheProgram() {
        ShellFixture f;
        QVERIFY(f.showUntilLogin());
        TFrmGiris& login = *f.forms.FrmGiris;
        QCOMPARE(loopAround(
                     &login, [&] { QTest::mouseClick(login.suiButton3, Qt::LeftButton); }, 5000),
                 0);
        QVERIFY(!login.isVisible());
        QVERIFY(!f.ana().isVisible());
    }
};

QTEST_MAIN(LoginKapat)
#include "login_kapat.moc"
