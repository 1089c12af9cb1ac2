// The fleet window and its ratio scan against the real merkez-sim over
// 127.0.0.1: a group with a relay and a meter in every penalty class, one
// device off line, one silent, one whose range holds no consumption, each
// answering after a delay of its own link. Every row shows its own device's
// dates, ratios and classes; the main window does not change; "Durdur" stops
// the scan; the summary and the alarm window tell what was found.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "alarms/ui/AlarmLog.h"
#include "app/ui/PageControl.h"
#include "fleet/core/RatioScan.h"
#include "fleet/ui/FleetModel.h"
#include "fleet/ui/RatioScanRunner.h"
#include "fleet/ui/TFrmOzet.h"
#include "registers/ui/ClientModel.h"
#include "server/ui/Requests.h"
#include "server/ui/Tfrmuyari.h"
#include "support/SimClient.h"
#include "support/SimProcess.h"
#include "toolkit/ui/ScrollingLabel.h"

using namespace izleme;

namespace {

struct Planted {
    const char* serial;
    const char* model;
    const char* name;
    QJsonObject fields;
};

// The group "Tarama": relays and meters in each class, with delays that make
// their replies come back in another order than they were asked.
const QList<Planted>& planted() {
    static const QList<Planted> devices{
        {"15001", "KRT100", "Röle Normal", {{"ratioClass", "NORMAL"}, {"replyDelayMs", 450}}},
        {"15002", "KRT100", "Röle Kritik", {{"ratioClass", "KRİTİK"}, {"replyDelayMs", 0}}},
        {"15003", "KRT100", "Röle Alarm", {{"ratioClass", "ALARM"}, {"replyDelayMs", 250}}},
        {"15004", "KRT100", "Röle Ceza", {{"ratioClass", "CEZA"}, {"replyDelayMs", 120}}},
        {"16001", "ZDN100", "Sayaç Normal", {{"ratioClass", "NORMAL"}, {"replyDelayMs", 60}}},
        {"16002", "ZDN100", "Sayaç Ceza", {{"ratioClass", "CEZA"}, {"replyDelayMs", 600}}},
        {"15005", "KRT100", "Röle Hat Dışı", {{"online", false}}},
        {"16003", "ZDN100", "Sayaç Sessiz", {{"silent", true}}},
        {"15006",
         "KRT100",
         "Röle Boşta",
         {{"rangeCounters", QJsonObject{{"first", QJsonObject{{"active", 1000}, {"inductive", 0}, {"capacitive", 0}}},
                                        {"last", QJsonObject{{"active", 1000}, {"inductive", 5}, {"capacitive", 5}}}}},
          {"replyDelayMs", 30}}},
        {"17001", "KLM200", "Koruma", {}},
    };
    return devices;
}

// The demo scenario with the group planted in the demo account.
QString writeScenario(const QTemporaryDir& dir) {
    QJsonObject scenario = test::demoScenario();
    QJsonArray devices = scenario.value(QLatin1String("devices")).toArray();
    QJsonArray accounts = scenario.value(QLatin1String("accounts")).toArray();
    if (accounts.isEmpty()) return {};
    QJsonObject demo = accounts[0].toObject();
    QJsonArray serials = demo.value(QLatin1String("devices")).toArray();
    for (const Planted& p : planted()) {
        QJsonObject d = p.fields;
        d.insert("serial", p.serial);
        d.insert("model", p.model);
        d.insert("name", QString::fromUtf8(p.name));
        d.insert("group", "Tarama");
        devices.append(d);
        serials.append(p.serial);
    }
    demo.insert("devices", serials);
    accounts[0] = demo;
    scenario.insert("devices", devices);
    scenario.insert("accounts", accounts);
    return test::writeScenarioFile(dir, QStringLiteral("fleet.json"), scenario);
}

// Every text of the main window's labels and boxes, by name, but for the count of alarms, which a scan that
// finds any is meant to raise.
QMap<QString, QString> mainTexts(TFrmAna& ana) {
    QMap<QString, QString> texts;
    for (QLabel* l : ana.findChildren<QLabel*>())
        if (!l->objectName().isEmpty() && l != ana.lblAlarmlar) texts.insert(l->objectName(), l->text());
    for (QLineEdit* e : ana.findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty()) texts.insert(e->objectName(), e->text());
    texts.insert(QStringLiteral("page"), QString::number(ana.pageControl()->currentIndex()));
    texts.insert(QStringLiteral("title"), ana.windowTitle());
    return texts;
}

struct Fleet {
    QTemporaryDir dir;
    test::SimProcess sim{{"--seed", "1", "--records-every", "0", "--scenario", writeScenario(dir)}};
    test::SimClient client;
    TFrmOzet* ozet = nullptr;

