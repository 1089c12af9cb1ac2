#include <gtest/gtest.h>

#include <vector>

#include "registers/core/PeriodicRead.h"

namespace izleme {
namespace {

using Action = PeriodicRead::Action;

// A fake clock and a fake server: the read is polled every `step` ms, a sent
// read is answered `roundTrip` ms later; it records when reads went out.
struct Timeline {
    PeriodicRead read;
    std::int64_t now = 0;
    std::vector<std::int64_t> sentAt;
    std::int64_t replyAt = -1;

    void runUntil(std::int64_t end, std::int64_t step, std::int64_t roundTrip, bool othersAwaited = false) {
        for (; now <= end; now += step) {
            if (replyAt >= 0 && now >= replyAt) {
                read.answered();
                replyAt = -1;
            }
            if (read.poll(now, othersAwaited) == Action::Send) {
                read.sent(now);
                sentAt.push_back(now);
                replyAt = now + roundTrip;
            }
        }
    }
};

TEST(PeriodicRead, IsOffUntilStartedAndSendsTheFirstReadAtOnce) {
    PeriodicRead read;
    EXPECT_EQ(read.poll(0, false), Action::None);
    EXPECT_FALSE(read.nextCheckMs());
    read.start(5000, 1000);
    EXPECT_EQ(read.poll(1000, false), Action::Send);
}

TEST(PeriodicRead, ReadsAreTimedFromTheSendNotFromTheReply) {
    // A round trip of 1.3 s must not stretch a 5 s interval to 6.3 s.
    Timeline run;
    run.read.start(5000, 0);
    run.runUntil(30000, 100, 1300);
    EXPECT_EQ(run.sentAt, (std::vector<std::int64_t>{0, 5000, 10000, 15000, 20000, 25000, 30000}));
    EXPECT_EQ(run.read.skipped(), 0);
}

TEST(PeriodicRead, ATickWhileTheReadAwaitsItsReplyIsSkippedAndCounted) {
    struct Case {
        std::int64_t roundTrip;
        std::vector<std::int64_t> sent;
        int skipped;
    };
    const Case cases[] = {
        // The reply comes after one tick: that tick is skipped, the next one sends.
        {6000, {0, 10000, 20000, 30000}, 3},
        // After two ticks: two skipped each time.
        {12000, {0, 15000, 30000}, 4},
        // Just before the tick: nothing skipped.
        {4900, {0, 5000, 10000, 15000, 20000, 25000, 30000}, 0},
    };
    for (const Case& c : cases) {
        Timeline run;
        run.read.start(5000, 0);
        run.runUntil(30000, 100, c.roundTrip);
        EXPECT_EQ(run.sentAt, c.sent) << "round trip " << c.roundTrip;
        EXPECT_EQ(run.read.skipped(), c.skipped) << "round trip " << c.roundTrip;
    }
}

TEST(PeriodicRead, NeverSendsWhileItsReadAwaitsAReply) {
    PeriodicRead read;
    read.start(1000, 0);
    ASSERT_EQ(read.poll(0, false), Action::Send);
    read.sent(0);
    // No reply at all: every poll for a minute finds the read awaited.
    for (std::int64_t t = 1; t <= 60001; t += 250) EXPECT_NE(read.poll(t, false), Action::Send) << t;
    EXPECT_EQ(read.skipped(), 60);
    // The time-out gives it up: the next tick sends.
    read.givenUp();
    EXPECT_EQ(read.poll(60100, false), Action::None);
    EXPECT_EQ(read.poll(61000, false), Action::Send);
}

TEST(PeriodicRead, AnOperatorsRequestGoesFirstAndTheReadFollowsItsReply) {
    PeriodicRead read;
    read.start(5000, 0);
    ASSERT_EQ(read.poll(0, false), Action::Send);
    read.sent(0);
    read.answered();
    EXPECT_EQ(read.poll(5000, true), Action::Deferred);
    EXPECT_EQ(read.poll(5400, true), Action::Deferred);
    EXPECT_EQ(read.skipped(), 0);
    // The operator's reply came: the read goes out then, and the next is timed from it.
    EXPECT_EQ(read.poll(5600, false), Action::Send);
    read.sent(5600);
    read.answered();
    EXPECT_EQ(read.poll(10000, false), Action::None);
    EXPECT_EQ(read.poll(10600, false), Action::Send);
}

TEST(PeriodicRead, TicksMissedWhileTheOperatorsRequestWaitsAreCounted) {
    PeriodicRead read;
    read.start(5000, 0);
    EXPECT_EQ(read.poll(12000, true), Action::Deferred);
    EXPECT_EQ(read.skipped(), 2);  // the ticks at 0 and 5000 are gone; the one at 10000 still waits
    EXPECT_EQ(read.poll(12500, false), Action::Send);
}

TEST(PeriodicRead, NotOnLinePausesForFourMinutesThenReadsAtOnce) {
    PeriodicRead read;
    read.start(10000, 0);
    ASSERT_EQ(read.poll(0, false), Action::Send);
    read.sent(0);
    read.notOnLine(700);
    EXPECT_FALSE(read.awaited());
    EXPECT_EQ(read.state(), PeriodicRead::State::Paused);
    EXPECT_EQ(read.nextCheckMs(), 700 + PeriodicRead::notOnLinePauseMs);
    for (std::int64_t t = 1000; t < 700 + PeriodicRead::notOnLinePauseMs; t += 1000)
        ASSERT_EQ(read.poll(t, false), Action::None) << t;
    EXPECT_EQ(read.skipped(), 0);  // a pause skips nothing
    EXPECT_EQ(read.poll(700 + PeriodicRead::notOnLinePauseMs, false), Action::Send);
    EXPECT_EQ(read.state(), PeriodicRead::State::Running);
}

TEST(PeriodicRead, AnotherDeviceEndsThePauseAndReadsOneIntervalAfterTheSelection) {
    PeriodicRead read;
    read.start(5000, 0);
    read.notOnLine(100);
    read.deviceChanged(2000);
    EXPECT_EQ(read.state(), PeriodicRead::State::Running);
    EXPECT_EQ(read.poll(6999, false), Action::None);
    EXPECT_EQ(read.poll(7000, false), Action::Send);
}

TEST(PeriodicRead, StoppedReadsDoNothingAndARestartStillWaitsForTheAwaitedReply) {
    PeriodicRead read;
    read.start(5000, 0);
    ASSERT_EQ(read.poll(0, false), Action::Send);
    read.sent(0);
    read.stop();
    EXPECT_EQ(read.poll(5000, false), Action::None);
    read.notOnLine(5100);  // "Hattayok" after the stop: stays off
    EXPECT_EQ(read.state(), PeriodicRead::State::Off);

    read.start(5000, 6000);
    ASSERT_EQ(read.poll(6000, false), Action::Send);
    read.sent(6000);
    read.stop();
    read.start(1000, 6500);
    EXPECT_EQ(read.poll(6500, false), Action::Skipped);  // the read of 6000 still awaits its reply
    read.answered();
    EXPECT_EQ(read.poll(7500, false), Action::Send);
}

TEST(PeriodicRead, AReadThatCouldNotGoOutIsTriedAgainAtTheNextTick) {
    PeriodicRead read;
    read.start(5000, 0);
    ASSERT_EQ(read.poll(0, false), Action::Send);
    read.notSent(0);
    EXPECT_FALSE(read.awaited());
    EXPECT_EQ(read.poll(4999, false), Action::None);
    EXPECT_EQ(read.poll(5000, false), Action::Send);
}

}  // namespace
}  // namespace izleme
