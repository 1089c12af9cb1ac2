// The password stays where the operator typed it: with or without TLS, a
// login and a look at the communication log leave it in no snapshot of
// izleme-drive (JSON and PNG), in no file the client writes (its home,
// configuration, cache and data folders and its working folder are all
// inside one scratch folder here) and in nothing it prints, the timings of
// its steps included.
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/SimProcess.h"
#include "support/TestAuthority.h"

using izleme::test::SimProcess;
using izleme::test::TestAuthority;

namespace {

const QString password = QStringLiteral("Parola-Gizli-5286");

QString scenarioWithPassword(const QTemporaryDir& dir) {
    return izleme::test::demoScenarioWithAccount(dir, QStringLiteral("hesap.json"), {{"password", password}});
}

}  // namespace

class PasswordSecrecyTest : public QObject {
    Q_OBJECT

private slots:
    void passwordIsWrittenNowhere_data() {
        QTest::addColumn<bool>("tls");
        QTest::newRow("TLS") << true;
        QTest::newRow("clear") << false;
    }
    void passwordIsWrittenNowhere() {
        QFETCH(bool, tls);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString scenario = scenarioWithPassword(scratch);
        QVERIFY(!scenario.isEmpty());
        // The authority's files lie elsewhere: in the scratch folder only the client's remain.
        TestAuthority authority;
        QVERIFY2(authority.ok(), qPrintable(authority.error()));
        const auto cert = authority.issue(QStringLiteral("merkez"), QStringLiteral("IP:127.0.0.1,DNS:localhost"));
        QVERIFY2(cert, qPrintable(authority.error()));
        QStringList serve{"--seed", "1", "--records-every", "0", "--scenario", scenario};
        if (tls) serve << "--tls-cert" << cert->cert << "--tls-key" << cert->key;
        SimProcess sim(serve);
        QVERIFY(sim.port() != 0);
        QFile::remove(scenario);

        const QString home = scratch.filePath(QStringLiteral("home"));
        const QString out = scratch.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(out));
        const QString script = scratch.filePath(QStringLiteral("giris.txt"));
        {
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("type FrmGiris.Edit1 demo\n"
                                   "type FrmGiris.Edit4 %1\n"
                                   "key FrmGiris F6\n"
                                   "type FrmGiris.edtport %2\n"
                                   "%3"
                                   "snapshot 01-login\n"
                                   "click FrmGiris.suiButton1\n"
                                   "waitentry \"Fabrika Ana Pano No: 12001\" 15000\n"
                                   "select \"Fabrika Ana Pano No: 12001\"\n"
                                   "wait FrmAna.Label2 \"12001 Nolu Cihaz Verileri\" 10000\n"
                                   "click Haberlesme1\n"
                                   "snapshot 02-log\n")
                        .arg(password, QString::number(sim.port()),
                             tls ? QStringLiteral("click FrmGiris.chkTLS\n") : QString())
                        .toUtf8());
        }
        QProcess drive;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        for (const char* v :
             {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            env.insert(v, QDir(home).filePath(QString::fromLatin1(v).toLower()));
        env.insert("TMPDIR", home);
        env.insert(QStringLiteral("IZLEME_TLS_CA"), authority.caFile());
        drive.setProcessEnvironment(env);
        drive.setWorkingDirectory(home);
        drive.start(QStringLiteral(IZLEME_DRIVE_PATH), {script, "--out", out, "--timings"});
        QVERIFY(drive.waitForFinished(120000));
        const QByteArray printed = drive.readAllStandardOutput() + drive.readAllStandardError();
        QVERIFY2(drive.exitCode() == 0, printed.constData());
        QFile::remove(script);  // the operator's script holds the password; it is not the client's

        // The log was filled and shown: the search looks where the password could be.
        QFile json(QDir(out).filePath(QStringLiteral("02-log.json")));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject snapshot = QJsonDocument::fromJson(json.readAll()).object();
        QVERIFY(snapshot.value(QLatin1String("log")).toArray().size() >= 2);
        // The password box reads as the operator sees it: its mask.
        const QJsonObject box = snapshot.value(QLatin1String("widgets")).toObject().value("FrmGiris.Edit4").toObject();
        QCOMPARE(box.value(QLatin1String("text")).toString(), QString(password.size(), QLatin1Char('*')));
        QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("02-log-Frmhaberlesme.png"))));

        const QByteArray secret = password.toUtf8();
        QVERIFY(!printed.contains(secret));
        // The timing of the step that typed it shows the box's mask.
        QVERIFY2(printed.contains("type FrmGiris.Edit4 " + QByteArray(password.size(), '*') + " "),
                 printed.constData());
        int files = 0;
        QDirIterator it(scratch.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY2(!f.readAll().contains(secret), qPrintable(path + QStringLiteral(" holds the password")));
            ++files;
        }
        QVERIFY(files >= 4);  // the snapshots at least
    }
};

QTEST_MAIN(PasswordSecrecyTest)
#include "password_secrecy.moc"
