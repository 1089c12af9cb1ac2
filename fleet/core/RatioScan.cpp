/*
 * Runs a scan over a queue of distinct serials: next() moves targets from queue_ to inFlight_ up
 * to the limit, and replied, notOnLine, gaveUp and expire each settle one flight through finish(),
 * which counts its outcome and records its serial. Once stop() or notSent() sets stopped_, the
 * flights are dropped, those calls return false or nothing, and next() hands out nothing more, so
 * the devices still queued are never asked.
 */
#include "fleet/core/RatioScan.h"

#include <algorithm>
#include <unordered_set>

#include "server/core/DeviceEntry.h"
#include "server/core/PendingRequests.h"

namespace izleme::fleet {

ScanOutcome outcomeOfClass(energy::PenaltyClass c) {
    switch (c) {
        case energy::PenaltyClass::Normal:
            return ScanOutcome::Normal;
        case energy::PenaltyClass::Critical:
            return ScanOutcome::Critical;
        case energy::PenaltyClass::Alarm:
            return ScanOutcome::Alarm;
        case energy::PenaltyClass::Penalty:
            return ScanOutcome::Penalty;
    }
    return ScanOutcome::NoRatio;
}

// Limit and time-out are raised to at least 1, so a zero limit cannot stall the scan; serials are
// trimmed, blank ones and repeats are left out, and total_ counts what remains.
RatioScan::RatioScan(std::vector<ScanTarget> targets, std::string firstDate, std::string lastDate, int inFlightLimit,
                     std::int64_t timeoutMs)
    : firstDate_(std::move(firstDate)),
      lastDate_(std::move(lastDate)),
      limit_(std::max(1, inFlightLimit)),
      timeoutMs_(std::max<std::int64_t>(1, timeoutMs)) {
    std::unordered_set<std::string> seen;
    for (ScanTarget& t : targets) {
        t.serial = std::string(device::trimBlanks(t.serial));
        if (t.serial.empty() || !seen.insert(t.serial).second) continue;
        queue_.push_back(std::move(t));
    }
    total_ = static_cast<int>(queue_.size());
}

std::optional<ScanRequest> RatioScan::next(std::int64_t nowMs) {
    if (stopped_ || queue_.empty() || static_cast<int>(inFlight_.size()) >= limit_) return std::nullopt;
    // The pace estimate starts from the first request handed out, not from construction.
    if (!startedAtMs_) startedAtMs_ = nowMs;
    ScanTarget t = std::move(queue_.front());
    queue_.pop_front();
    ScanRequest r{t.serial, t.kind, firstDate_, lastDate_};
    inFlight_.push_back({std::move(t), nowMs});
    return r;
}

// Stopping drops every other flight as well, so their later replies count for nothing.
void RatioScan::notSent(std::string_view serial) {
    const auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                                 [&](const Flight& f) { return f.target.serial == device::trimBlanks(serial); });
    if (it != inFlight_.end()) {
        // Not asked after all: it goes back to the front of the queue, as not done.
        queue_.push_front(it->target);
        inFlight_.erase(it);
    }
    stop();
}

// done_ grows once for each device settled, whatever its outcome.
void RatioScan::finish(std::size_t flight, ScanOutcome outcome) {
    const auto o = static_cast<std::size_t>(outcome);
    ++counts_[o];
    found_[o].push_back(inFlight_[flight].target.serial);
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(flight));
    ++done_;
}

bool RatioScan::replied(std::string_view serial, std::string_view firstDate, std::string_view lastDate,
                        std::optional<energy::PenaltyClass> worst) {
    if (stopped_) return false;
    const std::string_view s = device::trimBlanks(serial);
    for (std::size_t i = 0; i < inFlight_.size(); ++i) {
        // A reply must carry the scan's own dates as well as the serial, so a reply to another
        // range request for the same device is not taken as the scan's.
        if (inFlight_[i].target.serial != s || !sameRequestedDate(firstDate_, firstDate) ||
            !sameRequestedDate(lastDate_, lastDate))
            continue;
        finish(i, worst ? outcomeOfClass(*worst) : ScanOutcome::NoRatio);
        return true;
    }
    return false;
}

bool RatioScan::notOnLine(std::string_view serial) {
    if (stopped_) return false;
    const std::string_view s = device::trimBlanks(serial);
    for (std::size_t i = 0; i < inFlight_.size(); ++i) {
        if (inFlight_[i].target.serial != s) continue;
        finish(i, ScanOutcome::OffLine);
        return true;
    }
    return false;
}

bool RatioScan::gaveUp(std::string_view serial) {
    if (stopped_) return false;
    const std::string_view s = device::trimBlanks(serial);
    for (std::size_t i = 0; i < inFlight_.size(); ++i) {
        if (inFlight_[i].target.serial != s) continue;
        finish(i, ScanOutcome::NoAnswer);
        return true;
    }
    return false;
}

std::vector<std::string> RatioScan::expire(std::int64_t nowMs) {
    std::vector<std::string> expired;
    if (stopped_) return expired;
    // i is not advanced after finish() because erasing moves the next flight into slot i. A flight
    // sent at 1000 with a 30000 ms time-out expires once nowMs reaches 31000.
    for (std::size_t i = 0; i < inFlight_.size();) {
        if (nowMs - inFlight_[i].sentAtMs < timeoutMs_) {
            ++i;
            continue;
        }
        expired.push_back(inFlight_[i].target.serial);
        finish(i, ScanOutcome::NoAnswer);
    }
    return expired;
}

std::optional<std::int64_t> RatioScan::nextDeadline() const {
    if (stopped_ || inFlight_.empty()) return std::nullopt;
    std::int64_t first = inFlight_.front().sentAtMs;
    for (const Flight& f : inFlight_) first = std::min(first, f.sentAtMs);
    return first + timeoutMs_;
}

void RatioScan::stop() {
    stopped_ = true;
    inFlight_.clear();
}

std::optional<std::int64_t> RatioScan::estimateLeftMs(std::int64_t nowMs) const {
    if (!startedAtMs_ || done_ == 0) return std::nullopt;
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - *startedAtMs_);
    // Scales the time so far by devices left over devices done: 60000 ms for 10 done with 5 left
    // gives 30000 ms.
    return elapsed * left() / done_;
}

}  // namespace izleme::fleet
