// The ratio scan: asks the date-range counters of many devices, one after
// the other, with at most a few requests awaiting their reply at once. A
// compensation relay is asked "reaktifener", a meter "sycreaktfener", each
// with its serial and the scan's two dates. A reply is matched to the device
// asked by its serial and its dates; a "Hattayok" by its serial; a request
// without a reply within the time-out is given up and the scan goes on.
// Stopping sends nothing more and forgets what is in flight: a late reply
// counts for nothing here.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "energy/core/PenaltyClass.h"

namespace izleme::fleet {

enum class ScanKind { Relay, Meter };

struct ScanTarget {
    std::string serial;
    ScanKind kind = ScanKind::Relay;
};

// What the scan found for one device.
enum class ScanOutcome { Normal, Critical, Alarm, Penalty, NoRatio, OffLine, NoAnswer };
inline constexpr std::size_t scanOutcomeCount = 7;
ScanOutcome outcomeOfClass(energy::PenaltyClass c);

// One request to send.
struct ScanRequest {
    std::string serial;
    ScanKind kind = ScanKind::Relay;
    std::string firstDate, lastDate;
};

class RatioScan {
public:
    // Requests awaiting their reply at once. The central server answers each
    // device in its own time over its own link, so replies of the devices in
    // flight may come in any order; matching by serial and dates keeps them
    // apart (checked against merkez-sim with a delay of its own per device).
    static constexpr int maxInFlight = 4;
    static constexpr std::int64_t replyTimeoutMs = 30000;

    // targets: each serial once (later repeats are left out); dates as they travel.
    RatioScan(std::vector<ScanTarget> targets, std::string firstDate, std::string lastDate,
              int inFlightLimit = maxInFlight, std::int64_t timeoutMs = replyTimeoutMs);

    // The next request to send now, or nothing when the limit is reached or
    // the queue is empty; it counts as sent at nowMs.
    std::optional<ScanRequest> next(std::int64_t nowMs);
    // The request for serial could not go out (no connection): the scan stops.
    void notSent(std::string_view serial);

    // A date-range reply for serial and these dates: true when it answers a
    // request in flight, whose device then counts with this outcome.
    bool replied(std::string_view serial, std::string_view firstDate, std::string_view lastDate,
                 std::optional<energy::PenaltyClass> worst);
    // "Hattayok" for serial: true when a request for it was in flight.
    bool notOnLine(std::string_view serial);
    // The requests in flight since the time-out or longer: given up, their
    // devices count as not answering. Their serials.
    std::vector<std::string> expire(std::int64_t nowMs);
    // A request in flight that the connection gave up (its time-out or a lost
    // connection): true when it was in flight.
    bool gaveUp(std::string_view serial);
    // When the oldest request in flight times out; nothing when none is.
    std::optional<std::int64_t> nextDeadline() const;

    // Sends nothing more and forgets what is in flight.
    void stop();
    bool stopped() const { return stopped_; }
    bool finished() const { return stopped_ || (queue_.empty() && inFlight_.empty()); }

    int total() const { return total_; }
    int done() const { return done_; }
    int left() const { return static_cast<int>(queue_.size() + inFlight_.size()); }
    int inFlight() const { return static_cast<int>(inFlight_.size()); }
    int count(ScanOutcome o) const { return counts_[static_cast<std::size_t>(o)]; }
    // The serials found with this outcome, in the order they were found.
    const std::vector<std::string>& serials(ScanOutcome o) const { return found_[static_cast<std::size_t>(o)]; }
    // The time the devices left will take at the pace so far; nothing before the first is done.
    std::optional<std::int64_t> estimateLeftMs(std::int64_t nowMs) const;

    const std::string& firstDate() const { return firstDate_; }
    const std::string& lastDate() const { return lastDate_; }

private:
    struct Flight {
        ScanTarget target;
        std::int64_t sentAtMs = 0;
    };
    void finish(std::size_t flight, ScanOutcome outcome);

    std::deque<ScanTarget> queue_;
    std::vector<Flight> inFlight_;  // in sending order
    std::string firstDate_, lastDate_;
    int limit_;
    std::int64_t timeoutMs_;
    int total_ = 0;
    int done_ = 0;
    bool stopped_ = false;
    std::optional<std::int64_t> startedAtMs_;
    std::array<int, scanOutcomeCount> counts_{};
    std::array<std::vector<std::string>, scanOutcomeCount> found_{};
};

}  // namespace izleme::fleet
