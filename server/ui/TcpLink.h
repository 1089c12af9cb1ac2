// The byte link over one TCP socket, `Clientsoket`.
#pragma once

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

private:
    QTcpSocket* Clientsoket;
};

}  // namespace izleme
