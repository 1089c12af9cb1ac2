// A loopback proxy between the client and a server: it passes every byte on
// both ways, notes when each request reached it and when each reply left the
// server, and can drop the client's connection as a broken line would.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace izleme::test {

class RecordingProxy : public QObject {
public:
    struct Message {
        qint64 atMs;      // since the proxy started
        QByteArray text;  // up to and including its terminator
    };

    explicit RecordingProxy(quint16 serverPort) : serverPort_(serverPort) {
        clock_.start();
        listener_.listen(QHostAddress::LocalHost, 0);
        connect(&listener_, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    QString portText() const { return QString::number(listener_.serverPort()); }

    // Closes the client's side at once; the server's side goes with it.
    void dropClient() {
        if (client_) client_->abort();
        if (server_) server_->abort();
    }

    // Requests that start with keyword, and replies that do.
    QList<Message> requests(const QByteArray& keyword) const { return starting(toServer_, keyword); }
    QList<Message> replies(const QByteArray& keyword) const { return starting(toClient_, keyword); }

    // The most requests that started with keyword and awaited a reply at
    // once, counting every reply that starts with one of answers.
    int mostAwaited(const QByteArray& keyword, const QList<QByteArray>& answers) const {
        QList<std::pair<qint64, int>> events;  // (time, +1 request / -1 reply)
        for (const Message& m : requests(keyword)) events.append({m.atMs, +1});
        for (const QByteArray& a : answers)
            for (const Message& m : replies(a)) events.append({m.atMs, -1});
        std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        int awaited = 0, most = 0;
        for (const auto& e : events) {
            awaited = std::max(0, awaited + e.second);
            most = std::max(most, awaited);
        }
        return most;
    }

private:
    static QList<Message> starting(const QList<Message>& all, const QByteArray& keyword) {
        QList<Message> found;
        for (const Message& m : all)
            if (m.text.startsWith(keyword)) found.append(m);
        return found;
    }

    // Cuts complete messages off the front of pending into into.
    void split(QByteArray& pending, QList<Message>& into) {
        static const QByteArray end("\xF4\xF4\xF4");
        for (qsizetype at = pending.indexOf(end); at >= 0; at = pending.indexOf(end)) {
            into.append({clock_.elapsed(), pending.left(at + end.size())});
            pending.remove(0, at + end.size());
        }
    }

    void accept() {
        QTcpSocket* client = listener_.nextPendingConnection();
        if (client == nullptr) return;
        auto* server = new QTcpSocket(this);
        client_ = client;
        server_ = server;
        auto* toServerPending = new QByteArray;
        auto* toClientPending = new QByteArray;
        connect(client, &QObject::destroyed, this, [toServerPending] { delete toServerPending; });
        connect(server, &QObject::destroyed, this, [toClientPending] { delete toClientPending; });
        connect(client, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray bytes = client->readAll();
            *toServerPending += bytes;
            split(*toServerPending, toServer_);
            server->write(bytes);
        });
        connect(server, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray bytes = server->readAll();
            *toClientPending += bytes;
            split(*toClientPending, toClient_);
            client->write(bytes);
        });
        connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(server, &QTcpSocket::disconnected, server, &QObject::deleteLater);
        // Bytes the client sends before the server's side is up wait in the socket.
        server->connectToHost(QHostAddress::LocalHost, serverPort_);
        server->waitForConnected(5000);
        if (client->bytesAvailable() > 0) emit client->readyRead();
    }

    quint16 serverPort_;
    QTcpServer listener_;
    QElapsedTimer clock_;
    QPointer<QTcpSocket> client_;
    QPointer<QTcpSocket> server_;
    QList<Message> toServer_;
    QList<Message> toClient_;
};

}  // namespace izleme::test
