/*
 * Runs the periodic read as a small state machine. poll decides from the state, the due time and
 * the awaited flag what the caller does now. The caller reports the outcome through sent, notSent,
 * answered, givenUp or notOnLine, which move the due time or the state. The awaited flag is kept
 * apart from the state, so stop and start leave an awaited read in place.
 */
#include "registers/core/PeriodicRead.h"

#include <algorithm>

namespace izleme {

void PeriodicRead::start(std::int64_t intervalMs, std::int64_t nowMs) {
    state_ = State::Running;
    // At least 1 ms, so every pass of the catch-up loops in poll moves dueMs_ forward.
    intervalMs_ = std::max<std::int64_t>(1, intervalMs);
    dueMs_ = nowMs;
    pausedUntil_ = 0;
    skipped_ = 0;
}

void PeriodicRead::stop() {
    state_ = State::Off;
    pausedUntil_ = 0;
}

PeriodicRead::Action PeriodicRead::poll(std::int64_t nowMs, bool othersAwaited) {
    if (state_ == State::Off) return Action::None;
    if (state_ == State::Paused) {
        if (nowMs < pausedUntil_) return Action::None;
        state_ = State::Running;
        // Leaving a pause makes a read due at once, on this same poll.
        dueMs_ = nowMs;
    }
    if (nowMs < dueMs_) return Action::None;
    if (awaited_) {
        // Every tick that has passed since the read went out counts once.
        while (dueMs_ <= nowMs) {
            ++skipped_;
            dueMs_ += intervalMs_;
        }
        return Action::Skipped;
    }
    if (othersAwaited) {
        // The operator's request goes first; ticks that pass meanwhile are missed.
        while (dueMs_ + intervalMs_ <= nowMs) {
            ++skipped_;
            dueMs_ += intervalMs_;
        }
        return Action::Deferred;
    }
    return Action::Send;
}

void PeriodicRead::sent(std::int64_t nowMs) {
    awaited_ = true;
    dueMs_ = nowMs + intervalMs_;
}

void PeriodicRead::notSent(std::int64_t nowMs) { dueMs_ = nowMs + intervalMs_; }

void PeriodicRead::answered() { awaited_ = false; }

void PeriodicRead::givenUp() { awaited_ = false; }

void PeriodicRead::notOnLine(std::int64_t nowMs) {
    awaited_ = false;
    if (state_ == State::Off) return;
    state_ = State::Paused;
    pausedUntil_ = nowMs + notOnLinePauseMs;
}

void PeriodicRead::deviceChanged(std::int64_t nowMs) {
    if (state_ == State::Off) return;
    state_ = State::Running;
    pausedUntil_ = 0;
    dueMs_ = nowMs + intervalMs_;
}

std::optional<std::int64_t> PeriodicRead::nextCheckMs() const {
    switch (state_) {
        case State::Off:
            return std::nullopt;
        case State::Paused:
            return pausedUntil_;
        case State::Running:
            return dueMs_;
    }
    return std::nullopt;
}

}  // namespace izleme
