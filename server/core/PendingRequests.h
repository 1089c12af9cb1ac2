// The data requests that await their "enerjial" reply, in the order they were
// sent. Replies carry no request identifier, and the central server answers a
// connection in order, so a reply answers the oldest awaited request. A
// request that a later data request for another device or another kind has
// superseded still waits for its reply, so that the reply is recognised and
// dropped instead of being taken for the newer request's.
//
// A request is the pages' (asker 0), for the active device, or an asker's,
// for any device: the pages' requests supersede only the pages' own, and an
// asker's supersede nothing. A date-range request awaits a reply that names
// its serial and its dates, and is answered by that reply wherever it comes;
// the other requests are answered by "enerjial" in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace izleme {

struct AwaitedRequest {
    std::string kind;    // pending request kind, e.g. "anideger"
    std::string serial;  // device serial text the request carried (code page 1254)
    int cursor = -1;     // register cursor of its reply; -1: where it stands
    std::int64_t sentAtMs = 0;
    bool superseded = false;  // its reply is to be dropped
    std::uint64_t asker = 0;  // who asked: 0 the pages, else an asker's number
    bool namedReply = false;  // its reply names serial and dates (a date-range reply), not "enerjial"
    std::string firstDate, lastDate;  // the dates a date-range request carried
};

// A date the server writes in a date-range reply is the one its request
// carried: a blank requested date is filled in by the server and matches any;
// dates are compared as day, month and year when both read as such
// ("4.3.2024" is "04.03.2024"), else as texts without surrounding blanks.
bool sameRequestedDate(std::string_view requested, std::string_view replied);

class PendingRequests {
public:
    static constexpr std::int64_t timeoutMs = 30000;  // an awaited reply not here by then is given up
    static constexpr std::size_t capacity = 1024;     // the oldest are forgotten beyond this

    // A data request went out: every earlier one for another device or another
    // kind is superseded; it waits from nowMs on.
    void sent(std::string_view kind, std::string_view serial, int cursor, std::int64_t nowMs);

    // An asker's request went out: it supersedes nothing, and nothing of the
    // pages' supersedes it. Its serial is held without surrounding blanks.
    void sentForAsker(AwaitedRequest request);

    // A request whose reply is not awaited here (a meter reading) went out:
    // every awaited one for another device or another kind is superseded.
    void supersedeOthers(std::string_view kind, std::string_view serial);

    // Another device became the active one without a data request (a meter
    // selection): every request for another serial is superseded.
    void deviceChanged(std::string_view serial);

    // An "enerjial" reply came: the oldest awaited request that "enerjial"
    // answers, now answered; nothing when no such request awaits a reply.
    std::optional<AwaitedRequest> answerOldest();

    // A date-range reply of kind for serial and these dates came: the oldest
    // awaited date-range request it answers, now answered; nothing when none awaits it.
    std::optional<AwaitedRequest> answerNamed(std::string_view kind, std::string_view serial,
                                              std::string_view firstDate, std::string_view lastDate);

    // "Hattayok" for serial: the oldest awaited request for that serial will
    // never be answered and is forgotten; it is returned when there was one.
    std::optional<AwaitedRequest> notOnLine(std::string_view serial);

    // Forgets the requests awaited since timeoutMs or longer before nowMs and
    // returns those that were not superseded (the operator still waits for them).
    std::vector<AwaitedRequest> expire(std::int64_t nowMs);

    // When the oldest awaited request times out, or nothing when none waits.
    std::optional<std::int64_t> nextDeadline() const;

    const AwaitedRequest* oldest() const { return queue_.empty() ? nullptr : &queue_.front(); }
    // A request of the pages (the operator's) awaits its reply and has not been superseded.
    bool awaitsPagesReply() const;
    // The request the next "enerjial" reply answers, or nothing.
    const AwaitedRequest* oldestForEnerjial() const;
    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }
    void clear() { queue_.clear(); }

private:
    std::deque<AwaitedRequest> queue_;
};

}  // namespace izleme
