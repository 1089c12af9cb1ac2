/*
 * Binds a fleet::RatioScan to the session's Requests and to a timer. start builds the scan and
 * pumps; pump takes every request the scan lets out now and sends each with its own ReplyAsker,
 * whose callbacks report to the scan and call done. advance then either queues the next pump on
 * the event loop or emits finished once. A single-shot timer armed on the scan's next deadline
 * runs checkTimeouts. The generation number, raised by each start, keeps callbacks of an earlier
 * scan's requests away from the current scan, though onRange and onOffLine still get their
 * replies.
 */
#include "fleet/ui/RatioScanRunner.h"

#include "energy/core/EnergyRange.h"
#include "server/core/EnerjialRoute.h"
#include "server/core/PendingRequests.h"
#include "server/ui/ReplyAsker.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {

RatioScanRunner::RatioScanRunner(Requests& requests, QObject* parent) : QObject(parent), requests_(requests) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RatioScanRunner::checkTimeouts);
    clock_.start();
}

RatioScanRunner::~RatioScanRunner() = default;

bool RatioScanRunner::start(std::vector<fleet::ScanTarget> targets, const QString& firstDate, const QString& lastDate) {
    // A scan still running is stopped first, through stop's advance, before a new one replaces it.
    if (running()) stop();
    connectionFailed_ = false;
    if (!requests_.canSend()) {
        connectionFailed_ = true;
        return false;
    }
    // Raised before the new scan exists, so askers made for earlier requests no longer match and
    // leave it alone.
    ++generation_;
    scan_ = std::make_unique<fleet::RatioScan>(std::move(targets), toCp1254Lossy(firstDate), toCp1254Lossy(lastDate),
                                               inFlightLimit_, timeoutMs_);
    // Lets advance emit finished once for this scan.
    finishedSent_ = false;
    pump();
    // pump may fail on the very first send and set connectionFailed_; start then reports false
    // although the scan was built.
    return !connectionFailed_;
}

void RatioScanRunner::stop() {
    // With no scan, or one already finished, there is nothing to stop and no second finished to
    // emit.
    if (!scan_ || scan_->finished()) return;
    scan_->stop();
    advance();
}

void RatioScanRunner::schedulePump() {
    // Many replies handled in one pass of the event loop lead to a single queued pump.
    if (pumpPending_) return;
    pumpPending_ = true;
    // Sent from the event loop, not from inside the reply being handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            pumpPending_ = false;
            pump();
        },
        Qt::QueuedConnection);
}

void RatioScanRunner::pump() {
    if (!scan_) return;
    // next(now) gives requests only while the scan allows more in flight; the loop sends until it
    // gives none.
    while (std::optional<fleet::ScanRequest> r = scan_->next(clock_.elapsed())) {
        const RequestKind kind =
            r->kind == fleet::ScanKind::Meter ? RequestKind::MeterDateRange : RequestKind::RelayDateRange;
        // Copied by value, because the asker's callbacks run long after this pass of the loop.
        const std::uint64_t generation = generation_;
        const std::string serial = r->serial;
        ReplyAsker asker;
        asker.owner = this;
        asker.onDateRange = [this, generation](const DateRangeReply& reply) {
            // Called before the generation check, so a late reply still updates the rows.
            const std::optional<energy::PenaltyClass> worst = onRange ? onRange(reply) : std::nullopt;
            if (generation != generation_ || !scan_) return;
            // replied is true only when the reply counted for the scan. The outcome comes from the
            // worst class, or NoRatio when the reply held no ratios.
            if (scan_->replied(reply.serial, reply.firstDate, reply.lastDate, worst))
                done(worst ? fleet::outcomeOfClass(*worst) : fleet::ScanOutcome::NoRatio, fromCp1254(reply.serial));
        };
        asker.onNotOnLine = [this, generation](const NotOnLineReply& reply) {
            if (onOffLine) onOffLine(fromCp1254(reply.serial));
            if (generation != generation_ || !scan_) return;
            if (scan_->notOnLine(reply.serial)) done(fleet::ScanOutcome::OffLine, fromCp1254(reply.serial));
        };
        asker.onTimeout = [this, generation](const AwaitedRequest& request) {
            if (generation != generation_ || !scan_) return;
            if (scan_->gaveUp(request.serial)) {
                if (onNoAnswer) onNoAnswer(fromCp1254(request.serial));
                done(fleet::ScanOutcome::NoAnswer, fromCp1254(request.serial));
            }
        };
        const std::vector<std::string> dates{r->firstDate, r->lastDate};
        // On a failed send, the scan takes the request back and the loop ends without arming the
        // timer. advance then decides what follows.
        if (!requests_.data(kind, AskedDevice{fromCp1254(serial), dates}, std::move(asker))) {
            connectionFailed_ = true;
            scan_->notSent(serial);
            advance();
            return;
        }
    }
    armTimer();
    if (scan_->finished()) advance();
}

void RatioScanRunner::armTimer() {
    const std::optional<std::int64_t> deadline = scan_ ? scan_->nextDeadline() : std::nullopt;
    if (!deadline) {
        timer_.stop();
        return;
    }
    // Clamped at zero, so a deadline already past fires on the next pass of the event loop.
    timer_.start(static_cast<int>(std::max<std::int64_t>(0, *deadline - clock_.elapsed())));
}

void RatioScanRunner::checkTimeouts() {
    if (!scan_) return;
    // Each serial the scan expires counts as NoAnswer here directly rather than through done, so
    // advance runs once for the whole batch.
    for (const std::string& serial : scan_->expire(clock_.elapsed())) {
        const QString text = fromCp1254(serial);
        if (onNoAnswer) onNoAnswer(text);
        emit deviceDone(static_cast<int>(fleet::ScanOutcome::NoAnswer), text);
    }
    armTimer();
    advance();
}

void RatioScanRunner::done(fleet::ScanOutcome outcome, const QString& serial) {
    emit deviceDone(static_cast<int>(outcome), serial);
    advance();
}

// More requests, or the end of the scan (told once).
void RatioScanRunner::advance() {
    if (!scan_) return;
    if (scan_->finished()) {
        timer_.stop();
        if (!finishedSent_) {
            finishedSent_ = true;
            emit finished();
        }
        return;
    }
    schedulePump();
}

}  // namespace izleme
