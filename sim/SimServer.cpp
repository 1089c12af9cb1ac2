/*
 * Runs the simulator's listening server over one shared World. The constructor builds the world
 * with a seed and a start time, chooses plain TCP or TLS, and starts the optional timers that push
 * unasked messages and device records to every connected client. Each accepted socket becomes a
 * ClientConnection child of this object, which is how the timers find it. Without a seed, the
 * simulated clock follows wall time scaled by timeScale, and it is moved before each timer round
 * and each handled request; with a seed, it is left to the requests.
 */
#include "SimServer.h"

#include <QDateTime>
#include <QHostAddress>
#include <QSslServer>
#include <QTcpSocket>
#include <cmath>
#include <random>

#include "sim/core/CivilTime.h"

namespace izleme::sim {
namespace {

// Local wall time, split into civil fields and converted by toSeconds; it is the world's start
// only when no seed is given.
std::int64_t wallStartTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return toSeconds(CivilTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

// A given seed is used as it is; otherwise two 32-bit draws are combined into 64 bits, so each
// call gives a fresh value.
std::uint64_t seedOf(const Options& o) {
    if (o.seed) return *o.seed;
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

// Without a seed, seedOf draws again for nextSeed_, so the connection seeds are unrelated to the
// world's seed. requestStep_ is timeScale rounded and at least 1 when seeded (a timeScale of 60
// gives 60); without a seed it is 0.
SimServer::SimServer(const Options& options, Scenario scenario, std::optional<QSslConfiguration> tls, QObject* parent)
    : QObject(parent),
      options_(options),
      world_(std::move(scenario), seedOf(options), options.seed ? seededStartTime() : wallStartTime()),
      nextSeed_(seedOf(options) ^ 0x5DEECE66DULL),
      requestStep_(options.seed ? std::max<std::int64_t>(1, std::llround(options.timeScale)) : 0) {
    wall_.start();
    if (tls) {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(*tls);
        // A client that fails its handshake is dropped by the server; the
        // others come as pending connections once encrypted.
        server_ = server;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::newConnection, this, &SimServer::accept);
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &SimServer::accept);
    if (options_.messageCheckEvery > 0) {
        // Seconds become milliseconds, truncated: 2.5 gives 2500.
        messageTimer_.start(static_cast<int>(options_.messageCheckEvery * 1000));
        connect(&messageTimer_, &QTimer::timeout, this, [this] {
            followWallClock();
            for (auto* c : findChildren<ClientConnection*>()) c->sendUnasked(c->session().newMessageNotices());
        });
    }
    if (options_.recordsEvery > 0) {
        recordTimer_.start(static_cast<int>(options_.recordsEvery * 1000));
        connect(&recordTimer_, &QTimer::timeout, this, [this] {
            followWallClock();
            for (auto* c : findChildren<ClientConnection*>()) c->sendUnasked(c->session().deviceRecords());
        });
    }
}

bool SimServer::listen(QString& error) {
    QHostAddress address;
    if (options_.host == QLatin1String("localhost"))
        address = QHostAddress::LocalHost;
    else if (!address.setAddress(options_.host)) {
        error = QStringLiteral("not a numeric address: %1").arg(options_.host);
        return false;
    }
    if (!server_->listen(address, options_.port)) {
        error = server_->errorString();
        return false;
    }
    return true;
}

void SimServer::followWallClock() {
    if (options_.seed) return;  // the seeded clock moves only with requests
    // Wall milliseconds since start, scaled by timeScale: 90 s of wall time at timeScale 10 puts
    // the clock at start + 900, with fractions dropped.
    const double elapsed = static_cast<double>(wall_.elapsed()) / 1000.0 * options_.timeScale;
    world_.setNow(world_.start() + static_cast<std::int64_t>(elapsed));
}

void SimServer::accept() {
    // Drains every pending socket. Each connection takes its own seed from nextSeed_, which is
    // incremented, so no two connections share a seed.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        auto* c = new ClientConnection(socket, world_, requestStep_, options_.faults, nextSeed_++, this);
        connect(c, &ClientConnection::aboutToHandle, this, &SimServer::followWallClock);
        connect(c, &ClientConnection::finished, c, &QObject::deleteLater);
        // Bytes that came with the end of a TLS handshake were announced
        // before the connection listened: they are read now.
        if (socket->bytesAvailable() > 0) QTimer::singleShot(0, socket, [socket] { emit socket->readyRead(); });
    }
}

}  // namespace izleme::sim
