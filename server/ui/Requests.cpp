/*
 * Sends data requests, either for the active device on behalf of the pages or for an asker, and
 * tracks the ones whose reply must be awaited. A page request sets the pending kind and register
 * cursor and frames the active serial plus extra fields. It then either records itself in pending_
 * (register and waveform routes) or supersedes the other awaited requests. An asker request is
 * recorded under the id that askers_ hands out. The single-shot timer is re-armed for the nearest
 * deadline after each recording and each expiry check.
 */
#include "server/ui/Requests.h"

#include <algorithm>
#include <limits>

#include "server/core/EnerjialRoute.h"
#include "server/core/SharedState.h"
#include "server/core/Wire.h"
#include "server/ui/RequestSender.h"
#include "server/ui/StatusLines.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {

Requests::Requests(RequestSender& sender, SharedState& state, StatusLines& status, ActiveSerialText activeSerialText,
                   QObject* parent)
    : QObject(parent), sender_(sender), state_(state), status_(status), activeSerialText_(std::move(activeSerialText)) {
    // now() reads elapsed_ in milliseconds unless clock_ replaces it, so sentAtMs and deadlines
    // share one time base.
    elapsed_.start();
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &Requests::checkTimeouts);
}

std::int64_t Requests::now() const { return clock_ ? clock_() : elapsed_.elapsed(); }

QString Requests::notConnectedText() { return QStringLiteral("Sunucuya bağlı değil: istek gönderilmedi."); }

QString Requests::unansweredText(const QString& serial) {
    return serial + QStringLiteral(" Seri Nolu cihazdan yanıt gelmedi.");
}

bool Requests::canSend() const { return state_.loggedIn && sender_.linkOpen(); }

bool Requests::readyToSend() {
    if (canSend()) return true;
    status_.setRequestLine(notConnectedText());
    return false;
}

bool Requests::send(std::string_view keyword, const std::vector<std::string>& fields) {
    if (!readyToSend()) return false;
    return sender_.send(wire::buildMessage(keyword, fields));
}

bool Requests::data(RequestKind kind, const std::vector<std::string>& extraFields) {
    const EnerjialRoute* row = &dataRequest(kind);
    // Not logged in: nothing goes out, and the pending kind and the cursor stay.
    if (!readyToSend()) return false;
    // The pending kind and cursor change before the message is built, so they change even when the
    // serial cannot be encoded and nothing goes out.
    state_.pendingKind = row->kind;
    if (row->cursor >= 0 && cursorSink_) cursorSink_(row->cursor);

    // Text without code page 1254 bytes yields nothing, which leaves message empty.
    const std::optional<std::string> serial = toCp1254(activeSerialText());
    std::optional<std::string> message;
    if (serial) {
        std::vector<std::string> fields{*serial};
        fields.insert(fields.end(), extraFields.begin(), extraFields.end());
        message = wire::buildMessage(row->requestKeyword, fields);
    }
    if (!message) {
        // A text that cannot travel: the status line says so, and stays.
        sender_.send(std::nullopt);
        return false;
    }
    const bool sent = sender_.send(message);
    // Only these targets are matched by age to an "enerjial" reply, so only they enter pending_
    // and arm the timer.
    if (sent && (row->target == EnerjialTarget::RegisterParser || row->target == EnerjialTarget::Waveform)) {
        pending_.sent(row->kind, *serial, row->cursor, now());
        armTimeout();
    } else if (sent) {
        // A request whose reply is not "enerjial": replies still awaited for
        // other data or another device are no longer wanted.
        pending_.supersedeOthers(row->kind, *serial);
    }
    // Written whether or not the write succeeded.
    status_.setRequestLine(fromCp1254(row->requestLine));
    if (row->clearsStatusLine) status_.setStatusLine(QString());
    return sent;
}

bool Requests::data(RequestKind kind, const AskedDevice& device, ReplyAsker asker) {
    const EnerjialRoute& row = dataRequest(kind);
    // Unlike the page path, a refusal here leaves the request line, status line and pending kind
    // untouched.
    if (row.target == EnerjialTarget::None || asker.owner.isNull() || !canSend()) return false;
    const std::optional<std::string> serial = toCp1254(device.serial);
    if (!serial) return false;
    std::vector<std::string> fields{*serial};
    fields.insert(fields.end(), device.extraFields.begin(), device.extraFields.end());
    const std::optional<std::string> message = wire::buildMessage(row.requestKeyword, fields);
    // A failed write records nothing, so no asker id is spent.
    if (!message || !sender_.send(message)) return false;

    AwaitedRequest request;
    request.kind = row.kind;
    request.serial = *serial;
    request.cursor = row.cursor;
    request.sentAtMs = now();
    request.asker = askers_.add(std::move(asker));
    // Date-range replies are matched by serial and dates rather than by age. With a single extra
    // field only firstDate is set.
    if (row.target == EnerjialTarget::DateRange) {
        request.namedReply = true;
        if (!device.extraFields.empty()) request.firstDate = device.extraFields[0];
        if (device.extraFields.size() > 1) request.lastDate = device.extraFields[1];
    }
    pending_.sentForAsker(std::move(request));
    armTimeout();
    return true;
}

void Requests::connectionLost() {
    std::vector<AwaitedRequest> waiting;
    while (std::optional<AwaitedRequest> r = pending_.answerOldest()) waiting.push_back(std::move(*r));
    // Expiring at the largest possible time collects whatever answerOldest left behind.
    for (const AwaitedRequest& r : pending_.expire(std::numeric_limits<std::int64_t>::max())) waiting.push_back(r);
    pending_.clear();
    timeout_.stop();
    for (const AwaitedRequest& r : waiting) {
        // Page requests get no report when the connection goes.
        if (r.asker == 0) continue;
        if (std::optional<ReplyAsker> asker = askers_.take(r.asker); asker && asker->onTimeout) asker->onTimeout(r);
    }
    // Also drops askers whose request was no longer waiting.
    askers_.clear();
}

void Requests::deviceChanged(const QString& serialText) { pending_.deviceChanged(toCp1254Lossy(serialText)); }

void Requests::armTimeout() {
    const std::optional<std::int64_t> deadline = pending_.nextDeadline();
    if (!deadline) {
        timeout_.stop();
        return;
    }
    // Example: a deadline of 5000 at now 3200 waits 1800 ms; a deadline already past gives 0, so
    // the timer fires at once; the wait never exceeds timeoutMs.
    const std::int64_t wait = std::max<std::int64_t>(0, *deadline - now());
    timeout_.start(static_cast<int>(std::min<std::int64_t>(wait, PendingRequests::timeoutMs)));
}

void Requests::checkTimeouts() {
    for (const AwaitedRequest& r : pending_.expire(now())) {
        if (r.asker != 0) {
            // An asker's request: only its asker hears of it.
            if (std::optional<ReplyAsker> asker = askers_.take(r.asker); asker && asker->onTimeout) asker->onTimeout(r);
            continue;
        }
        // A page request that timed out is reported on the request line and through unanswered,
        // with its serial.
        status_.setRequestLine(unansweredText(fromCp1254(r.serial)));
        emit unanswered(fromCp1254(r.serial));
    }
    // Re-arms for the next remaining deadline, or stops the timer when none is left.
    armTimeout();
}

}  // namespace izleme