    bool open() {
        if (sim.port() == 0 || !client.logIn(sim.port())) return false;
        if (!client.waitForEntry(QStringLiteral("Koruma No: 17001"))) return false;
        client.ana.CihazOzeti1->trigger();
        ozet = client.shell.forms.FrmOzet;
        return ozet != nullptr && ozet->isVisible() &&
               QTest::qWaitFor([&] { return ozet->tblOzet->model()->rowCount() == 5 + planted().size(); }, 5000);
    }
    // The shown row of a serial: its cells as the table shows them.
    // A row not shown reads as empty cells.
    QStringList row(const QString& serial) const {
        QAbstractItemModel* m = ozet->tblOzet->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, int(fleet::Column::Serial)).data().toString() != serial) continue;
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            return cells;
        }
        return QStringList(fleet::columnCount, QString());
    }
    void scanGroup(const QString& group) {
        ozet->cbOzetGrup->setCurrentText(group);
        ozet->dtOzetIlk->setDate(QDate(2024, 3, 1));
        ozet->dtOzetSon->setDate(QDate(2024, 3, 3));
        ozet->tblOzet->clearSelection();
        ozet->btnTara->click();
    }
};

}  // namespace

class FleetScanSimTest : public QObject {
    Q_OBJECT

private slots:
    // The in-flight limit the scan uses, and the ones below it: with the
    // devices' own delays, replies come back in another order than asked.
    void scanOfAGroupWhileTheOperatorWorks_data() {
        QTest::addColumn<int>("inFlight");
        for (int n = 1; n <= fleet::RatioScan::maxInFlight; n *= 2) QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void scanOfAGroupWhileTheOperatorWorks() {
        QFETCH(int, inFlight);
        Fleet f;
        QVERIFY(f.open());
        TFrmAna& ana = f.client.ana;
        // The operator works on the factory's relay in the main window.
        QVERIFY(f.client.select(QStringLiteral("Fabrika Ana Pano No: 12001")));
        QTRY_COMPARE_WITH_TIMEOUT(ana.pages().Label2->text(), QStringLiteral("12001 Nolu Cihaz Verileri"), 10000);
        QTest::qWait(1200);  // one refresh tick shows the stored values
        const QMap<QString, QString> before = mainTexts(ana);

        f.ozet->runner().setReplyTimeoutMs(2500);
        f.ozet->runner().setInFlightLimit(inFlight);
        QSignalSpy penalties(f.ozet, &TFrmOzet::penaltyFound);
        QSignalSpy offLine(f.ozet, &TFrmOzet::offLineFound);
        QSignalSpy noAnswer(f.ozet, &TFrmOzet::noAnswerFound);
        f.scanGroup(QStringLiteral("TARAMA"));
        QCOMPARE(f.ozet->tblOzet->model()->rowCount(), planted().size());
        QVERIFY(!f.ozet->btnTara->isEnabled());
        QVERIFY(f.ozet->btnDurdur->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(f.ozet->btnTara->isEnabled(), 15000);

        // Each row its own device's reply: the classes tell the devices apart.
        const char sep = char(ana.state().decimalSeparator);
        const auto r = [sep](int whole) { return QString::number(whole) + QLatin1Char(sep) + QStringLiteral("00"); };
        struct Expected {
            const char* serial;
            const char* line;
            QString inductive, capacitive;
            const char* inductiveClass;
            const char* capacitiveClass;
        };
        const Expected expected[] = {
            {"15001", "Hatta", r(8), r(3), "NORMAL", "NORMAL"},
            {"15002", "Hatta", r(16), r(11), "KRİTİK", "KRİTİK"},
            {"15003", "Hatta", r(18), r(13), "ALARM", "ALARM"},
            {"15004", "Hatta", r(24), r(17), "CEZA", "CEZA"},
            {"16001", "Hatta", r(8), r(3), "NORMAL", "NORMAL"},
            {"16002", "Hatta", r(24), r(17), "CEZA", "CEZA"},
            {"15006", "Hatta", {}, {}, "", ""},
            {"15005", "Hatta değil", {}, {}, "", ""},
            {"16003", "Yanıt yok", {}, {}, "", ""},
            {"17001", "", {}, {}, "", ""},
        };
        for (const Expected& e : expected) {
            const QStringList cells = f.row(QString::fromLatin1(e.serial));
            QCOMPARE(cells[int(fleet::Column::Serial)], QString::fromLatin1(e.serial));
            QCOMPARE(cells[int(fleet::Column::Group)], QStringLiteral("TARAMA"));
            QCOMPARE(cells[int(fleet::Column::Line)], QString::fromUtf8(e.line));
            const bool answered = QByteArray(e.line) == "Hatta";
            QCOMPARE(cells[int(fleet::Column::FirstDate)], answered ? QStringLiteral("01.03.2024") : QString());
            QCOMPARE(cells[int(fleet::Column::LastDate)], answered ? QStringLiteral("03.03.2024") : QString());
            QCOMPARE(!cells[int(fleet::Column::LastReply)].isEmpty(), answered);
            QCOMPARE(cells[int(fleet::Column::InductiveRatio)], e.inductive);
            QCOMPARE(cells[int(fleet::Column::CapacitiveRatio)], e.capacitive);
            QCOMPARE(cells[int(fleet::Column::InductiveClass)], QString::fromUtf8(e.inductiveClass));
            QCOMPARE(cells[int(fleet::Column::CapacitiveClass)], QString::fromUtf8(e.capacitiveClass));
        }
        // The classes in the panels' colours.
        QAbstractItemModel* m = f.ozet->tblOzet->model();
        for (int row = 0; row < m->rowCount(); ++row) {
            const QString cls = m->index(row, int(fleet::Column::InductiveClass)).data().toString();
            const QColor colour =
                m->index(row, int(fleet::Column::InductiveClass)).data(Qt::ForegroundRole).value<QBrush>().color();
            if (cls == QStringLiteral("CEZA")) QCOMPARE(colour, QColor(255, 0, 0));
            if (cls == QStringLiteral("KRİTİK")) QCOMPARE(colour, QColor(255, 255, 0));
            if (cls == QStringLiteral("ALARM")) QCOMPARE(colour, QColor(255, 0, 255));
            if (cls == QStringLiteral("NORMAL")) QCOMPARE(colour, QColor(0, 255, 0));
        }

        // The summary, the signals and the alarm window.
        QCOMPARE(f.ozet->lblOzetSonuc->text(),
                 QStringLiteral("Tarama bitti: 9 / 9 cihaz tarandı. NORMAL: 2, KRİTİK: 1, ALARM: 1, CEZA: 2, "
                                "oran yok: 1; hatta değil: 1, yanıt yok: 1."));
        QCOMPARE(f.ozet->pbTarama->value(), 9);
        QCOMPARE(penalties.count(), 2);
        QCOMPARE(offLine.count(), 1);
        QCOMPARE(offLine.at(0).at(0).toString(), QStringLiteral("15005"));
        QCOMPARE(offLine.at(0).at(1).toString(), QStringLiteral("Röle Hat Dışı"));
        QCOMPARE(noAnswer.count(), 1);
        QCOMPARE(noAnswer.at(0).at(0).toString(), QStringLiteral("16003"));
        for (const QList<QVariant>& p : penalties) {
            QVERIFY(p.at(0).toString() == QStringLiteral("15004") || p.at(0).toString() == QStringLiteral("16002"));
            QVERIFY2(p.at(2).toString().startsWith(p.at(0).toString() +
                                                   QStringLiteral(" Seri Nolu cihaz CEZA sınırında: İndüktif oran %")),
                     qPrintable(p.at(2).toString()));
        }
        // What the scan found is in the alarm history, each once: two penalties,
        // the device off line and the silent one.
        const AlarmHistory& history = f.client.shell.forms.alarmLog->history();
        std::multiset<std::pair<AlarmKind, std::string>> found;
        for (std::size_t i = 0; i < history.size(); ++i) found.emplace(history.at(i).kind, history.at(i).serial);
        const std::multiset<std::pair<AlarmKind, std::string>> expectedAlarms{{AlarmKind::Penalty, "15004"},
                                                                              {AlarmKind::Penalty, "16002"},
                                                                              {AlarmKind::NotOnLine, "15005"},
                                                                              {AlarmKind::NoAnswer, "16003"}};
        QCOMPARE(found, expectedAlarms);
        QCOMPARE(f.client.ana.lblAlarmlar->text(), QStringLiteral("Alarm: 4"));
        Tfrmuyari* alarm = f.client.shell.forms.frmuyari;
        QTRY_VERIFY(alarm->isVisible());
        const QString alarmText = alarm->label1->text();
        QVERIFY2(alarmText.startsWith(QStringLiteral("Taramada 2 cihaz CEZA sınırında: ")), qPrintable(alarmText));
        QVERIFY(alarmText.contains(QStringLiteral("15004")) && alarmText.contains(QStringLiteral("16002")));

        // Nothing of the main window changed: pages, heading, status and request lines.
        QTest::qWait(300);
        const QMap<QString, QString> after = mainTexts(ana);
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + it.value() +
                                                                     QStringLiteral(" -> ") + after.value(it.key())));
        QCOMPARE(ana.state().activeSerial, 12001);
    }

