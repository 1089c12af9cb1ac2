#include "server/ui/ReplyRouter.h"

#include <QtDebug>

#include "server/core/Keywords.h"
#include "server/core/PendingRequests.h"
#include "server/core/SharedState.h"
#include "server/ui/ReplyAsker.h"
#include "server/ui/StatusLines.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {
namespace {

template <typename List, typename Call>
void each(List& subscribers, Call&& call) {
    // A subscriber may subscribe others while it runs: walk by index over what
    // was there when the reply came.
    const std::size_t n = subscribers.size();
    for (std::size_t i = 0; i < n && i < subscribers.size(); ++i) {
        const auto& s = subscribers[i];
        if (s.guarded && s.owner.isNull()) continue;
        call(s.fn);
    }
}

}  // namespace

ReplyRouter::ReplyRouter(SharedState& state, StatusLines& status, PendingRequests& pending, ReplyAskers* askers)
    : state_(state), status_(status), pending_(pending), askers_(askers) {}

void ReplyRouter::droppedForGoneAsker(const AwaitedRequest& request) {
    ++dropped_;
    qInfo("izleme: a reply to the '%s' request of %s was dropped: its asker is gone", request.kind.c_str(),
          cp1254::toUtf8(request.serial).c_str());
}

std::size_t ReplyRouter::nextReplySlot() {
    static std::size_t next = 0;
    return next++;
}

void ReplyRouter::addTyped(std::size_t slot, Erased handler, const QObject* owner) {
    if (byType_.size() <= slot) byType_.resize(slot + 1);
    byType_[slot].push_back({std::move(handler), QPointer<const QObject>(owner), owner != nullptr});
}

void ReplyRouter::addData(RequestKind kind, DataHandler handler, const QObject* owner) {
    byKind_[kind].push_back({std::move(handler), QPointer<const QObject>(owner), owner != nullptr});
}

std::string_view ReplyRouter::dispatchKind() const {
    if (const AwaitedRequest* oldest = pending_.oldestForEnerjial()) return oldest->kind;
    return state_.pendingKind;
}

void ReplyRouter::deliverErased(std::size_t slot, const void* reply) {
    if (slot >= byType_.size()) return;
    each(byType_[slot], [&](const Erased& fn) { fn(reply); });
}

