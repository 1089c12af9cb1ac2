#include "server/ui/ServerSession.h"

#include <QHostAddress>
#include <QTime>
#include <algorithm>

#include "server/core/Keywords.h"
#include "server/core/LogLine.h"
#include "server/core/SharedState.h"
#include "server/core/Wire.h"
#include "server/ui/ByteLink.h"
#include "server/ui/SessionHost.h"
#include "server/ui/TcpLink.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {
namespace {

const QString kLoginRefused = QStringLiteral("   Giriş reddedildi: kullanıcı adı veya şifre hatalı olabilir");

// The meter page's box `Edit3` is the fallback server address only when it
// holds a numeric address written out in full (four dotted parts, or IPv6).
// The same box shows the last date of a meter's date-range reply, and a date
// such as "04.03.2024" must not be read as the address 4.3.7.232.
bool isNumericAddress(const QString& text) {
    QHostAddress address;
    if (!address.setAddress(text)) return false;
    return address.protocol() == QAbstractSocket::IPv6Protocol || text.count(QLatin1Char('.')) == 3;
}

}  // namespace

ServerSession::ServerSession(SharedState& state, SessionHost& host, ByteLink* link,
                             Requests::ActiveSerialText activeSerialText, QObject* parent)
    : QObject(parent),
      state_(state),
      host_(host),
      link_(link),
      sender_(link, [&host](const QString& text) { host.setStatusLine(text); }),
      requests_(sender_, state, host, std::move(activeSerialText)),
      router_(state, host, requests_.pending(), &requests_.askers()) {
    link_->setParent(this);
    // The server's answer to the login and the keep-alive.
    router_.on<PongReply>(
        [this](const PongReply&) {
            host_.setStatusLine(QStringLiteral("Pong"));
            // One signal a "pong": a flood of them must cost the window little.
            emit answered();
        },
        this);
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(flushDelayMs);
    flushTimer_.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the quiet time 5 % early
    connect(&flushTimer_, &QTimer::timeout, this, &ServerSession::flushKeptBytes);
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &ServerSession::retryNow);
    connect(link_, &ByteLink::connected, this, &ServerSession::onConnected);
    connect(link_, &ByteLink::disconnected, this, &ServerSession::ClientsoketDisconnect);
    connect(link_, &ByteLink::error, this, &ServerSession::ClientsoketError);
    connect(link_, &ByteLink::bytesArrived, this, &ServerSession::ClientsoketRead);
}

ServerSession::~ServerSession() {
    // The link goes with the session; its last events find nobody.
    disconnect(link_, nullptr, this, nullptr);
}

QTcpSocket* ServerSession::socket() const {
    const auto* tcp = qobject_cast<const TcpLink*>(link_);
    return tcp != nullptr ? tcp->socket() : nullptr;
}

void ServerSession::startConnectAndLogin() {
    if (connecting_) return;
    // The operator logs in: an automatic login after a loss is not needed any more.
    stopRetries();
    logInWith(form_ ? form_() : lastForm_.value_or(LoginForm{}));
}