    void durdurStopsTheScan() {
        Fleet f;
        QVERIFY(f.open());
        // One request at a time: the first device's reply is on its way when "Durdur" comes.
        f.ozet->runner().setInFlightLimit(1);
        f.scanGroup(QStringLiteral("TARAMA"));
        QVERIFY2(f.ozet->btnDurdur->isEnabled(), qPrintable(f.ozet->lblOzetSonuc->text()));
        f.ozet->btnDurdur->click();
        QVERIFY(f.ozet->btnTara->isEnabled());
        QVERIFY(!f.ozet->btnDurdur->isEnabled());
        QCOMPARE(f.ozet->lblOzetSonuc->text(),
                 QStringLiteral("Tarama durduruldu: 0 / 9 cihaz tarandı. NORMAL: 0, KRİTİK: 0, ALARM: 0, CEZA: 0, "
                                "oran yok: 0; hatta değil: 0, yanıt yok: 0."));
        // Nothing more goes out: the one request in flight is answered, and no other device replies.
        QTRY_VERIFY_WITH_TIMEOUT(f.client.ana.requests().pending().empty(), 5000);
        QTest::qWait(1500);
        QVERIFY(f.client.ana.requests().pending().empty());
        int answered = 0;
        for (const Planted& p : planted())
            answered += !f.row(QString::fromLatin1(p.serial))[int(fleet::Column::Line)].isEmpty();
        // The late reply of the one in flight still shows on its row; the scan did not count it.
        QCOMPARE(answered, 1);
        QCOMPARE(f.ozet->runner().scan()->done(), 0);
        QVERIFY(!f.client.shell.forms.frmuyari->isVisible());
    }

