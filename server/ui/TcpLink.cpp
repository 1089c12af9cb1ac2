#include "server/ui/TcpLink.h"

#include <QTcpSocket>

namespace izleme {

TcpLink::TcpLink(QObject* parent) : TcpLink(new QTcpSocket, parent) {}

TcpLink::TcpLink(QTcpSocket* socket, QObject* parent) : ByteLink(parent), Clientsoket(socket) {
    Clientsoket->setParent(this);
    Clientsoket->setObjectName(QStringLiteral("Clientsoket"));
    Clientsoket->setReadBufferSize(maxReadBytes);
    connect(Clientsoket, &QTcpSocket::connected, this, [this] { socketConnected(); });
    connect(Clientsoket, &QTcpSocket::disconnected, this, [this] {
        // Only a link that was up goes down: a handshake that failed is an error.
        if (!up_) return;
        up_ = false;
        emit disconnected();
    });
    connect(Clientsoket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A close by the server is the disconnect event, not an error; before
        // the link is up (during a handshake) it ends the attempt.
        if (e == QAbstractSocket::RemoteHostClosedError && up_) return;
        emit error(failureText(e));
    });
    connect(Clientsoket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = Clientsoket->readAll();
        if (!bytes.isEmpty()) emit bytesArrived(bytes);
    });
}

void TcpLink::socketConnected() { linkUp(); }

void TcpLink::linkUp() {
    up_ = true;
    emit connected();
}

// Why a connect failed, for the login window's status text.
QString TcpLink::failureText(QAbstractSocket::SocketError error) const {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("   Sunucu bağlantıyı kabul etmedi");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("   Sunucu bulunamadı");
        case QAbstractSocket::SocketTimeoutError:
            return QStringLiteral("   Sunucu yanıt vermedi");
        default:
            return QStringLiteral("   Bağlantı kurulamadı");
    }
}

void TcpLink::dropQuietly() {
    up_ = false;
    if (Clientsoket->state() != QAbstractSocket::UnconnectedState) Clientsoket->abort();
}

void TcpLink::open(const QString& host, quint16 port) {
    dropQuietly();
    Clientsoket->connectToHost(host, port);
}

bool TcpLink::write(const QByteArray& bytes) {
    if (!isOpen()) return false;
    return Clientsoket->write(bytes) == bytes.size();
}

void TcpLink::close() { Clientsoket->abort(); }

bool TcpLink::isOpen() const { return up_ && Clientsoket->state() == QAbstractSocket::ConnectedState; }

bool TcpLink::isIdle() const { return Clientsoket->state() == QAbstractSocket::UnconnectedState; }

}  // namespace izleme
