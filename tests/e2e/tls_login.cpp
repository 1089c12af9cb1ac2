// The encrypted link to merkez-sim: a login over TLS with a certificate from
// the authority that IZLEME_TLS_CA names, carrying no user name or password
// in clear; and every certificate the client must refuse (no trusted
// authority, another host's, expired), each with its reason in the login
// window and without a byte of the login on the wire.
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "app/ui/LogLines.h"
#include "app/ui/TFrmAna.h"
#include "app/ui/TFrmhaberlesme.h"
#include "gui/shell_fixture.h"
#include "server/ui/ByteLink.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TFrmGiris.h"
#include "server/ui/TlsLink.h"
#include "support/RecordingRelay.h"
#include "support/ShownWidgets.h"
#include "support/SimProcess.h"
#include "support/TestAuthority.h"
#include "toolkit/ui/Cp1254Text.h"

using namespace izleme;
using test::entryByCaption;
using test::RecordingRelay;
using test::SimProcess;
using test::TestAuthority;

namespace {

const QString user = QStringLiteral("işletmeci");
const QString password = QStringLiteral("Gizli-Parola-7391");
const QString firstEntry = QStringLiteral("Fabrika Ana Pano No: 12001");

// The demo plant with its account under the user and password above.
QString scenarioWithAccount(const QTemporaryDir& dir) {
    return test::demoScenarioWithAccount(dir, QStringLiteral("hesap.json"), {{"user", user}, {"password", password}});
}

// The bytes by which a user name or password could be read off the wire.
QList<QByteArray> secrets() {
    QList<QByteArray> all{QByteArrayLiteral("kulsifre"), password.toUtf8(), user.toUtf8()};
    const auto cp1254 = toCp1254(user);
    all << QByteArray::fromStdString(*cp1254);
    return all;
}

QStringList secretsIn(const QByteArray& bytes) {
    QStringList found;
    for (const QByteArray& s : secrets())
        if (bytes.contains(s)) found << QString::fromLatin1(s.toHex());
    return found;
}

// Sets IZLEME_TLS_CA for one test and takes it back after.
class CaVariable {
public:
    explicit CaVariable(const QString& file) {
        if (file.isNull())
            qunsetenv(TlsLink::caVariable);
        else
            qputenv(TlsLink::caVariable, file.toLocal8Bit());
    }
    ~CaVariable() { qunsetenv(TlsLink::caVariable); }
    CaVariable(const CaVariable&) = delete;
    CaVariable& operator=(const CaVariable&) = delete;
};

// The client, logged in as the operator does: user, password, F6, the port,
// the TLS box as asked, "Bağlan".
struct Client {
    ShellFixture shell;
    TFrmGiris* login = nullptr;

    bool submit(quint16 port, bool tls) {
        if (!shell.showUntilLogin()) return false;
        login = shell.forms.FrmGiris;
        login->Edit1->setText(user);  // keyClicks types Latin-1 only
        QTest::keyClicks(login->Edit4, password);
        QTest::keyClick(login, Qt::Key_F6);
        if (!login->chkTLS->isVisibleTo(login)) return false;
        login->edtport->clear();
        QTest::keyClicks(login->edtport, QString::number(port));
        if (login->chkTLS->isChecked() != tls) QTest::mouseClick(login->chkTLS, Qt::LeftButton);
        if (login->chkTLS->isChecked() != tls) return false;
        QTest::mouseClick(login->suiButton1, Qt::LeftButton);
        return true;
    }
    bool connected() const { return shell.forms.FrmAna->windowTitle() == "<<<<<<<" + user + " Bağlı.>>>>>>>>>"; }
};

}  // namespace

class TlsLoginTest : public QObject {
    Q_OBJECT

    TestAuthority trusted_;
    TestAuthority stranger_{QStringLiteral("yabancı yetkili")};
    QTemporaryDir dir_;
    QString scenario_;
    std::optional<TestAuthority::Issued> good_;

private slots:
    void initTestCase() {
        QVERIFY2(trusted_.ok(), qPrintable(trusted_.error()));
        QVERIFY2(stranger_.ok(), qPrintable(stranger_.error()));
        good_ = trusted_.issue(QStringLiteral("merkez"), QStringLiteral("IP:127.0.0.1,DNS:localhost"));
        QVERIFY2(good_, qPrintable(trusted_.error()));
        scenario_ = scenarioWithAccount(dir_);
        QVERIFY(!scenario_.isEmpty());
    }

