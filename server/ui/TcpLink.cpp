#include "server/ui/TcpLink.h"

#include <QTcpSocket>

namespace izleme {
namespace {

// Why a connect failed, for the login window's status text.
QString failureText(QAbstractSocket::SocketError error) {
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

}  // namespace

TcpLink::TcpLink(QObject* parent) : ByteLink(parent), Clientsoket(new QTcpSocket(this)) {
    Clientsoket->setObjectName(QStringLiteral("Clientsoket"));
    Clientsoket->setReadBufferSize(maxReadBytes);
    connect(Clientsoket, &QTcpSocket::connected, this, &ByteLink::connected);
    connect(Clientsoket, &QTcpSocket::disconnected, this, &ByteLink::disconnected);
    connect(Clientsoket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A close by the server is the disconnect event, not an error.
        if (e == QAbstractSocket::RemoteHostClosedError) return;
        emit error(failureText(e));
    });
    connect(Clientsoket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = Clientsoket->readAll();
        if (!bytes.isEmpty()) emit bytesArrived(bytes);
    });
}

void TcpLink::open(const QString& host, quint16 port) {
    if (Clientsoket->state() != QAbstractSocket::UnconnectedState) Clientsoket->abort();
    Clientsoket->connectToHost(host, port);
}

bool TcpLink::write(const QByteArray& bytes) {
    if (Clientsoket->state() != QAbstractSocket::ConnectedState) return false;
    return Clientsoket->write(bytes) == bytes.size();
}

void TcpLink::close() { Clientsoket->abort(); }

bool TcpLink::isOpen() const { return Clientsoket->state() == QAbstractSocket::ConnectedState; }

bool TcpLink::isIdle() const { return Clientsoket->state() == QAbstractSocket::UnconnectedState; }

}  // namespace izleme
