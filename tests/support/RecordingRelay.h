// A relay on 127.0.0.1 between the client and a server: every connection it
// accepts is carried on to the server's port, and the bytes of each
// direction are recorded as they went over the wire.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace izleme::test {

class RecordingRelay : public QObject {
public:
    explicit RecordingRelay(quint16 serverPort) : serverPort_(serverPort) {
        listener_.listen(QHostAddress::LocalHost, 0);
        connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = listener_.nextPendingConnection()) carry(client);
        });
    }

    quint16 port() const { return listener_.serverPort(); }
    int connections() const { return connections_; }
    QByteArray fromClient;  // what the client sent
    QByteArray fromServer;  // what the server sent

private:
    void carry(QTcpSocket* client) {
        ++connections_;
        client->setParent(this);
        auto* server = new QTcpSocket(this);
        // Bytes of the client wait in its socket until the server's side is up.
        auto toServer = [client, server, this] {
            if (server->state() != QAbstractSocket::ConnectedState) return;
            const QByteArray bytes = client->readAll();
            fromClient += bytes;
            server->write(bytes);
        };
        connect(client, &QTcpSocket::readyRead, this, toServer);
        connect(server, &QTcpSocket::connected, this, toServer);
        connect(server, &QTcpSocket::readyRead, this, [client, server, this] {
            const QByteArray bytes = server->readAll();
            fromServer += bytes;
            client->write(bytes);
        });
        // Either side closing closes the other, once what it sent is passed on.
        connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        server->connectToHost(QHostAddress::LocalHost, serverPort_);
    }

    QTcpServer listener_;
    quint16 serverPort_;
    int connections_ = 0;
};

}  // namespace izleme::test
