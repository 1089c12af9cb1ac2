// The byte link to the central server that can encrypt: the TCP link of
// `Clientsoket`, with TLS over it when the login asks for it. The server's
// certificate must come from a trusted authority (the system's, or those of a
// CA file) and name the host the link was opened to; a handshake or a check
// that fails ends the attempt with its reason, and nothing goes out in clear.
#pragma once

#include <QList>
#include <QSslError>

#include "server/ui/TcpLink.h"

class QSslSocket;

namespace izleme {

class TlsLink : public TcpLink {
    Q_OBJECT
public:
    // The environment variable that names a CA file for one run; it wins
    // over the file named at build time.
    static constexpr const char* caVariable = "IZLEME_TLS_CA";

    // builtCaFile: the authorities' file named at build time; empty: the
    // system's trusted authorities.
    explicit TlsLink(QString builtCaFile = {}, QObject* parent = nullptr);

    void open(const QString& host, quint16 port) override;
    void close() override;
    bool setEncrypted(bool on) override;
    bool isEncrypted() const override;

    // The CA file this run checks the server with: the environment's, else
    // the build's; empty for the system's authorities.
    QString caFile() const;

    // The login window's reason for certificate problems, the gravest first.
    static QString certificateText(const QList<QSslError>& errors);

protected:
    void socketConnected() override;
    QString failureText(QAbstractSocket::SocketError error) const override;

private:
    QSslSocket* sslSocket() const;
    void refuse(const QString& text);

    QString builtCaFile_;
    bool wanted_ = false;        // the next open() encrypts
    bool encrypting_ = false;    // the connection of the last open() is encrypted
    QString certificateReason_;  // of the handshake under way
    int attempt_ = 0;            // counts opens and closes: a refusal told late belongs to its own
};

}  // namespace izleme