    // Over TLS the login and the device list pass the relay as ciphertext;
    // in clear the same relay reads them, so the check is able to fail.
    void loginOverTheWire_data() {
        QTest::addColumn<bool>("tls");
        QTest::newRow("TLS") << true;
        QTest::newRow("clear") << false;
    }
    void loginOverTheWire() {
        QFETCH(bool, tls);
        const QStringList serve = tls ? QStringList{"--tls-cert", good_->cert, "--tls-key", good_->key} : QStringList{};
        SimProcess sim(QStringList{"--seed", "1", "--records-every", "0", "--scenario", scenario_} + serve);
        QVERIFY(sim.port() != 0);
        RecordingRelay relay(sim.port());
        CaVariable ca(trusted_.caFile());
        Client c;
        QVERIFY(c.submit(relay.port(), tls));
        QTRY_VERIFY_WITH_TIMEOUT(c.connected(), 10000);
        // The server's answer came through: the account's device list.
        QTRY_VERIFY_WITH_TIMEOUT(entryByCaption(c.shell.ana().RzGroupBar1, firstEntry) != nullptr, 10000);
        QCOMPARE(c.shell.ana().session().link().isEncrypted(), tls);
        // The communication log shows what came, never the password.
        const LogLines& log = c.shell.forms.Frmhaberlesme->lines();
        QVERIFY(log.rowCount() >= 1);
        for (int row = 0; row < log.rowCount(); ++row)
            QVERIFY2(!log.line(row).contains(password), qPrintable(log.line(row)));

        QVERIFY(!relay.fromClient.isEmpty());
        if (tls) {
            // A TLS handshake record opens the stream, and nothing of the login shows.
            QCOMPARE(relay.fromClient.left(2), QByteArray("\x16\x03"));
            QCOMPARE(secretsIn(relay.fromClient), QStringList());
            QVERIFY(!relay.fromServer.contains("cihazlar"));
            QVERIFY(!relay.fromServer.contains("Fabrika"));
        } else {
            QVERIFY(relay.fromClient.contains("kulsifre"));
            QVERIFY(relay.fromClient.contains(password.toUtf8()));
            QVERIFY(relay.fromServer.contains("cihazlar"));
        }
    }

