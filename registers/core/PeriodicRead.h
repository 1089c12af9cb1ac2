// The rules of the periodic read of the active device's instantaneous values:
// one read per interval, timed from the moment the previous one was sent (not
// from its reply), never more than one awaiting its reply (a tick that finds
// one still awaited is skipped and counted), a wait while an operator's own
// request awaits its reply, and a pause of four minutes after "Hattayok".
// Times are milliseconds on any steady clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace izleme {

// The operator's choices of interval, as the list shows them (UTF-8); 0 is off.
struct PeriodicChoice {
    std::string_view text;
    int seconds;
};
inline constexpr std::array<PeriodicChoice, 5> kPeriodicChoices{{
    {"Kapalı", 0},
    {"5 sn", 5},
    {"10 sn", 10},
    {"30 sn", 30},
    {"60 sn", 60},
}};

class PeriodicRead {
public:
    // "Hattayok": the server advises trying again in four minutes.
    static constexpr std::int64_t notOnLinePauseMs = 4 * 60 * 1000;

    enum class State { Off, Running, Paused };
    enum class Action {
        None,      // nothing is due
        Send,      // send the read now, then call sent() (or notSent())
        Skipped,   // a tick passed while the previous read still awaits its reply (counted)
        Deferred,  // due, but an operator's request awaits its reply: ask again shortly
    };

    // Turns the reads on: the first is due at once, the skip count starts over.
    void start(std::int64_t intervalMs, std::int64_t nowMs);
    // Turns them off; a read that awaits its reply still counts as awaited
    // until its reply, "Hattayok" or time-out comes, so that a new start
    // never puts a second one on the line.
    void stop();

    // What to do at nowMs; othersAwaited: a request of the operator's awaits its reply.
    Action poll(std::int64_t nowMs, bool othersAwaited);

    // The read went out at nowMs: it awaits its reply, the next is due one interval later.
    void sent(std::int64_t nowMs);
    // The read could not go out: the next tries one interval later.
    void notSent(std::int64_t nowMs);
    // The reply to the read came.
    void answered();
    // The read will not be answered (time-out, or the connection went).
    void givenUp();
    // "Hattayok" for the device: reads pause until nowMs + notOnLinePauseMs.
    void notOnLine(std::int64_t nowMs);
    // Another device became active: a pause for the previous one ends, and
    // the next read is due one interval from now (the selection reads it at once).
    void deviceChanged(std::int64_t nowMs);

    State state() const { return state_; }
    bool isOn() const { return state_ != State::Off; }
    bool awaited() const { return awaited_; }
    int skipped() const { return skipped_; }
    std::int64_t intervalMs() const { return intervalMs_; }
    // When poll() next has something to do: the due time, the end of a pause; nothing when off.
    std::optional<std::int64_t> nextCheckMs() const;
    std::int64_t pausedUntilMs() const { return pausedUntil_; }

private:
    State state_ = State::Off;
    std::int64_t intervalMs_ = 0;
    std::int64_t dueMs_ = 0;
    std::int64_t pausedUntil_ = 0;
    bool awaited_ = false;
    int skipped_ = 0;
};

}  // namespace izleme