void ServerSession::logInWith(const LoginForm& form) {
    if (connecting_) return;
    awaitingFirstReply_ = false;
    emit loginStarted();
    pending_ = form;
    if (pending_.password.isEmpty()) pending_.password = QStringLiteral(" ");
    if (pending_.user.isEmpty()) {
        stopWithoutConnection(QStringLiteral("   Kullanıcı Adı Girin"));
        return;
    }
    // A user name or password that the login message cannot carry is refused
    // before connecting, so the login window stays open to correct it.
    if (!loginMessage(pending_.user, pending_.password)) {
        showRefusal();
        stopWithoutConnection(RequestSender::refusedText());
        return;
    }
    if (form.internet) {
        emit loginStatus(QStringLiteral("   İnternet bağlantısı mevcut"));
    } else {
        // The server box counts as shown after F5 even while the window itself is hidden.
        if (!form.serverBoxShown) {
            stopWithoutConnection(QStringLiteral("   İnternet bağlantısı yok"));
            return;
        }
        emit loginStatus(QStringLiteral("   İnternet bağlantısı yok"));
    }
    emit loginStatus(QStringLiteral("  Nuveke Bağlanıyor"));
    emit waitStarted();

    if (!form.host.isEmpty()) {
        serverHost_ = form.host;
    } else if (const QString address = fromCp1254(state_.fallbackHost); isNumericAddress(address)) {
        serverHost_ = address;
    }

    bool portOk = false;
    const uint port = form.portText.trimmed().toUInt(&portOk);
    if (!portOk || port == 0 || port > 0xFFFF) {
        stopWithoutConnection(QStringLiteral("   Geçersiz port numarası"));
        return;
    }
    socketPort_ = static_cast<quint16>(port);
    if (serverHost_.isEmpty()) {
        stopWithoutConnection(QStringLiteral("   Sunucu adı yok"));
        return;
    }

    // Never a clear link where an encrypted one was asked for.
    if (!link_->setEncrypted(pending_.tls)) {
        stopWithoutConnection(QStringLiteral("   Şifreli bağlantı kurulamıyor"));
        return;
    }
    state_.loginUserName = toCp1254Lossy(pending_.user);

    if (link_->isOpen() && link_->isEncrypted() == pending_.tls) {
        // Already connected (an earlier login never went out): no wait.
        sendLogin();
        return;
    }
    connecting_ = true;
    emit connectStarted();
    link_->open(serverHost_, socketPort_);
}

void ServerSession::onConnected() {
    ClientsoketConnect();
    if (!connecting_) return;
    connecting_ = false;
    sendLogin();
}

void ServerSession::progressEnded() {
    // The wait ends once the indicator reaches or passes 100 (about 17 s of
    // ticks, or "Kapat"), as a connection error does.
    if (connecting_) endWaitWithError(QStringLiteral("   Sunucu yanıt vermedi"));
}

void ServerSession::endWaitWithError(const QString& text) {
    connecting_ = false;
    link_->close();
    showConnectionError();
    stopWithoutConnection(text);
}

void ServerSession::stopWithoutConnection(const QString& statusText) {
    emit waitStopped();
    emit loginStatus(statusText);
    if (retrying_) scheduleRetry(true);
}

// The server closed the connection without a byte after the login: it did
// not accept the user name and password. The login window shows again with
// its texts, ready for another try; no automatic login follows.
void ServerSession::showLoginRefused() {
    stopRetries();
    stopWithoutConnection(kLoginRefused);
    // The caption said the operator was connected: it was not so.
    host_.setMainCaption(captionBeforeLogin_);
    emit refused();
}

void ServerSession::showConnectionError() {
    emit loginError(QStringLiteral("Bağlantı Hatası"));
    host_.setStatusLine(QStringLiteral("Bağlantı Hatası. Bağlantınızı kontrol edin."));
}

std::optional<std::string> ServerSession::loginMessage(const QString& user, const QString& password) {
    const auto userBytes = toCp1254(user);
    const auto passwordBytes = toCp1254(password);
    return userBytes && passwordBytes ? wire::buildLogin(*userBytes, *passwordBytes) : std::nullopt;
}

void ServerSession::showRefusal() {
    emit loginStatus(RequestSender::refusedText());
    host_.setStatusLine(RequestSender::refusedText());
}

void ServerSession::sendLogin() {
    host_.clearDeviceList();
    const auto message = loginMessage(pending_.user, pending_.password);
    if (!message) {
        showRefusal();
        return;
    }
    sender_.send(message);
    captionBeforeLogin_ = host_.mainCaption();
    host_.setMainCaption(QStringLiteral("<<<<<<<") + pending_.user + QStringLiteral(" Bağlı.>>>>>>>>>"));
    state_.loggedIn = true;
    awaitingFirstReply_ = true;
    // An automatic login after a loss uses what this one used.
    LoginForm used = pending_;
    used.host = serverHost_;
    used.portText = QString::number(socketPort_);
    used.internet = true;
    lastForm_ = used;
    retrying_ = false;
    retryIndex_ = 0;
    closedByOperator_ = false;
    host_.setLampLost(false);
    emit loginSent();
}

void ServerSession::ClientsoketConnect() {
    host_.attachTrayMenu();
    emit connected();
}

