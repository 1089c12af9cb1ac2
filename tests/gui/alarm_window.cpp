// The alarm window on its own: shown by an alarm, its text scrolls, its horn
// comes from the current directory, else the installed data folder, else the
// program's folder, repeats until the window closes, and a window without any
// horn says so once, in the communication log of the real start-up.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ui/LogLines.h"
#include "app/ui/TFrmhaberlesme.h"
#include "server/ui/Tfrmuyari.h"
#include "shell_fixture.h"
#include "support/FakePlatformServices.h"
#include "toolkit/ui/ScrollingLabel.h"

using namespace izleme;

namespace {

bool putHorn(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("AirHornL.wav")));
    return file.open(QIODevice::WriteOnly) && file.write("RIFF") == 4;
}

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace

class AlarmWindowTest : public QObject {
    Q_OBJECT

    // A fresh site per test: the current directory, an installed data folder
    // and a program folder, all empty.
    std::unique_ptr<QTemporaryDir> current_, data_, program_;
    QString previous_;

    void aim(Tfrmuyari& w) { w.setSoundFolders(data_->path(), program_->path()); }

private slots:
    void init() {
        current_ = std::make_unique<QTemporaryDir>();
        data_ = std::make_unique<QTemporaryDir>();
        program_ = std::make_unique<QTemporaryDir>();
        previous_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current_->path()));
    }
    void cleanup() { QDir::setCurrent(previous_); }

    void withoutTheSoundFileTheWindowShowsSilently() {
        auto horn = std::make_shared<FakeSoundPlayer>();
        Tfrmuyari w(horn);
        aim(w);
        QSignalSpy missing(&w, &Tfrmuyari::soundMissing);
        w.showAlarm(QStringLiteral("12002 Seri Nolu cihaz CEZA"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.label1->text(), QStringLiteral("12002 Seri Nolu cihaz CEZA"));
        QVERIFY(w.Timer1->isActive());
        w.Timer1Timer();
        QVERIFY(horn->played.isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Uyarı!!!"));

        // Said once, naming the three folders looked in, however often the horn is due.
        QCOMPARE(missing.count(), 1);
        const QString note = missing.first().first().toString();
        QVERIFY2(
            note.startsWith(QStringLiteral("Alarm sesi bulunamadı, uyarı sessiz: AirHornL.wav şu klasörlerde yok: ")),
            qPrintable(note));
        for (const QString& folder : {QDir::currentPath(), data_->path(), program_->path()})
            QVERIFY2(note.contains(QDir(folder).path()), qPrintable(note + " lacks " + folder));
        w.close();
        w.showAlarm(QStringLiteral("again"));
        w.Timer1Timer();
        QCOMPARE(missing.count(), 1);

        // The window sits in the middle of its screen, its text on the move.
        const QPoint middle = w.screen()->availableGeometry().center();
        QVERIFY2((w.frameGeometry().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("window at %1,%2, screen middle %3,%4")
                                .arg(w.frameGeometry().center().x())
                                .arg(w.frameGeometry().center().y())
                                .arg(middle.x())
                                .arg(middle.y())));
        const int start = w.label1->offset();
        QTRY_VERIFY(w.label1->offset() < start);
    }

    void theHornIsLookedForInOrder_data() {
        QTest::addColumn<bool>("inCurrent");
        QTest::addColumn<bool>("inData");
        QTest::addColumn<bool>("inProgram");
        QTest::addColumn<QString>("played");  // folder whose horn sounds
        QTest::newRow("a site's own wins") << true << true << true << "current";
        QTest::newRow("site's own over the program's") << true << false << true << "current";
        QTest::newRow("installed") << false << true << true << "data";
        QTest::newRow("installed only") << false << true << false << "data";
        QTest::newRow("beside the program") << false << false << true << "program";
    }
    void theHornIsLookedForInOrder() {
        QFETCH(bool, inCurrent);
        QFETCH(bool, inData);
        QFETCH(bool, inProgram);
        QFETCH(QString, played);
        if (inCurrent) QVERIFY(putHorn(current_->path()));
        if (inData) QVERIFY(putHorn(data_->path()));
        if (inProgram) QVERIFY(putHorn(program_->path()));
        const QString folder = played == "current" ? current_->path()
                               : played == "data"  ? data_->path()
                                                   : program_->path();

        auto horn = std::make_shared<FakeSoundPlayer>();
        Tfrmuyari w(horn);
        aim(w);
        QSignalSpy missing(&w, &Tfrmuyari::soundMissing);
        w.showAlarm(QStringLiteral("CEZA"));
        QCOMPARE(horn->played.size(), 1);
        QCOMPARE(canonical(horn->played.first()), canonical(QDir(folder).filePath(QStringLiteral("AirHornL.wav"))));
        QCOMPARE(missing.count(), 0);
        w.close();
    }

    // The file is looked for at every turn: one put in place while the window
    // is silent sounds at the next, and going missing again says nothing new.
    void aHornPutInPlaceSoundsAtTheNextTurn() {
        auto horn = std::make_shared<FakeSoundPlayer>();
        Tfrmuyari w(horn);
        aim(w);
        QSignalSpy missing(&w, &Tfrmuyari::soundMissing);
        w.showAlarm(QStringLiteral("CEZA"));
        QVERIFY(horn->played.isEmpty());
        QVERIFY(putHorn(data_->path()));
        w.Timer1Timer();
        QCOMPARE(horn->played.size(), 1);
        QVERIFY(QFile::remove(QDir(data_->path()).filePath(QStringLiteral("AirHornL.wav"))));
        w.Timer1Timer();
        QCOMPARE(horn->played.size(), 1);
        QCOMPARE(missing.count(), 1);
        w.close();
    }

    // By default the window looks in the data folder of the install its
    // program belongs to, then in the program's own folder.
    void foldersFollowTheProgram() {
        auto horn = std::make_shared<FakeSoundPlayer>();
        Tfrmuyari w(horn);
        const QDir program(QCoreApplication::applicationDirPath());
        const QStringList folders = w.soundFolders();
        QCOMPARE(folders.size(), 3);
        QCOMPARE(QDir(folders[0]), QDir::current());
        QCOMPARE(QDir(folders[1]), QDir(program.filePath(QStringLiteral("../share/izleme"))));
        QCOMPARE(QDir(folders[2]), program);
    }

    void theHornRepeatsUntilTheWindowCloses() {
        QVERIFY(putHorn(current_->path()));
        auto horn = std::make_shared<FakeSoundPlayer>();
        Tfrmuyari w(horn);
        aim(w);
        QCOMPARE(w.Timer1->interval(), 2500);
        QVERIFY(!w.Timer1->isActive());  // created silent

        w.showAlarm(QStringLiteral("first"));
        QCOMPARE(horn->played.size(), 1);  // at once
        QCOMPARE(canonical(horn->played.first()), canonical(QStringLiteral("AirHornL.wav")));
        QTRY_COMPARE_WITH_TIMEOUT(horn->played.size(), 2, 10000);  // then on the timer

        // A second alarm while open: the text changes, the horn goes on as it was.
        w.showAlarm(QStringLiteral("second"));
        QCOMPARE(w.label1->text(), QStringLiteral("second"));
        QCOMPARE(horn->played.size(), 2);

        w.Button1->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer1->isActive());
        QCOMPARE(horn->stops, 1);

        // The next alarm sounds again.
        w.showAlarm(QStringLiteral("third"));
        QCOMPARE(horn->played.size(), 3);
        w.close();
        QVERIFY(!w.Timer1->isActive());
    }

    // In the real start-up the note is one line of the communication log.
    void theNoteGoesToTheCommunicationLogOnce() {
        ShellFixture f;
        aim(*f.forms.frmuyari);
        const LogLines& log = f.forms.Frmhaberlesme->lines();
        const int before = log.rowCount();
        f.forms.frmuyari->showAlarm(QStringLiteral("CEZA"));
        f.forms.frmuyari->Timer1Timer();
        f.forms.frmuyari->Timer1Timer();
        QCOMPARE(log.rowCount(), before + 1);
        const QString line = log.line(before);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:   Alarm sesi bulunamadı, uyarı sessiz: "))
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));
        QVERIFY(f.fake.sound->played.isEmpty());
        f.forms.frmuyari->close();
    }
};

QTEST_MAIN(AlarmWindowTest)
#include "alarm_window.moc"
