/*
 * Holds the awaited requests in a deque in sending order: sent and sentForAsker append at the back
 * with trimmed serials, and the front is dropped past capacity. Superseding only sets a flag, so a
 * superseded entry keeps its place until its reply, a "Hattayok" or its timeout removes it.
 * answerOldest, answerNamed and notOnLine each take the first matching entry, while expire and
 * nextDeadline rely on the front being the earliest sent.
 */
#include "server/core/PendingRequests.h"

#include <algorithm>
#include <array>

#include "server/core/DeviceEntry.h"

namespace izleme {
namespace {

// Serials are compared without surrounding blanks: the server echoes what it
// was sent, but a caption's serial may carry a leading blank.
std::string_view trimmed(std::string_view s) { return device::trimBlanks(s); }

// Day, month and year of a date written as three runs of digits with single
// separators between them ("04.03.2024", "4/3/2024"); nothing otherwise.
std::optional<std::array<int, 3>> dayMonthYear(std::string_view text) {
    // Reads up to three runs of at most four digits; any single character between runs counts as a
    // separator, and neither the order nor the range of the parts is checked. "04.03.2024" and
    // "4/3/2024" give {4, 3, 2024}; "4.3" (two runs), "4.3.2024." (trailing separator),
    // "4..3.2024" (empty run) and "" give nothing.
    std::array<int, 3> parts{};
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (n == parts.size()) return std::nullopt;
        int value = 0;
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++digits > 4) return std::nullopt;
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        if (digits == 0) return std::nullopt;
        parts[n++] = value;
        if (i < text.size()) {
            ++i;  // one separator
            if (i == text.size()) return std::nullopt;
        }
    }
    if (n != parts.size()) return std::nullopt;
    return parts;
}

}  // namespace

// Both sides are trimmed first: requested "4.3.2024" and replied " 04.03.2024" both read as {4, 3,
// 2024} and match, while "2024-03" has only two runs and so matches only the same text.
bool sameRequestedDate(std::string_view requested, std::string_view replied) {
    const std::string_view a = trimmed(requested);
    const std::string_view b = trimmed(replied);
    if (a.empty()) return true;
    const auto da = dayMonthYear(a);
    const auto db = dayMonthYear(b);
    if (da && db) return *da == *db;
    return a == b;
}

void PendingRequests::supersedeOthers(std::string_view kind, std::string_view serial) {
    const std::string_view s = trimmed(serial);
    for (AwaitedRequest& r : queue_) {
        // Only the pages' entries are marked, whatever their kind and whether or not they await a
        // named reply; an entry of the same kind and trimmed serial stays live, and no flag is
        // ever cleared here.
        if (r.asker == 0 && (r.kind != kind || r.serial != s)) r.superseded = true;
    }
}

void PendingRequests::sentForAsker(AwaitedRequest request) {
    request.serial = std::string(trimmed(request.serial));
    // The caller's asker, namedReply, dates and sentAtMs are kept; only the flag is reset.
    request.superseded = false;
    queue_.push_back(std::move(request));
    while (queue_.size() > capacity) queue_.pop_front();
}

void PendingRequests::sent(std::string_view kind, std::string_view serial, int cursor, std::int64_t nowMs) {
    // Superseding runs before the push, so the new entry is not marked; an earlier request of the
    // same kind and serial also stays live, so two can await one after the other.
    supersedeOthers(kind, serial);
    const std::string_view s = trimmed(serial);
    AwaitedRequest r;
    r.kind = std::string(kind);
    r.serial = std::string(s);
    r.cursor = cursor;
    r.sentAtMs = nowMs;
    queue_.push_back(std::move(r));
    while (queue_.size() > capacity) queue_.pop_front();
}

void PendingRequests::deviceChanged(std::string_view serial) {
    const std::string_view s = trimmed(serial);
    for (AwaitedRequest& r : queue_) {
        if (r.asker == 0 && r.serial != s) r.superseded = true;
    }
}

const AwaitedRequest* PendingRequests::oldestForEnerjial() const {
    // Superseded entries and askers' entries are included, so a reply meant for a superseded
    // request is matched to it rather than to a newer one.
    const auto it = std::find_if(queue_.begin(), queue_.end(), [](const AwaitedRequest& r) { return !r.namedReply; });
    return it == queue_.end() ? nullptr : &*it;
}

bool PendingRequests::awaitsPagesReply() const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [](const AwaitedRequest& r) { return r.asker == 0 && !r.superseded; });
}

std::optional<AwaitedRequest> PendingRequests::answerOldest() {
    const auto it = std::find_if(queue_.begin(), queue_.end(), [](const AwaitedRequest& r) { return !r.namedReply; });
    if (it == queue_.end()) return std::nullopt;
    AwaitedRequest r = std::move(*it);
    queue_.erase(it);
    return r;
}

std::optional<AwaitedRequest> PendingRequests::answerNamed(std::string_view kind, std::string_view serial,
                                                           std::string_view firstDate, std::string_view lastDate) {
    const std::string_view s = trimmed(serial);
    const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const AwaitedRequest& r) {
        return r.namedReply && r.kind == kind && r.serial == s && sameRequestedDate(r.firstDate, firstDate) &&
               sameRequestedDate(r.lastDate, lastDate);
    });
    if (it == queue_.end()) return std::nullopt;
    AwaitedRequest r = std::move(*it);
    queue_.erase(it);
    return r;
}

std::optional<AwaitedRequest> PendingRequests::notOnLine(std::string_view serial) {
    const std::string_view s = trimmed(serial);
    // Matches by serial alone, whatever the kind, asker or flag.
    const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const AwaitedRequest& r) { return r.serial == s; });
    if (it == queue_.end()) return std::nullopt;
    AwaitedRequest r = std::move(*it);
    queue_.erase(it);
    return r;
}

std::vector<AwaitedRequest> PendingRequests::expire(std::int64_t nowMs) {
    std::vector<AwaitedRequest> current;
    // Requests are kept in sending order, so the expired ones are at the front.
    while (!queue_.empty() && nowMs - queue_.front().sentAtMs >= timeoutMs) {
        if (!queue_.front().superseded) current.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    return current;
}

std::optional<std::int64_t> PendingRequests::nextDeadline() const {
    if (queue_.empty()) return std::nullopt;
    // For example, a front entry sent at 5000 gives 35000.
    return queue_.front().sentAtMs + timeoutMs;
}

}  // namespace izleme
