// The byte link over one TCP socket, `Clientsoket`.
#pragma once

#include <QAbstractSocket>

#include "server/ui/ByteLink.h"

class QTcpSocket;

namespace izleme {

class TcpLink : public ByteLink {
    Q_OBJECT
public:
    // The most bytes one read event takes from the socket: what a flood
    // brings waits in the system's buffers, not in ours.
    static constexpr qint64 maxReadBytes = 256 * 1024;

    explicit TcpLink(QObject* parent = nullptr);

    void open(const QString& host, quint16 port) override;
    bool write(const QByteArray& bytes) override;
    void close() override;
    bool isOpen() const override;
    bool isIdle() const override;

    QTcpSocket* socket() const { return Clientsoket; }

protected:
    // A link over a socket of a kind built on TCP (the encrypted link); the
    // link owns it.
    TcpLink(QTcpSocket* socket, QObject* parent);

    // The socket connected: the link is up, unless a handshake comes first.
    virtual void socketConnected();
    // What the login window says about a socket error.
    virtual QString failureText(QAbstractSocket::SocketError error) const;
    // The link is up: connected() now, and disconnected() when it goes.
    void linkUp();
    // Ends what the socket holds before it opens again, without a
    // disconnected(): the session asked for this new connection.
    void dropQuietly();

private:
    QTcpSocket* Clientsoket;
    bool up_ = false;
};

}  // namespace izleme
