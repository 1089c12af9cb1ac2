// A byte link that tests drive: they accept or refuse its connect, feed it
// the server's bytes, read what the client wrote, and drop it.
#pragma once

#include <QByteArray>
#include <QList>

#include "server/ui/ByteLink.h"

namespace izleme::test {

class FakeLink : public ByteLink {
public:
    enum class State { Idle, Opening, Open };

    void open(const QString& toHost, quint16 toPort) override {
        ++opens;
        host = toHost;
        port = toPort;
        state = State::Opening;
    }
    bool write(const QByteArray& bytes) override {
        if (state != State::Open) return false;
        writes.append(bytes);
        return true;
    }
    void close() override {
        const bool wasOpen = state == State::Open;
        state = State::Idle;
        ++closes;
        if (wasOpen) emit disconnected();
    }
    bool isOpen() const override { return state == State::Open; }
    bool isIdle() const override { return state == State::Idle; }

    // The peer's side.
    void accept() {
        state = State::Open;
        emit connected();
    }
    void refuse(const QString& text = QStringLiteral("   Sunucu bağlantıyı kabul etmedi")) {
        state = State::Idle;
        emit error(text);
    }
    void feed(const QByteArray& bytes) { emit bytesArrived(bytes); }
    void drop() {
        state = State::Idle;
        emit disconnected();
    }
    // Everything written, in one piece; and forgets it.
    QByteArray takeWritten() {
        QByteArray all;
        for (const QByteArray& w : writes) all += w;
        writes.clear();
        return all;
    }

    State state = State::Idle;
    QString host;
    quint16 port = 0;
    int opens = 0;
    int closes = 0;
    QList<QByteArray> writes;
};

}  // namespace izleme::test
