/*
 * Builds a server TLS configuration from a PEM certificate file and a PEM private key file. It
 * checks, in this order, that a TLS backend exists, that the certificate file reads and parses,
 * and that the key reads and parses. The first failure sets error and returns nothing.
 */
#include "TlsFiles.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace izleme::sim {
namespace {

// Reads the whole file; on failure, error is filled with the path and the reason.
std::optional<QByteArray> readFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

std::optional<QSslConfiguration> loadTlsFiles(const QString& certFile, const QString& keyFile, QString& error) {
    if (!QSslSocket::supportsSsl()) {
        error = QStringLiteral("TLS is not available: no TLS backend");
        return std::nullopt;
    }
    const auto certBytes = readFile(certFile, error);
    if (!certBytes) return std::nullopt;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(*certBytes, QSsl::Pem);
    if (chain.isEmpty() || chain.first().isNull()) {
        error = QStringLiteral("no PEM certificate in %1").arg(certFile);
        return std::nullopt;
    }
    const auto keyBytes = readFile(keyFile, error);
    if (!keyBytes) return std::nullopt;
    QSslKey key;
    // The key's algorithm is not given, so RSA is tried first and EC second; the first key that is
    // not null is kept.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
        key = QSslKey(*keyBytes, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull()) break;
    }
    if (key.isNull()) {
        error = QStringLiteral("no PEM private key (RSA or EC, without a pass phrase) in %1").arg(keyFile);
        return std::nullopt;
    }
    // Starts from the default configuration, so only the certificate, key, peer check and minimum
    // protocol differ from it.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificateChain(chain);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients log in with a password, not a certificate
    config.setProtocol(QSsl::TlsV1_2OrLater);
    return config;
}

}  // namespace izleme::sim