void ServerSession::ClientsoketDisconnect() {
    flushKeptBytes();
    const QString user = fromCp1254(state_.loginUserName);
    host_.setStatusLine(user + QStringLiteral(" kullanıcısının ana bilgisayarla bağlantısı kesildi"));
    const bool wasLoggedIn = state_.loggedIn;
    state_.loggedIn = false;
    // The next connection answers only its own requests.
    requests_.connectionLost();
    if (awaitingFirstReply_) {
        awaitingFirstReply_ = false;
        showLoginRefused();
        return;
    }
    // Without a connection "Bağlan" is the way back, from the login window
    // that the main menu shows.
    emit waitStopped();
    if (!wasLoggedIn) return;
    // The caption and the lamp no longer say that the operator is connected.
    host_.setMainCaption(QStringLiteral("<<<<<<<") + pending_.user + QStringLiteral(" Bağlantı koptu.>>>>>>>>>"));
    host_.setLampLost(true);
    emit lost();
    if (closedByOperator_) {
        closedByOperator_ = false;
        return;
    }
    scheduleRetry(false);
}

void ServerSession::ClientsoketError(const QString& text) {
    const bool wasConnecting = connecting_;
    connecting_ = false;
    showConnectionError();
    if (link_->isOpen()) return;
    if (wasConnecting) {
        stopWithoutConnection(text);
    } else {
        emit waitStopped();
    }
}

void ServerSession::TimerPingTimer() { sender_.send(wire::buildPing()); }

void ServerSession::ClientsoketRead(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    awaitingFirstReply_ = false;
    const std::string_view chunk(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The log shows the read as it came, control bytes as visible symbols; a
    // long read is cut before it becomes a widget text.
    host_.appendLogLine(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(":   ") +
                        QString::fromStdString(logline::shownText(chunk)));
    host_.lampFlicker();
    dispatchText(reassembler_.feed(chunk));
    // Bytes after the last terminator wait for the rest of their message,
    // but only as long as more bytes keep coming.
    if (reassembler_.hasPending()) {
        flushTimer_.start();
    } else {
        flushTimer_.stop();
    }
}

void ServerSession::dispatchText(const std::string& text) {
    const std::string kind(router_.dispatchKind());
    const bool complete = text.empty() || dispatcher_.dispatch(text, kind, router_);
    if (complete) host_.lampGreen();
}

void ServerSession::flushKeptBytes() {
    flushTimer_.stop();
    if (reassembler_.hasPending()) dispatchText(reassembler_.takePending());
}

void ServerSession::scheduleRetry(bool afterFailure) {
    retrying_ = false;
    if (!lastForm_ || retryDelaysMs_.empty()) return;
    const std::size_t at = std::min(retryIndex_, retryDelaysMs_.size() - 1);
    const int wait = retryDelaysMs_[at];
    ++retryIndex_;
    const QString seconds = QString::number((defaultRetryDelays()[std::min(at, defaultRetryDelays().size() - 1)] +
                                             999) / 1000);
    const QString said = afterFailure
                             ? QStringLiteral("Sunucuya bağlanılamadı. ")
                             : fromCp1254(state_.loginUserName) +
                                   QStringLiteral(" kullanıcısının ana bilgisayarla bağlantısı kesildi. ");
    host_.setStatusLine(said + seconds + QStringLiteral(" sn sonra yeniden bağlanılacak."));
    retryTimer_.start(wait);
}

void ServerSession::retryNow() {
    if (!lastForm_ || state_.loggedIn || connecting_) return;
    retrying_ = true;
    host_.setStatusLine(QStringLiteral("Sunucuya yeniden bağlanılıyor..."));
    logInWith(*lastForm_);
}

void ServerSession::stopRetries() {
    retryTimer_.stop();
    retrying_ = false;
    retryIndex_ = 0;
}

void ServerSession::disconnectByOperator() {
    const bool wasWaiting = isReconnecting();
    stopRetries();
    if (connecting_) {
        connecting_ = false;
        link_->close();
        emit waitStopped();
    }
    if (link_->isOpen()) {
        closedByOperator_ = true;
        link_->close();  // the disconnect event follows, without an automatic login
        return;
    }
    if (wasWaiting) host_.setStatusLine(QStringLiteral("Bağlantı kesildi: yeniden bağlanılmayacak."));
}

}  // namespace izleme