    void theRowsFillFromTheOperatorsOwnRequests() {
        Fleet f;
        QVERIFY(f.open());
        // The operator's click on the meter page's panel: its reply fills the meter's row.
        QVERIFY(f.client.select(QStringLiteral("Şube Sayacı No: 14001")));
        QTRY_VERIFY_WITH_TIMEOUT(!f.row(QStringLiteral("14001"))[int(fleet::Column::InductiveClass)].isEmpty(), 10000);
        QCOMPARE(f.row(QStringLiteral("14001"))[int(fleet::Column::Line)], QStringLiteral("Hatta"));
        // A device off line the operator selects is marked from its "Hattayok".
        const QStringList offline = f.row(QStringLiteral("15005"));
        QVERIFY(offline[int(fleet::Column::Line)].isEmpty());
        QVERIFY(f.client.select(QStringLiteral("Röle Hat Dışı No: 15005")));
        QTRY_COMPARE_WITH_TIMEOUT(f.row(QStringLiteral("15005"))[int(fleet::Column::Line)],
                                  QStringLiteral("Hatta değil"), 10000);
        // A double click selects the device in the main window as its entry would.
        const QAbstractItemModel* m = f.ozet->tblOzet->model();
        int relayRow = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, int(fleet::Column::Serial)).data().toString() == QStringLiteral("12002")) relayRow = r;
        QVERIFY(relayRow >= 0);
        emit f.ozet->tblOzet->doubleClicked(m->index(relayRow, 1));
        QCOMPARE(f.client.ana.model().activeSerialText(), QStringLiteral("12002"));
        QTRY_COMPARE_WITH_TIMEOUT(f.client.ana.pages().Label2->text(), QStringLiteral("12002 Nolu Cihaz Verileri"),
                                  10000);
    }

    // izleme-drive opens the window from the menu, scans a group and reads the table.
    void theDriverScansAndReadsTheTable() {
        QTemporaryDir dir;
        test::SimProcess sim{{"--seed", "1", "--records-every", "0", "--scenario", writeScenario(dir)}};
        QVERIFY(sim.port() != 0);
        const QString summary = QStringLiteral(
            "Tarama bitti: 9 / 9 cihaz tarandı. NORMAL: 2, KRİTİK: 1, ALARM: 1, "
            "CEZA: 2, oran yok: 1; hatta değil: 1, yanıt yok: 1.");
        const QString script = QStringLiteral(
                                   "type FrmGiris.Edit1 demo\n"
                                   "type FrmGiris.Edit4 demo\n"
                                   "key FrmGiris F6\n"
                                   "type FrmGiris.edtport %1\n"
                                   "click FrmGiris.suiButton1\n"
                                   "waitentry \"Koruma No: 17001\" 15000\n"
                                   "click FrmAna.CihazOzeti1\n"
                                   "choose FrmOzet.cbOzetGrup TARAMA\n"
                                   "type FrmOzet.dtOzetIlk 01.03.2024\n"
                                   "type FrmOzet.dtOzetSon 03.03.2024\n"
                                   "click FrmOzet.btnTara\n"
                                   "wait FrmOzet.lblOzetSonuc \"%2\" 60000\n"
                                   "snapshot fleet\n")
                                   .arg(sim.port())
                                   .arg(summary);
        QFile file(dir.filePath(QStringLiteral("fleet.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        QProcess drive;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        drive.setProcessEnvironment(env);
        drive.start(QStringLiteral(IZLEME_DRIVE_PATH), {file.fileName(), "--out", dir.path()});
        QVERIFY(drive.waitForFinished(120000));
        QVERIFY2(drive.exitCode() == 0, drive.readAllStandardError().constData());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("fleet-FrmOzet.png"))));
        QFile json(dir.filePath(QStringLiteral("fleet.json")));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject table = QJsonDocument::fromJson(json.readAll())
                                      .object()
                                      .value("widgets")
                                      .toObject()
                                      .value("FrmOzet.tblOzet")
                                      .toObject();
        QCOMPARE(table.value("rowCount").toInt(), planted().size());
        QCOMPARE(table.value("columns").toArray().at(int(fleet::Column::InductiveClass)).toString(),
                 QStringLiteral("İndüktif Durum"));
        int penalties = 0;
        for (const QJsonValue row : table.value("cells").toArray()) {
            const QJsonArray cells = row.toArray();
            if (cells.at(int(fleet::Column::InductiveClass)).toString() != QStringLiteral("CEZA")) continue;
            ++penalties;
            const QString serial = cells.at(int(fleet::Column::Serial)).toString();
            QVERIFY2(serial == QStringLiteral("15004") || serial == QStringLiteral("16002"), qPrintable(serial));
            QCOMPARE(cells.at(int(fleet::Column::FirstDate)).toString(), QStringLiteral("01.03.2024"));
        }
        QCOMPARE(penalties, 2);
    }
};

QTEST_MAIN(FleetScanSimTest)
#include "fleet_scan_sim.moc"
