// merkez-sim serving TLS (--tls-cert, --tls-key): a client that trusts its
// authority logs in over the encrypted link, a client in clear gets no
// answer it can read, and files that cannot serve end the program at once
// with their reason.
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "support/SimProcess.h"
#include "support/TestAuthority.h"

using izleme::test::SimProcess;
using izleme::test::TestAuthority;

namespace {

const QByteArray terminator("\xF4\xF4\xF4");
// The login message: three fields, each closed by the \x01 or \x02 byte, then the terminator. The
// same bytes go out over TLS and in clear, so the two tests differ only in the link.
const QByteArray demoLogin = QByteArray(
                                 "kulsifre\x01"
                                 "demo\x01"
                                 "demo\x02") +
                             terminator;

// Reads until `until` shows, the peer closes or a quiet second passes.
QByteArray readUntil(QTcpSocket& socket, const QByteArray& until) {
    // The loop ends on whichever comes first. It waits only when nothing is buffered, and on a
    // close or a quiet second it returns whatever has gathered, which may be empty.
    QByteArray got;
    while (!got.contains(until)) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(1000)) break;
        got += socket.readAll();
    }
    return got;
}

}  // namespace

class SimTlsTest : public QObject {
    Q_OBJECT

    TestAuthority authority_;
    // Empty until initTestCase issues the certificate; every test dereferences it, so each relies
    // on initTestCase having passed.
    std::optional<TestAuthority::Issued> cert_;
    // Holds the files the data function writes; it lives as long as the test object, so their
    // paths still exist when the rows run.
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY2(authority_.ok(), qPrintable(authority_.error()));
        cert_ = authority_.issue(QStringLiteral("merkez"), QStringLiteral("IP:127.0.0.1,DNS:localhost"));
        QVERIFY2(cert_, qPrintable(authority_.error()));
    }

    void loginOverTls() {
        SimProcess sim({"--records-every", "0", "--tls-cert", cert_->cert, "--tls-key", cert_->key});
        QVERIFY(sim.port() != 0);
        QSslSocket socket;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // Setting the CA list replaces the default one, so only the test authority is trusted for
        // this link.
        config.setCaCertificates(QSslCertificate::fromPath(authority_.caFile()));
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setSslConfiguration(config);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), sim.port());
        QVERIFY2(socket.waitForEncrypted(10000), qPrintable(socket.errorString()));
        // Checks that the server presents the issued certificate, not merely one that verifies.
        QCOMPARE(socket.peerCertificate().subjectInfo(QSslCertificate::CommonName), QStringList{"merkez"});
        socket.write(demoLogin);
        const QByteArray reply = readUntil(socket, "Fabrika Ana Pano");
        QVERIFY(reply.startsWith("pong"));
        QVERIFY(reply.contains("cihazlar"));
    }

    // A login in clear to the TLS server: nothing readable comes back.
    void clearClientGetsNoAnswer() {
        SimProcess sim({"--records-every", "0", "--tls-cert", cert_->cert, "--tls-key", cert_->key});
        QVERIFY(sim.port() != 0);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), sim.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(demoLogin);
        // Waits for the very text that must not come, so the read ends only when the peer closes
        // or a second passes quietly.
        const QByteArray reply = readUntil(socket, "cihazlar");
        QVERIFY(!reply.contains("pong"));
        QVERIFY(!reply.contains("cihazlar"));
        // The server goes on serving the clients that do speak TLS.
        QCOMPARE(sim.process().state(), QProcess::Running);
    }

    void filesThatCannotServe_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        const QString missing = dir_.filePath(QStringLiteral("yok.pem"));
        const QString garbage = dir_.filePath(QStringLiteral("bozuk.pem"));
        QFile f(garbage);
        // The PEM markers are present but the body is not certificate data, which separates this
        // row from the missing-file row.
        if (f.open(QIODevice::WriteOnly)) f.write("-----BEGIN CERTIFICATE-----\nbozuk\n-----END CERTIFICATE-----\n");
        f.close();
        // If initTestCase failed, cert_ is empty and the rows are still built, with empty paths in
        // place of the issued files.
        const QString cert = cert_ ? cert_->cert : QString();
        const QString key = cert_ ? cert_->key : QString();
        QTest::newRow("certificate missing")
            << QStringList{"--tls-cert", missing, "--tls-key", key} << QStringLiteral("cannot read ") + missing;
        QTest::newRow("certificate not PEM") << QStringList{"--tls-cert", garbage, "--tls-key", key}
                                             << QStringLiteral("no PEM certificate in ") + garbage;
        QTest::newRow("key missing") << QStringList{"--tls-cert", cert, "--tls-key", missing}
                                     << QStringLiteral("cannot read ") + missing;
        // The certificate file stands in for the key: it is readable PEM but holds no private key.
        QTest::newRow("key not a key") << QStringList{"--tls-cert", cert, "--tls-key", cert}
                                       << QStringLiteral("no PEM private key (RSA or EC, without a pass phrase) in ") +
                                              cert;
        // These two rows give only one of the pair, so the expected failure is the pairing check
        // rather than a file error.
        QTest::newRow("certificate alone")
            << QStringList{"--tls-cert", cert} << QStringLiteral("--tls-cert and --tls-key go together");
        QTest::newRow("key alone") << QStringList{"--tls-key", key}
                                   << QStringLiteral("--tls-cert and --tls-key go together");
    }
    void filesThatCannotServe() {
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        QProcess sim;
        sim.start(QStringLiteral(MERKEZ_SIM_PATH),
                  QStringList{"--host", "127.0.0.1", "--port", "0", "--exit-after", "20"} + options);
        // The program must end on its own, normally but with a nonzero code, before it prints its
        // listening line. The stderr text is shown when the reason does not match.
        QVERIFY(sim.waitForFinished(20000));
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QVERIFY(sim.exitCode() != 0);
        QVERIFY(!sim.readAllStandardOutput().contains("listening on"));
        const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
        QVERIFY2(err.contains(said), qPrintable(err));
    }
};

QTEST_MAIN(SimTlsTest)
#include "sim_tls.moc"
