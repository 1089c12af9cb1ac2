/*
 * Serves one simulated client over a TCP socket. Incoming bytes are split into requests by
 * framer_, each request is answered by session_, and the replies pass through pieces(), which
 * applies the configured faults before they join queue_. pump() writes queue_ in order: it pauses
 * on delays with pumpTimer_, stops once enough bytes wait unwritten and resumes on bytesWritten,
 * and unfolds a flood placeholder into batches of pongs. closing_, set on disconnect or by a close
 * piece, stops further handling, queueing and writing.
 */
#include "ClientConnection.h"

#include <QTcpSocket>
#include <iterator>

#include "sim/core/Replies.h"

namespace izleme::sim {
namespace {

// Bytes that start no keyword of the client, so it skips them one by one.
constexpr char garbageAlphabet[] = "#%&*+=?@~^|";

}  // namespace

ClientConnection::ClientConnection(QTcpSocket* socket, World& world, std::int64_t requestStep, const Faults& faults,
                                   std::uint64_t seed, QObject* parent)
    : QObject(parent), socket_(socket), session_(world, requestStep), faults_(faults), random_(seed) {
    // The socket is then deleted along with this connection.
    socket_->setParent(this);
    pumpTimer_.setSingleShot(true);
    connect(&pumpTimer_, &QTimer::timeout, this, &ClientConnection::pump);
    connect(socket_, &QTcpSocket::readyRead, this, &ClientConnection::readRequests);
    // What waits in the queue goes on as the socket hands bytes to the system.
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        // While the timer runs, a delay is pending whose piece already has delayMs zeroed, so
        // pumping now would write it too early.
        if (!pumpTimer_.isActive()) pump();
    });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        closing_ = true;
        pumpTimer_.stop();
        queue_.clear();
        emit finished();
    });
}

void ClientConnection::readRequests() {
    const QByteArray bytes = socket_->readAll();
    for (const std::string& request :
         framer_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        // A close reached while handling earlier requests of this read ends the rest of them.
        if (closing_) return;
        emit aboutToHandle();
        const bool wasLoggedIn = session_.loggedIn();
        Reply reply = session_.handle(request);
        // The flood starts only on the request that turns the session from logged out to logged
        // in.
        const bool flood = !wasLoggedIn && session_.loggedIn() && faults_.flood > 0;
        if (flood && !reply.close) {
            auto ready = pieces(reply.messages);
            queue_.insert(queue_.end(), std::make_move_iterator(ready.begin()), std::make_move_iterator(ready.end()));
            // One placeholder stands for all flood pongs; pump() unfolds it in batches, so N
            // messages are never built at once.
            queue_.push_back({0, {}, false, faults_.flood});
            if (!pumpTimer_.isActive()) pump();
        } else if (reply.delayMs > 0) {
            // The device's own link: its reply follows later, and the
            // replies of other devices go out meanwhile.
            QTimer::singleShot(reply.delayMs, this, [this, messages = std::move(reply.messages), close = reply.close] {
                send(messages, close);
            });
        } else {
            send(reply.messages, reply.close);
        }
    }
}

void ClientConnection::sendUnasked(const std::vector<std::string>& messages) {
    if (!messages.empty()) send(messages, false);
}

std::vector<ClientConnection::Piece> ClientConnection::pieces(const std::vector<std::string>& messages,
                                                              bool delayFirst) {
    // Build the writes: each message (with its garbage prefix), glued if asked.
    std::vector<QByteArray> writes;
    bool dropNow = false;
    for (const std::string& m : messages) {
        QByteArray bytes;
        if (faults_.garbageBytes > 0) {
            // At least one garbage byte, up to garbageBytes.
            const auto n = 1 + random_.below(static_cast<std::uint64_t>(faults_.garbageBytes));
            for (std::uint64_t i = 0; i < n; ++i)
                bytes.append(garbageAlphabet[random_.below(sizeof garbageAlphabet - 1)]);
        }
        bytes.append(m.data(), static_cast<qsizetype>(m.size()));
        // Gluing needs an earlier write that is still under 1 MiB (1 << 20 bytes), which keeps
        // glued writes bounded.
        const bool glue = faults_.glue > 1 && !writes.empty() && writes.back().size() < 1 << 20 &&
                          random_.below(static_cast<std::uint64_t>(faults_.glue)) != 0;
        if (glue)
            writes.back().append(bytes);
        else
            writes.push_back(bytes);
        // sent_ counts across the whole connection. With dropAfter 5 and 3 already sent, a call of
        // 4 messages keeps 2, then closes.
        if (faults_.dropAfter > 0 && ++sent_ >= faults_.dropAfter) {
            dropNow = true;
            break;
        }
    }
    std::vector<Piece> out;
    bool first = true;
    for (const QByteArray& w : writes) {
        // Only the first write of a batch waits the reply delay.
        int delay = first && delayFirst ? faults_.delayMs : 0;
        first = false;
        if (faults_.splitMaxBytes > 0) {
            for (qsizetype at = 0; at < w.size();) {
                const auto len =
                    static_cast<qsizetype>(1 + random_.below(static_cast<std::uint64_t>(faults_.splitMaxBytes)));
                const int pause =
                    faults_.splitDelayMs > 0
                        ? static_cast<int>(random_.below(static_cast<std::uint64_t>(faults_.splitDelayMs) + 1))
                        : 1;
                // The first fragment waits the batch delay plus its pause: 200 + 3 = 203 ms.
                out.push_back({delay + pause, w.mid(at, len), false, 0});
                delay = 0;
                at += len;
            }
        } else {
            out.push_back({delay, w, false, 0});
        }
    }
    if (dropNow) out.push_back({0, {}, true, 0});
    return out;
}

void ClientConnection::send(const std::vector<std::string>& messages, bool closeAfter) {
    if (closing_) return;
    auto ready = pieces(messages);
    queue_.insert(queue_.end(), std::make_move_iterator(ready.begin()), std::make_move_iterator(ready.end()));
    if (closeAfter) queue_.push_back({0, {}, true, 0});
    if (!pumpTimer_.isActive()) pump();
}

void ClientConnection::pump() {
    // Guards against pump() being entered again by a signal emitted while it writes.
    if (pumping_) return;
    pumping_ = true;
    while (!queue_.empty() && !closing_) {
        // Enough is on its way: the rest follows from bytesWritten.
        if (socket_->bytesToWrite() >= highWater) break;
        Piece& p = queue_.front();
        if (p.pongs > 0) {
            // The next batch of the flood goes in front of what is left of it.
            const int n = std::min(p.pongs, pongBatch);
            p.pongs -= n;
            if (p.pongs == 0) queue_.pop_front();
            // Pongs of the flood carry no reply delay.
            auto ready = pieces(std::vector<std::string>(static_cast<std::size_t>(n), pongMessage()), false);
            // Inserted in front so that this batch goes out before the rest of the placeholder.
            queue_.insert(queue_.begin(), std::make_move_iterator(ready.begin()), std::make_move_iterator(ready.end()));
            continue;
        }
        if (p.delayMs > 0) {
            pumpTimer_.start(p.delayMs);
            // Zeroed so that, when the timer fires, the piece is written instead of waiting again.
            p.delayMs = 0;
            break;
        }
        if (p.close) {
            queue_.clear();
            closing_ = true;
            // Queued bytes are pushed out before the disconnect is asked for.
            socket_->flush();
            socket_->disconnectFromHost();
            break;
        }
        socket_->write(p.bytes);
        queue_.pop_front();
    }
    pumping_ = false;
}

}  // namespace izleme::sim
