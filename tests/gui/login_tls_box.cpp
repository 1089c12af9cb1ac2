// The choice of an encrypted link in the login window: `chkTLS` among the
// hidden controls, shown by F6 with the port box, starting as the build says,
// and what a login does with it; the reasons the login window gives for a
// server certificate it refuses.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSslError>
#include <QtTest>

#include "gui/login_fake_shell.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TFrmGiris.h"
#include "server/ui/TlsLink.h"
#include "support/FakeLink.h"

using izleme::LoginSettings;
using izleme::TFrmGiris;
using izleme::TlsLink;
using izleme::test::FakeLink;
using izleme::test::FakeShell;

class LoginTlsBoxTest : public QObject {
    Q_OBJECT

private slots:
    void boxIsHiddenUntilF6_data() {
        QTest::addColumn<bool>("built");
        QTest::newRow("built clear") << false;
        QTest::newRow("built encrypted") << true;
    }
    void boxIsHiddenUntilF6() {
        QFETCH(bool, built);
        FakeShell shell;
        LoginSettings settings;
        settings.tls = built;
        TFrmGiris w(shell, nullptr, settings);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* box = w.findChild<QCheckBox*>("chkTLS");
        QVERIFY(box);
        QCOMPARE(box, w.chkTLS);
        QCOMPARE(box->text(), QStringLiteral("Şifreli bağlantı (TLS)"));
        QCOMPARE(box->isChecked(), built);
        QVERIFY(!box->isVisible());
        QCOMPARE(w.loginForm().tls, built);

        QTest::keyClick(w.Edit1, Qt::Key_F6);
        QVERIFY(box->isVisible());
        QVERIFY(w.edtport->isVisible());
        QVERIFY(w.Label2->isVisible());
        // The port row holds all three, side by side and whole.
        QVERIFY(w.rect().contains(box->geometry()));
        QVERIFY(!box->geometry().intersects(w.edtport->geometry()));
        QVERIFY(!w.Label2->geometry().intersects(w.edtport->geometry()));
        QVERIFY(!box->geometry().intersects(w.RzProgressBar1->geometry()));
        QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(QString::number(box->sizeHint().width())));
        QVERIFY(QFontMetrics(w.Label2->font()).horizontalAdvance(w.Label2->text()) <= w.Label2->width());

        // For this run, the operator's choice.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->isChecked(), !built);
        QCOMPARE(w.loginForm().tls, !built);
    }

    // A login asks the link for what the box says; a link that cannot
    // encrypt is not opened in clear instead.
    void loginAsksTheLinkForItsChoice() {
        auto* link = new FakeLink;
        FakeShell shell(link);
        izleme::LoginForm form = izleme::test::demoLoginForm();
        form.tls = true;
        shell.session().setLoginForm([&form] { return form; });
        QStringList status;
        connect(&shell.session(), &izleme::ServerSession::loginStatus, this,
                [&status](const QString& t) { status << t; });
        shell.session().startConnectAndLogin();
        QCOMPARE(link->opens, 0);
        QCOMPARE(status.last(), QStringLiteral("   Şifreli bağlantı kurulamıyor"));
        QVERIFY(!shell.session().isConnecting());
        QVERIFY(!shell.shared.loggedIn);

        form.tls = false;
        shell.session().startConnectAndLogin();
        QCOMPARE(link->opens, 1);
        link->accept();
        QVERIFY(shell.shared.loggedIn);
    }

    // The gravest problem names the refusal; an unknown one keeps Qt's words.
    void certificateReasons_data() {
        QTest::addColumn<QList<QSslError::SslError>>("errors");
        QTest::addColumn<QString>("reason");
        using E = QSslError;
        const QString untrusted = QStringLiteral("   Sunucu sertifikası güvenilir değil");
        const QString expired = QStringLiteral("   Sunucu sertifikasının süresi dolmuş");
        const QString otherHost = QStringLiteral("   Sunucu sertifikası bu sunucu adına verilmemiş");
        QTest::newRow("no issuer here") << QList<E::SslError>{E::UnableToGetLocalIssuerCertificate,
                                                              E::UnableToVerifyFirstCertificate}
                                        << untrusted;
        QTest::newRow("self-signed") << QList<E::SslError>{E::SelfSignedCertificate}
                                     << untrusted + QStringLiteral(" (kendinden imzalı)");
        QTest::newRow("expired") << QList<E::SslError>{E::CertificateExpired} << expired;
        QTest::newRow("not yet valid") << QList<E::SslError>{E::CertificateNotYetValid}
                                       << QStringLiteral("   Sunucu sertifikası henüz geçerli değil");
        QTest::newRow("another host") << QList<E::SslError>{E::HostNameMismatch} << otherHost;
        QTest::newRow("revoked") << QList<E::SslError>{E::CertificateRevoked}
                                 << QStringLiteral("   Sunucu sertifikası iptal edilmiş");
        QTest::newRow("untrusted before expired and host")
            << QList<E::SslError>{E::HostNameMismatch, E::CertificateExpired, E::UnableToGetLocalIssuerCertificate}
            << untrusted;
        QTest::newRow("expired before host")
            << QList<E::SslError>{E::HostNameMismatch, E::CertificateExpired} << expired;
        QTest::newRow("unknown kind") << QList<E::SslError>{E::InvalidPurpose}
                                      << QStringLiteral("   Sunucu sertifikası kabul edilmedi: ") +
                                             QSslError(E::InvalidPurpose).errorString();
        QTest::newRow("none") << QList<E::SslError>{} << QString();
    }
    void certificateReasons() {
        QFETCH(QList<QSslError::SslError>, errors);
        QFETCH(QString, reason);
        QList<QSslError> list;
        for (QSslError::SslError e : errors) list << QSslError(e);
        QCOMPARE(TlsLink::certificateText(list), reason);
    }
};

QTEST_MAIN(LoginTlsBoxTest)
#include "login_tls_box.moc"
