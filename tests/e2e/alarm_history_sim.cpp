// The alarm history against the real merkez-sim over 127.0.0.1: a device
// found with the search box and selected with Enter is not on line, the
// meter's ratios are in "CEZA"; both alarms are in the history with their
// devices' names, the status bar counts them until they are acknowledged.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "alarms/ui/AlarmHistoryTab.h"
#include "alarms/ui/AlarmLog.h"
#include "alarms/ui/AlarmTableModel.h"
#include "fleet/ui/TFrmOzet.h"
#include "gui/shell_fixture.h"
#include "server/ui/Tfrmuyari.h"
#include "support/SimClient.h"
#include "support/SimProcess.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/ScrollingLabel.h"

using namespace izleme;

class AlarmHistorySimTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString previous_;

private slots:
    void init() {
        previous_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        QFile horn(QStringLiteral("AirHornL.wav"));
        QVERIFY(horn.open(QIODevice::WriteOnly));
    }
    void cleanup() { QDir::setCurrent(previous_); }

    void offLineDeviceAndPenaltyGoIntoTheHistoryAndTheCount() {
        test::SimProcess sim(test::steadyDemo);
        QVERIFY(sim.port() != 0);
        test::SimClient s;
        QVERIFY(s.submitLogin(sim.port()));
        QVERIFY(s.waitForEntry(QStringLiteral("Şube Sayacı No: 14001")));
        TFrmAna& ana = s.ana;
        QLabel* count = ana.lblAlarmlar;
        QVERIFY(!count->isVisible());

        // The store's panel found by a part of its name and selected with Enter: it is not on line.
        QLineEdit* search = ana.edtAra;
        search->setFocus();
        search->setText(QStringLiteral("DEPO"));
        QVERIFY(ana.RzGroupBar1->firstShownEntry() != nullptr);
        QCOMPARE(ana.RzGroupBar1->firstShownEntry()->caption(), QStringLiteral("Depo Panosu No: 12003"));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("Alarm: 1"), 10000);
        QVERIFY(count->isVisible());
        const AlarmHistory& history = s.shell.forms.alarmLog->history();
        QCOMPARE(history.at(0).kind, AlarmKind::NotOnLine);
        QCOMPARE(history.at(0).serial, std::string("12003"));
        QTest::keyClick(search, Qt::Key_Escape);

        // The meter's selection brings its ratios, both in "CEZA": one alarm.
        s.entry(QStringLiteral("Şube Sayacı No: 14001"))->click();
        Tfrmuyari& alarm = *s.shell.forms.frmuyari;
        QTRY_VERIFY_WITH_TIMEOUT(alarm.isVisible(), 10000);
        QTRY_COMPARE(count->text(), QStringLiteral("Alarm: 2"));
        QCOMPARE(history.at(0).kind, AlarmKind::Penalty);
        alarm.Button1->click();

        // The history as the operator sees it, from a click on the count.
        QTest::mouseClick(count, Qt::LeftButton);
        TFrmOzet* window = s.shell.forms.FrmOzet;
        QVERIFY(window != nullptr && window->isVisible());
        auto* tab = window->findChild<AlarmHistoryTab*>();
        QAbstractItemModel* rows = tab->tblAlarmlar->model();
        QCOMPARE(rows->rowCount(), 2);
        const auto cell = [rows](int row, int column) { return rows->index(row, column).data().toString(); };
        QCOMPARE(cell(0, AlarmTableModel::Serial), QStringLiteral("14001"));
        QCOMPARE(cell(0, AlarmTableModel::Device), QStringLiteral("Şube Sayacı"));
        QCOMPARE(cell(0, AlarmTableModel::Kind), QStringLiteral("CEZA"));
        QCOMPARE(cell(0, AlarmTableModel::Text), alarm.label1->text());
        QCOMPARE(cell(1, AlarmTableModel::Serial), QStringLiteral("12003"));
        QCOMPARE(cell(1, AlarmTableModel::Device), QStringLiteral("Depo Panosu"));
        QCOMPARE(cell(1, AlarmTableModel::Kind), QStringLiteral("Hatta değil"));
        QCOMPARE(cell(1, AlarmTableModel::Text), QStringLiteral("12003 Seri Nolu cihaz hatta değil."));

        tab->tblAlarmlar->selectRow(1);
        tab->btnOnayla->click();
        QCOMPARE(count->text(), QStringLiteral("Alarm: 1"));
        tab->tblAlarmlar->clearSelection();
        tab->btnOnayla->click();
        QVERIFY(!count->isVisible());
    }
};

QTEST_MAIN(AlarmHistorySimTest)
#include "alarm_history_sim.moc"
