// Runs a ratio scan over the session: each request goes out on behalf of the
// scan as its own asker, so that no page, heading, status line or request
// line of the main window changes; its reply, "Hattayok" or time-out comes
// back here. What the scan decides (queue, in-flight limit, matching,
// time-outs, counts) is fleet/core/RatioScan; this binds it to the session
// and a timer. Every reply the scan's requests get is handed on to update
// the rows, also one that comes after the scan stopped or gave it up.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "energy/core/PenaltyClass.h"
#include "fleet/core/RatioScan.h"

namespace izleme {

class Requests;
struct DateRangeReply;

class RatioScanRunner : public QObject {
    Q_OBJECT
public:
    explicit RatioScanRunner(Requests& requests, QObject* parent = nullptr);
    ~RatioScanRunner() override;

    // Where the replies of the scan's requests go, for the rows (called for
    // every one, counted by the scan or not); onRange gives the worst class
    // of the reply's ratios, nothing when it held none.
    std::function<std::optional<energy::PenaltyClass>(const DateRangeReply&)> onRange;
    std::function<void(const QString& serial)> onOffLine;
    std::function<void(const QString& serial)> onNoAnswer;

    // Starts a scan; false (nothing sent) when there is no connection to send on.
    bool start(std::vector<fleet::ScanTarget> targets, const QString& firstDate, const QString& lastDate);
    // Sends nothing more and forgets what is in flight.
    void stop();
    bool running() const { return scan_ && !scan_->finished(); }
    // The scan running or last run; null before the first.
    const fleet::RatioScan* scan() const { return scan_.get(); }
    // The scan ended because a request could not go out.
    bool connectionFailed() const { return connectionFailed_; }
    std::int64_t elapsedMs() const { return clock_.elapsed(); }

    // For tests and measurements: the time-out and the in-flight limit of the next scan.
    void setReplyTimeoutMs(std::int64_t ms) { timeoutMs_ = ms; }
    void setInFlightLimit(int n) { inFlightLimit_ = n; }
    int inFlightLimit() const { return inFlightLimit_; }

signals:
    // A device is done with this outcome (fleet::ScanOutcome as int).
    void deviceDone(int outcome, const QString& serial);
    // The scan ended: every device done, stopped, or the connection failed.
    void finished();

private:
    void pump();
    void schedulePump();
    void checkTimeouts();
    void armTimer();
    void done(fleet::ScanOutcome outcome, const QString& serial);
    void advance();

    Requests& requests_;
    std::unique_ptr<fleet::RatioScan> scan_;
    QElapsedTimer clock_;
    QTimer timer_;
    std::int64_t timeoutMs_ = fleet::RatioScan::replyTimeoutMs;
    int inFlightLimit_ = fleet::RatioScan::maxInFlight;
    std::uint64_t generation_ = 0;  // replies to an earlier scan's requests count for no scan
    bool pumpPending_ = false;
    bool connectionFailed_ = false;
    bool finishedSent_ = true;
};

}  // namespace izleme