    // A certificate the client must not accept: the login window says why,
    // nothing is logged in and no byte of the login reaches the wire.
    void refusedCertificate_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("caVariableSet");
        QTest::addColumn<QString>("reason");
        const QString untrusted = QStringLiteral("   Sunucu sertifikası güvenilir değil");
        QTest::newRow("another authority") << "stranger" << true << untrusted;
        QTest::newRow("self-signed") << "self" << true << untrusted + QStringLiteral(" (kendinden imzalı)");
        QTest::newRow("the system's authorities only") << "good" << false << untrusted;
        QTest::newRow("another host") << "otherHost" << true
                                      << QStringLiteral("   Sunucu sertifikası bu sunucu adına verilmemiş");
        QTest::newRow("expired") << "expired" << true << QStringLiteral("   Sunucu sertifikasının süresi dolmuş");
    }
    void refusedCertificate() {
        QFETCH(QString, kind);
        QFETCH(bool, caVariableSet);
        QFETCH(QString, reason);
        const QString here = QStringLiteral("IP:127.0.0.1,DNS:localhost");
        std::optional<TestAuthority::Issued> cert;
        if (kind == "stranger") cert = stranger_.issue(QStringLiteral("yabanci"), here);
        if (kind == "self") cert = stranger_.selfSigned(QStringLiteral("kendi"), here);
        if (kind == "good") cert = good_;
        if (kind == "otherHost")
            cert = trusted_.issue(QStringLiteral("baska"), QStringLiteral("DNS:merkez.example.net"));
        if (kind == "expired") cert = trusted_.issue(QStringLiteral("eski"), here, TestAuthority::Dates::Expired);
        QVERIFY2(cert, qPrintable(trusted_.error() + stranger_.error()));

        SimProcess sim({"--seed", "1", "--records-every", "0", "--scenario", scenario_, "--tls-cert", cert->cert,
                        "--tls-key", cert->key});
        QVERIFY(sim.port() != 0);
        RecordingRelay relay(sim.port());
        CaVariable ca(caVariableSet ? trusted_.caFile() : QString());
        Client c;
        QVERIFY(c.submit(relay.port(), true));
        QTRY_COMPARE_WITH_TIMEOUT(c.login->statusText(), reason, 10000);
        QCOMPARE(c.login->errorText(), QStringLiteral("Bağlantı Hatası"));
        QVERIFY(c.login->suiButton1->isEnabled());  // the operator can try again
        QCOMPARE(relay.connections(), 1);
        QVERIFY(!c.shell.ana().state().loggedIn);
        QVERIFY(!c.connected());
        QVERIFY(!c.shell.ana().session().link().isOpen());
        // Nothing follows in clear a while later either.
        QTest::qWait(300);
        QCOMPARE(secretsIn(relay.fromClient), QStringList());
        QVERIFY(!c.shell.ana().state().loggedIn);
    }

    // A server that does not speak TLS: the handshake fails, the login
    // window says so and the login never goes out.
    void handshakeThatFails_data() {
        QTest::addColumn<QByteArray>("answer");  // what the server sends at once, then it closes
        QTest::addColumn<QString>("reason");
        QTest::newRow("answers in clear")
            << QByteArray("pong\xF4\xF4\xF4") << QStringLiteral("   Şifreli bağlantı kurulamadı: ");
        QTest::newRow("closes at once") << QByteArray()
                                        << QStringLiteral("   Şifreli bağlantı kurulamadı: sunucu bağlantıyı kapattı");
    }
    void handshakeThatFails() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QByteArray received;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* peer = server.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, this, [&received, peer] { received += peer->readAll(); });
            // Once the client has spoken, the server answers as it would in clear.
            QTimer::singleShot(200, peer, [peer, answer] {
                if (!answer.isEmpty()) peer->write(answer);
                peer->disconnectFromHost();
            });
        });
        CaVariable ca(trusted_.caFile());
        Client c;
        QVERIFY(c.submit(server.serverPort(), true));
        QTRY_VERIFY_WITH_TIMEOUT(c.login->statusText().startsWith(reason), 10000);
        if (answer.isEmpty())
            QCOMPARE(c.login->statusText(), reason);
        else  // Qt's words for what went wrong follow
            QVERIFY2(c.login->statusText().size() > reason.size(), qPrintable(c.login->statusText()));
        QCOMPARE(c.login->errorText(), QStringLiteral("Bağlantı Hatası"));
        QVERIFY(c.login->suiButton1->isEnabled());
        QVERIFY(!c.shell.ana().state().loggedIn);
        QVERIFY(!received.isEmpty());  // the client's hello
        QCOMPARE(secretsIn(received), QStringList());
    }

    // A CA file that cannot serve: refused before any connection is made.
    void unusableCaFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        const QString missing = dir_.filePath(QStringLiteral("yok.pem"));
        QTest::newRow("missing") << missing << QStringLiteral("   Sertifika dosyası okunamadı: ") + missing;
        const QString empty = dir_.filePath(QStringLiteral("bos.pem"));
        QFile f(empty);
        if (f.open(QIODevice::WriteOnly)) f.write("bu bir sertifika değil\n");
        QTest::newRow("no certificate in it")
            << empty << QStringLiteral("   Sertifika dosyasında sertifika yok: ") + empty;
    }
    void unusableCaFile() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        SimProcess sim({"--seed", "1", "--records-every", "0", "--tls-cert", good_->cert, "--tls-key", good_->key});
        QVERIFY(sim.port() != 0);
        RecordingRelay relay(sim.port());
        CaVariable ca(file);
        Client c;
        QVERIFY(c.submit(relay.port(), true));
        QTRY_COMPARE_WITH_TIMEOUT(c.login->statusText(), reason, 5000);
        QCOMPARE(c.login->errorText(), QStringLiteral("Bağlantı Hatası"));
        QVERIFY(c.login->suiButton1->isEnabled());
        QTest::qWait(300);
        QCOMPARE(relay.connections(), 0);
        QVERIFY(!c.shell.ana().state().loggedIn);
    }

    // The CA file of the environment wins over the one named at build time.
    void environmentWinsOverTheBuild_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("build's authority") << "trusted"
                                           << "" << true;
        QTest::newRow("build's stranger, environment's authority") << "stranger"
                                                                   << "trusted" << true;
        QTest::newRow("build's authority, environment's stranger") << "trusted"
                                                                   << "stranger" << false;
    }
    void environmentWinsOverTheBuild() {
        QFETCH(QString, built);
        QFETCH(QString, environment);
        QFETCH(bool, accepted);
        auto file = [this](const QString& which) {
            return which == "trusted" ? trusted_.caFile() : which == "stranger" ? stranger_.caFile() : QString();
        };
        SimProcess sim({"--seed", "1", "--records-every", "0", "--tls-cert", good_->cert, "--tls-key", good_->key});
        QVERIFY(sim.port() != 0);
        CaVariable ca(environment.isEmpty() ? QString() : file(environment));
        TlsLink link(file(built));
        QSignalSpy up(&link, &ByteLink::connected);
        QSignalSpy failed(&link, &ByteLink::error);
        QVERIFY(link.setEncrypted(true));
        link.open(QStringLiteral("localhost"), sim.port());
        QTRY_VERIFY_WITH_TIMEOUT(up.count() + failed.count() > 0, 10000);
        QCOMPARE(up.count() == 1, accepted);
        QCOMPARE(link.isEncrypted(), accepted);
        if (!accepted)
            QCOMPARE(failed.first().first().toString(), QStringLiteral("   Sunucu sertifikası güvenilir değil"));
    }
};

QTEST_MAIN(TlsLoginTest)
#include "tls_login.moc"
