// The byte stream under the server session: open to a host and port, write
// whole messages, close; it says when it connected, what bytes arrived, when
// the peer went away and what went wrong. The session never sees a socket, so
// a TCP link, an encrypted link or a fake that tests feed can carry it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace izleme {

class ByteLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts connecting; connected() or error() follows.
    virtual void open(const QString& host, quint16 port) = 0;
    // Hands the bytes over in one piece; false when the link is not open or
    // took fewer of them.
    virtual bool write(const QByteArray& bytes) = 0;
    // Ends the connection or the attempt at once; disconnected() follows when
    // it was open.
    virtual void close() = 0;
    // The connection is up.
    virtual bool isOpen() const = 0;
    // Neither up nor being set up.
    virtual bool isIdle() const = 0;
    // Asks the next open() for an encrypted connection (TLS) or a clear one;
    // false when this link cannot give what is asked.
    virtual bool setEncrypted(bool on) { return !on; }
    // The connection that is up is encrypted.
    virtual bool isEncrypted() const { return false; }

signals:
    void connected();
    void bytesArrived(const QByteArray& bytes);
    void disconnected();
    // A failure to connect or a broken connection, as the login window says it.
    // A close by the peer is disconnected(), not an error.
    void error(const QString& text);
};

}  // namespace izleme
