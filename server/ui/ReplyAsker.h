// Someone other than the pages who asks for a device's data (any device, not
// only the active one) and takes its replies: a callback for each reply it
// may get, for "Hattayok" and for a reply that did not come in time. Its
// owner's destruction ends it: a reply that comes later is dropped. The
// pages' subscribers, the heading, the status line, the request line and the
// pending request kind know nothing of an asker's requests and replies.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/core/Replies.h"

namespace izleme {

struct AwaitedRequest;
struct DataReply;

// The device an asker's request names: its serial text and the fields the
// request kind needs after it (code page 1254), e.g. the two dates of a
// date-range request.
struct AskedDevice {
    QString serial;
    std::vector<std::string> extraFields;
};

struct ReplyAsker {
    QPointer<const QObject> owner;                           // required: without it the asker is never asked
    std::function<void(const DataReply&)> onData;            // "enerjial"
    std::function<void(const DateRangeReply&)> onDateRange;  // "reaktifenerji", "tedassycal"
    std::function<void(const NotOnLineReply&)> onNotOnLine;  // "Hattayok"
    std::function<void(const AwaitedRequest&)> onTimeout;    // no reply within the time-out
};

// The askers of the awaited requests, by number (0 is the pages').
class ReplyAskers {
public:
    std::uint64_t add(ReplyAsker asker) {
        const std::uint64_t id = ++last_;
        askers_.emplace(id, std::move(asker));
        return id;
    }
    // The asker of a request that is answered or given up: it is forgotten;
    // nothing when its owner is gone (or it is not known).
    std::optional<ReplyAsker> take(std::uint64_t id) {
        const auto it = askers_.find(id);
        if (it == askers_.end()) return std::nullopt;
        ReplyAsker asker = std::move(it->second);
        askers_.erase(it);
        if (asker.owner.isNull()) return std::nullopt;
        return asker;
    }
    // Forgets the askers whose requests no longer wait (the connection went).
    void clear() { askers_.clear(); }
    std::size_t size() const { return askers_.size(); }

private:
    std::map<std::uint64_t, ReplyAsker> askers_;
    std::uint64_t last_ = 0;
};

}  // namespace izleme
