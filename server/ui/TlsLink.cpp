/*
 * Wraps TcpLink around a QSslSocket so that an open() made while encryption is wanted runs a
 * verified TLS 1.2-or-later handshake, checked against the system's authorities or only those of a
 * CA file. setEncrypted() only records the wish, and each open() latches it into encrypting_, so a
 * change applies from the next open on. Certificate errors reported during the handshake become
 * one reason text, which failureText() prefers when the handshake fails. Problems found before
 * connecting go through refuse(), which reports them from the event loop and drops them if another
 * open() or close() came first. linkUp() is called from encrypted() for TLS and from
 * socketConnected() otherwise.
 */
#include "server/ui/TlsLink.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <array>

namespace izleme {
namespace {

// A certificate problem and the reason the login window gives for it.
struct Reason {
    QSslError::SslError kind;
    const char16_t* text;
};

// Gravest first: a certificate nobody vouches for says nothing about its
// host name or its dates.
constexpr std::array kReasons{
    Reason{QSslError::SelfSignedCertificate, u"   Sunucu sertifikası güvenilir değil (kendinden imzalı)"},
    Reason{QSslError::SelfSignedCertificateInChain, u"   Sunucu sertifikası güvenilir değil (kendinden imzalı)"},
    Reason{QSslError::UnableToGetLocalIssuerCertificate, u"   Sunucu sertifikası güvenilir değil"},
    Reason{QSslError::UnableToGetIssuerCertificate, u"   Sunucu sertifikası güvenilir değil"},
    Reason{QSslError::UnableToVerifyFirstCertificate, u"   Sunucu sertifikası güvenilir değil"},
    Reason{QSslError::CertificateUntrusted, u"   Sunucu sertifikası güvenilir değil"},
    Reason{QSslError::CertificateRejected, u"   Sunucu sertifikası güvenilir değil"},
    Reason{QSslError::CertificateSignatureFailed, u"   Sunucu sertifikasının imzası geçersiz"},
    Reason{QSslError::CertificateRevoked, u"   Sunucu sertifikası iptal edilmiş"},
    Reason{QSslError::CertificateExpired, u"   Sunucu sertifikasının süresi dolmuş"},
    Reason{QSslError::CertificateNotYetValid, u"   Sunucu sertifikası henüz geçerli değil"},
    Reason{QSslError::HostNameMismatch, u"   Sunucu sertifikası bu sunucu adına verilmemiş"},
    Reason{QSslError::NoPeerCertificate, u"   Sunucu sertifika göndermedi"},
};

}  // namespace

TlsLink::TlsLink(QString builtCaFile, QObject* parent)
    : TcpLink(new QSslSocket, parent), builtCaFile_(std::move(builtCaFile)) {
    QSslSocket* socket = sslSocket();
    // For TLS the link is up only after the handshake, not at TCP connect.
    connect(socket, &QSslSocket::encrypted, this, [this] { linkUp(); });
    // Kept as text only, and overwritten by each report; open() clears it so a reason from an
    // earlier handshake is never shown for a later one.
    connect(socket, &QSslSocket::sslErrors, this,
            [this](const QList<QSslError>& errors) { certificateReason_ = certificateText(errors); });
}

// The cast holds because the constructor hands TcpLink a QSslSocket.
QSslSocket* TlsLink::sslSocket() const { return static_cast<QSslSocket*>(socket()); }

// Never fails; nothing changes on the current connection.
bool TlsLink::setEncrypted(bool on) {
    wanted_ = on;
    return true;
}

bool TlsLink::isEncrypted() const { return isOpen() && sslSocket()->isEncrypted(); }

QString TlsLink::caFile() const {
    const QString fromEnvironment = qEnvironmentVariable(caVariable);
    // An empty variable counts as unset: with the variable empty and no build file, the result is
    // empty and the system's authorities are used.
    return fromEnvironment.isEmpty() ? builtCaFile_ : fromEnvironment;
}

void TlsLink::refuse(const QString& text) {
    // Told after open() returns, as a socket's error is, unless the attempt
    // was ended or replaced by then.
    QTimer::singleShot(0, this, [this, text, attempt = attempt_] {
        if (attempt == attempt_) emit error(text);
    });
}

void TlsLink::close() {
    // Discards any refusal still waiting from the attempt being closed.
    ++attempt_;
    TcpLink::close();
}

void TlsLink::open(const QString& host, quint16 port) {
    ++attempt_;
    encrypting_ = wanted_;
    if (!encrypting_) {
        TcpLink::open(host, port);
        return;
    }
    dropQuietly();
    // A reason from the previous handshake must not explain this one.
    certificateReason_.clear();
    if (!QSslSocket::supportsSsl()) {
        // Refused rather than sent in clear text.
        refuse(QStringLiteral("   Bu bilgisayarda şifreli bağlantı kurulamıyor"));
        return;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // With VerifyPeer, a certificate problem fails the handshake instead of only being reported.
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    config.setProtocol(QSsl::TlsV1_2OrLater);
    if (const QString file = caFile(); !file.isEmpty()) {
        // The authorities of the file alone: a site with its own authority
        // trusts nothing else for its server.
        QFile ca(file);
        if (!ca.open(QIODevice::ReadOnly)) {
            refuse(QStringLiteral("   Sertifika dosyası okunamadı: ") + file);
            return;
        }
        const QByteArray bytes = ca.readAll();
        QList<QSslCertificate> authorities = QSslCertificate::fromData(bytes, QSsl::Pem);
        // DER is tried only when PEM yields no certificate.
        if (authorities.isEmpty()) authorities = QSslCertificate::fromData(bytes, QSsl::Der);
        if (authorities.isEmpty()) {
            refuse(QStringLiteral("   Sertifika dosyasında sertifika yok: ") + file);
            return;
        }
        config.setCaCertificates(authorities);
    }
    QSslSocket* socket = sslSocket();
    // Set before connecting so that this handshake uses it.
    socket->setSslConfiguration(config);
    // The host name the certificate must carry is the one opened.
    socket->connectToHostEncrypted(host, port);
}

void TlsLink::socketConnected() {
    // An encrypted link is up once its handshake is done (encrypted()).
    if (!encrypting_) linkUp();
}

QString TlsLink::failureText(QAbstractSocket::SocketError error) const {
    if (!encrypting_) return TcpLink::failureText(error);
    switch (error) {
        case QAbstractSocket::SslHandshakeFailedError:
            // Certificate problems reported during this handshake explain the failure better than
            // the socket's generic string.
            if (!certificateReason_.isEmpty()) return certificateReason_;
            return QStringLiteral("   Şifreli bağlantı kurulamadı: ") + socket()->errorString();
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("   Şifreli bağlantı kurulamadı: sunucu bağlantıyı kapattı");
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            return QStringLiteral("   Şifreli bağlantı kurulamadı: ") + socket()->errorString();
        default:
            return TcpLink::failureText(error);
    }
}

QString TlsLink::certificateText(const QList<QSslError>& errors) {
    // The table's order decides, not the order of the errors: {HostNameMismatch,
    // SelfSignedCertificate} gives the self-signed text.
    for (const Reason& reason : kReasons) {
        const bool found =
            std::any_of(errors.begin(), errors.end(), [&](const QSslError& e) { return e.error() == reason.kind; });
        if (found) return QString::fromUtf16(reason.text);
    }
    // Empty lets failureText() fall back to the socket's error string.
    if (errors.isEmpty()) return {};
    // A kind outside the table gets a general text with the first error's own string.
    return QStringLiteral("   Sunucu sertifikası kabul edilmedi: ") + errors.first().errorString();
}

}  // namespace izleme
