// Sends the client's requests to the server. A data request is one call with
// its kind: it records the pending request kind and the register cursor,
// sends the request with the active serial text, awaits its reply and sets
// the request line. An awaited reply that has not come within 30 s is given
// up: the request line says so.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/EnerjialRoute.h"
#include "server/core/PendingRequests.h"
#include "server/ui/ReplyAsker.h"

namespace izleme {

class RequestSender;
class StatusLines;
struct SharedState;

class Requests : public QObject {
    Q_OBJECT
public:
    using ActiveSerialText = std::function<QString()>;

    Requests(RequestSender& sender, SharedState& state, StatusLines& status, ActiveSerialText activeSerialText,
             QObject* parent = nullptr);

    // The text on the request line when a request finds no logged-in connection.
    static QString notConnectedText();
    // What the request line says of a device whose reply did not come in time.
    static QString unansweredText(const QString& serial);

    // A request can go out now: logged in, and the link is up.
    bool canSend() const;
    // As canSend(); when not, the request line says so. A page that changes
    // its displays before it sends asks this first.
    bool readyToSend();

    // keyword and its fields (code page 1254 bytes). False when a field cannot
    // travel (the status line says so) or when not logged in (the request
    // line says so, and nothing else changes).
    bool send(std::string_view keyword, const std::vector<std::string>& fields);

    // The data request of kind (a row of the data-request table): pending kind,
    // register cursor, the request with the active serial text and extraFields,
    // the request line. False for an unknown kind, or when nothing was sent;
    // when not logged in, only the request line changes.
    bool data(RequestKind kind, const std::vector<std::string>& extraFields = {});

    // The data request of kind for device on behalf of asker: its reply, a
    // "Hattayok" for its serial or its time-out goes to asker only. Nothing of
    // the pages changes: pending kind, register cursor, request line, status
    // line; and it supersedes none of the pages' requests. False (and nothing
    // sent) when not logged in, for a kind whose reply names no request (a
    // meter reading), for an asker without an owner, or when a field cannot travel.
    bool data(RequestKind kind, const AskedDevice& device, ReplyAsker asker);

    // The askers of the awaited requests.
    ReplyAskers& askers() { return askers_; }

    // The connection went: no awaited request will be answered; askers hear
    // it as a time-out.
    void connectionLost();

    // The active serial text (`Edit111`) as it travels; nothing when it holds a
    // character that cannot travel.
    QString activeSerialText() const { return activeSerialText_ ? activeSerialText_() : QString(); }

    // Where the register cursor of a data request goes (the register table).
    void setCursorSink(std::function<void(int)> sink) { cursorSink_ = std::move(sink); }

    // A device became active without a data request: replies awaited for other devices are dropped.
    void deviceChanged(const QString& serialText);

    PendingRequests& pending() { return pending_; }
    const PendingRequests& pending() const { return pending_; }

    // The clock of the reply time-out, in ms (tests may set their own).
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    // Gives up the requests whose time is over (the timer calls it).
    void checkTimeouts();

signals:
    // A request of the pages for the device with this serial got no reply in time.
    void unanswered(const QString& serial);

private:
    std::int64_t now() const;
    void armTimeout();

    RequestSender& sender_;
    SharedState& state_;
    StatusLines& status_;
    ActiveSerialText activeSerialText_;
    std::function<void(int)> cursorSink_;
    std::function<std::int64_t()> clock_;
    PendingRequests pending_;
    ReplyAskers askers_;
    QElapsedTimer elapsed_;
    QTimer timeout_;
};

}  // namespace izleme