namespace {

DateRangeReply dateRange(DateRangeReply::Source source, const std::array<std::string_view, 9>& f) {
    return {source, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
}

}  // namespace

void ReplyRouter::pong() { deliver(PongReply{}); }

void ReplyRouter::yenimesaj() {
    status_.setStatusLine(QStringLiteral("Yeni Mesajınız Var..."));
    deliver(NewMessagesReply{});
}

void ReplyRouter::akimdegerleri(const std::array<std::string_view, 7>& f) {
    deliver(RelayValuesReply{f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
}

void ReplyRouter::dateRangeReply(DateRangeReply::Source source, const std::array<std::string_view, 9>& fields) {
    const DateRangeReply reply = dateRange(source, fields);
    const RequestKind kind =
        source == DateRangeReply::Source::Relay ? RequestKind::RelayDateRange : RequestKind::MeterDateRange;
    // The reply names the serial and the dates of the request it answers,
    // whoever asked; one that nobody awaits is the pages'.
    const std::optional<AwaitedRequest> request =
        pending_.answerNamed(dataRequest(kind).kind, reply.serial, reply.firstDate, reply.lastDate);
    if (request && request->asker != 0) {
        std::optional<ReplyAsker> asker = askers_ != nullptr ? askers_->take(request->asker) : std::nullopt;
        if (!asker) {
            droppedForGoneAsker(*request);
        } else if (asker->onDateRange) {
            asker->onDateRange(reply);
        }
        return;
    }
    deliver(reply);
}

void ReplyRouter::reaktifenerji(const std::array<std::string_view, 9>& fields) {
    dateRangeReply(DateRangeReply::Source::Relay, fields);
}

void ReplyRouter::tedassycal(const std::array<std::string_view, 9>& fields) {
    dateRangeReply(DateRangeReply::Source::Meter, fields);
}

void ReplyRouter::mesajvar(std::string_view heading, std::string_view body) { deliver(MessageReply{heading, body}); }

void ReplyRouter::hattayok(std::string_view serial) {
    // Its data request will never be answered: the next reply belongs to the one after it.
    const std::optional<AwaitedRequest> request = pending_.notOnLine(serial);
    if (request && request->asker != 0) {
        // An asker's request: only its asker hears of it.
        std::optional<ReplyAsker> asker = askers_ != nullptr ? askers_->take(request->asker) : std::nullopt;
        if (!asker) {
            droppedForGoneAsker(*request);
        } else if (asker->onNotOnLine) {
            asker->onNotOnLine(NotOnLineReply{serial});
        }
        return;
    }
    status_.setStatusLine(fromCp1254(serial) +
                          QStringLiteral(" Seri Nolu cihaz hatta değil. Lütfen 4 dakika sonra tekrar deneyin..."));
    deliver(NotOnLineReply{serial});
}

void ReplyRouter::sayacal(std::string_view readout) { deliver(MeterReadoutReply{readout}); }

void ReplyRouter::sycdegerleri(const std::array<std::string_view, 3>& f) { deliver(PreResetReply{f[0], f[1], f[2]}); }

void ReplyRouter::cihazenerji(const std::array<std::string_view, 3>& f) {
    deliver(DeviceRecordReply{f[0], f[1], f[2]});
}

void ReplyRouter::cihazlar(std::string_view group, std::string_view model, std::string_view name,
                           std::string_view serial) {
    deliver(DeviceEntryReply{group, model, name, serial});
}

void ReplyRouter::enerjial(const EnerjialRoute& gate, std::string_view text) {
    // The dispatcher recognised the reply under the route of the oldest
    // awaited request (or of the pending kind): that route is looked up once,
    // and again only when an earlier reply of the same chunk answered that request.
    const auto routeOf = [&gate](std::string_view kind) {
        return kind == gate.kind ? &gate : findEnerjialRoute(kind);
    };
    const EnerjialRoute* route = nullptr;
    std::optional<int> cursor;
    if (std::optional<AwaitedRequest> request = pending_.answerOldest()) {
        if (request->superseded) {
            // The operator has asked another device or for other data since:
            // this reply is in the communication log, and nowhere else.
            ++dropped_;
            qInfo("izleme: a reply to the superseded '%s' request of %s was dropped", request->kind.c_str(),
                  cp1254::toUtf8(request->serial).c_str());
            return;
        }
        route = routeOf(request->kind);
        if (request->cursor >= 0) cursor = request->cursor;
        if (request->asker != 0) {
            // An asker's request: its reply goes to its asker, and the pages see nothing of it.
            std::optional<ReplyAsker> asker = askers_ != nullptr ? askers_->take(request->asker) : std::nullopt;
            if (!asker) {
                droppedForGoneAsker(*request);
            } else if (route != nullptr && asker->onData) {
                asker->onData(DataReply{*route, text, cursor});
            }
            return;
        }
    } else {
        route = routeOf(state_.pendingKind);  // unawaited: read under the pending kind
    }
    if (route == nullptr) return;

    const QString serial = QString::number(state_.activeSerial);
    status_.setStatusLine(serial + fromCp1254(route->statusText));
    bool shown = true;
    if (const auto it = byKind_.find(route->id); it != byKind_.end()) {
        const DataReply reply{*route, text, cursor};
        each(it->second, [&](const DataHandler& fn) {
            if (fn(reply) == ReplyOutcome::NotShown) shown = false;
        });
    }
    // A subscriber that could not show its reply has said so in the heading.
    if (shown) status_.setHeading(serial + fromCp1254(route->headingText));
}

}  // namespace izleme
