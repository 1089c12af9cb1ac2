// merkez-sim's certificate and private key for TLS (--tls-cert, --tls-key):
// read and checked before the server listens, so that a bad file ends the
// program with its reason rather than failing every handshake.
#pragma once

#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace izleme::sim {

// The server configuration with the certificate (PEM; a chain may follow it)
// and its key (PEM, RSA or EC, without a pass phrase); nothing, with `error`
// set, when a file cannot be read or holds no certificate or key.
std::optional<QSslConfiguration> loadTlsFiles(const QString& certFile, const QString& keyFile, QString& error);

}  // namespace izleme::sim
