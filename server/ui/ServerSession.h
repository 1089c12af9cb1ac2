// The server connection as a whole: the byte link, the reassembly of split
// messages, the reply dispatcher, the sender, the requests that await a reply
// and the reply router; the connect-and-login, the socket's connect,
// disconnect, error and read events, and the keep-alive. It says what happens
// to the connection; the login window and the shell listen and show it. A lost
// connection is logged in again by itself, after a growing wait, until the
// operator logs in otherwise or stops it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/core/Reassembler.h"
#include "server/core/ReplyDispatcher.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/RequestSender.h"
#include "server/ui/Requests.h"

class QTcpSocket;

namespace izleme {

class ByteLink;
class SessionHost;
struct SharedState;

// What the operator typed in the login window, or what the last login used.
struct LoginForm {
    QString user;
    QString password;
    QString host;             // `Servername`; empty: the meter page's address, else the last host
    QString portText;         // `edtport`
    bool serverBoxShown = false;  // after F5: a login goes on without internet
    bool tls = false;             // `chkTLS`: the link is encrypted
    bool internet = true;         // the platform's answer
};

class ServerSession : public QObject {
    Q_OBJECT

public:
    static constexpr quint16 portBeforeLogin = 17814;
    // Bytes after the last terminator wait this long for the rest of their
    // message (a late TCP segment) before they are dispatched as they are.
    static constexpr int flushDelayMs = 3000;

    // link: the byte link the session owns from now on; activeSerialText: the
    // serial text every request of the active device carries.
    ServerSession(SharedState& state, SessionHost& host, ByteLink* link, Requests::ActiveSerialText activeSerialText,
                  QObject* parent = nullptr);
    ~ServerSession() override;

    ByteLink& link() { return *link_; }
    // The link's socket when it runs over TCP, else nothing.
    QTcpSocket* socket() const;
    RequestSender& sender() { return sender_; }
    Requests& requests() { return requests_; }
    ReplyRouter& router() { return router_; }

    // Where a login takes its texts from (the login window); without it, a
    // login uses the texts of the last one.
    void setLoginForm(std::function<LoginForm()> form) { form_ = std::move(form); }

    // A connect-and-login is waiting for the link to connect.
    bool isConnecting() const { return connecting_; }
    // A lost connection waits to be logged in again.
    bool isReconnecting() const { return retryTimer_.isActive() || retrying_; }
    quint16 socketPort() const { return socketPort_; }
    void resetSocketPort() { socketPort_ = portBeforeLogin; }

    // The waits before each automatic login after a loss; the last repeats.
    void setRetryDelays(std::vector<int> delaysMs) { retryDelaysMs_ = std::move(delaysMs); }
    static std::vector<int> defaultRetryDelays() { return {5000, 10000, 30000, 60000}; }

signals:
    void loginStarted();                        // "Bağlan" waits
    void loginStatus(const QString& text);      // the login window's status text
    void loginError(const QString& text);       // its second status panel
    void waitStarted();                         // the connect progress runs
    void connectStarted();                      // the progress counts from 0
    void waitStopped();                         // the progress stops, "Bağlan" can be clicked again
    void connected();                           // the link is up
    void loginSent();                           // logged in: the device list is empty again
    void answered();                            // the server answered ("pong"): the connection is made
    void refused();                             // the server closed without a word after the login
    void lost();                                // a logged-in connection went away

public slots:
    // Steps of the login: checks, open the link, then wait for the connect
    // without blocking; a second call while one waits does nothing.
    void startConnectAndLogin();
    // The connect progress reached its end: a waiting connect is given up.
    void progressEnded();
    // The operator ends the connection, and any automatic login after it.
    void disconnectByOperator();

    void ClientsoketConnect();
    void ClientsoketDisconnect();
    void ClientsoketError(const QString& text);
    void ClientsoketRead(const QByteArray& bytes);
    void TimerPingTimer();

private:
    void logInWith(const LoginForm& form);
    void onConnected();
    void endWaitWithError(const QString& text);
    void stopWithoutConnection(const QString& statusText);
    void showLoginRefused();
    void sendLogin();
    static std::optional<std::string> loginMessage(const QString& user, const QString& password);
    void showRefusal();
    void dispatchText(const std::string& text);
    void flushKeptBytes();
    void showConnectionError();
    void scheduleRetry(bool afterFailure);
    void retryNow();
    void stopRetries();

    SharedState& state_;
    SessionHost& host_;
    ByteLink* link_;
    RequestSender sender_;
    Requests requests_;
    ReplyRouter router_;
    Reassembler reassembler_;
    ReplyDispatcher dispatcher_;
    QTimer flushTimer_;
    QTimer retryTimer_;
    std::function<LoginForm()> form_;
    std::optional<LoginForm> lastForm_;  // of the last login that went out
    LoginForm pending_;                  // of the login under way
    QString serverHost_;
    quint16 socketPort_ = portBeforeLogin;
    bool connecting_ = false;
    bool awaitingFirstReply_ = false;  // the login went out and nothing came back yet
    bool retrying_ = false;            // the login under way is an automatic one
    bool closedByOperator_ = false;
    std::size_t retryIndex_ = 0;
    std::vector<int> retryDelaysMs_ = defaultRetryDelays();
    QString captionBeforeLogin_;  // the main window's caption before the login said "Bağlı"
};

}  // namespace izleme
