// The ratio scan's scheduling: queue, in-flight limit, matching of replies by
// serial and dates, "Hattayok", time-outs, stopping, and the summary counts.
#include <gtest/gtest.h>

#include "fleet/core/RatioScan.h"

using izleme::energy::PenaltyClass;
using namespace izleme::fleet;

namespace {

std::vector<ScanTarget> targets(std::initializer_list<const char*> serials) {
    std::vector<ScanTarget> t;
    // Every target is a Relay; the tests here vary only the serial.
    for (const char* s : serials) t.push_back({s, ScanKind::Relay});
    return t;
}

// Every request the scan lets out now, by serial.
std::vector<std::string> drain(RatioScan& scan, std::int64_t now) {
    std::vector<std::string> out;
    while (auto r = scan.next(now)) out.push_back(r->serial);
    return out;
}

}  // namespace

TEST(RatioScan, NeverMoreInFlightThanTheLimitAndEachDeviceOnce) {
    // The arguments are the targets, the first and last date, at most 2 requests in flight, and a
    // 1000 ms time-out for each request.
    RatioScan scan(targets({"1", "2", "2", " 3 ", "4", ""}), "01.03.2024", "04.03.2024", 2, 1000);
    EXPECT_EQ(scan.total(), 4);  // "2" once, " 3 " as "3", the empty serial left out
    // Only two requests may be out, so the drain stops after "1" and "2".
    EXPECT_EQ(drain(scan, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(scan.inFlight(), 2);
    EXPECT_TRUE(drain(scan, 1).empty());
    // The second answers first: its place goes to the next in the queue.
    EXPECT_TRUE(scan.replied("2", "01.03.2024", "04.03.2024", PenaltyClass::Normal));
    // The queued " 3 " goes out with its serial trimmed.
    EXPECT_EQ(drain(scan, 2), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(scan.replied("1", "01.03.2024", "04.03.2024", PenaltyClass::Penalty));
    EXPECT_TRUE(scan.replied("3", "1.3.2024", "4.3.2024", std::nullopt));  // same days, other writing
    EXPECT_EQ(drain(scan, 3), (std::vector<std::string>{"4"}));
    EXPECT_FALSE(scan.finished());
    // A "not on line" answer ends the last in-flight request and counts it as OffLine.
    EXPECT_TRUE(scan.notOnLine("4"));
    EXPECT_TRUE(scan.finished());
    EXPECT_EQ(scan.done(), 4);
    EXPECT_EQ(scan.left(), 0);
    // Each of the four outcomes was reached by exactly one device: 2 Normal, 1 Penalty, 3 with no
    // ratio and 4 off line.
    EXPECT_EQ(scan.count(ScanOutcome::Normal), 1);
    EXPECT_EQ(scan.count(ScanOutcome::Penalty), 1);
    EXPECT_EQ(scan.count(ScanOutcome::NoRatio), 1);
    EXPECT_EQ(scan.count(ScanOutcome::OffLine), 1);
    EXPECT_EQ(scan.serials(ScanOutcome::Penalty), std::vector<std::string>{"1"});
}

TEST(RatioScan, ARepliesCountsOnlyForTheRequestItAnswers) {
    struct Case {
        const char* name;
        const char* serial;
        const char* first;
        const char* last;
        bool matches;
    };
    const Case cases[] = {
        {"its own serial and dates", "12001", "01.03.2024", "04.03.2024", true},
        {"its serial with a blank", " 12001", "01.03.2024", "04.03.2024", true},
        {"another device", "12002", "01.03.2024", "04.03.2024", false},
        {"another first date (the operator's own request)", "12001", "26.02.2024", "04.03.2024", false},
        {"another last date", "12001", "01.03.2024", "03.03.2024", false},
        {"nothing in the date fields", "12001", "", "", false},
    };
    // Each case uses a fresh scan with its single request in flight. A reply that does not match
    // leaves that request in flight and the done count at zero.
    for (const Case& c : cases) {
        RatioScan scan(targets({"12001"}), "01.03.2024", "04.03.2024", 1, 1000);
        ASSERT_TRUE(scan.next(0));
        EXPECT_EQ(scan.replied(c.serial, c.first, c.last, PenaltyClass::Alarm), c.matches) << c.name;
        EXPECT_EQ(scan.done(), c.matches ? 1 : 0) << c.name;
        EXPECT_EQ(scan.inFlight(), c.matches ? 0 : 1) << c.name;
    }
}

TEST(RatioScan, NoReplyInTimeIsNoAnswerAndTheScanGoesOn) {
    RatioScan scan(targets({"1", "2", "3"}), "a", "b", 2, 1000);
    EXPECT_EQ(drain(scan, 0), (std::vector<std::string>{"1", "2"}));
    // Both requests went out at 0, so the earliest deadline is 0 + 1000.
    EXPECT_EQ(scan.nextDeadline(), 1000);
    EXPECT_TRUE(scan.expire(999).empty());
    EXPECT_TRUE(scan.replied("2", "a", "b", PenaltyClass::Normal));
    EXPECT_EQ(drain(scan, 500), (std::vector<std::string>{"3"}));
    EXPECT_EQ(scan.expire(1000), std::vector<std::string>{"1"});
    // "3" was sent at 500, so once "1" has expired the next deadline is 500 + 1000 = 1500.
    EXPECT_EQ(scan.nextDeadline(), 1500);
    // The late reply of the one given up counts for nothing.
    EXPECT_FALSE(scan.replied("1", "a", "b", PenaltyClass::Penalty));
    EXPECT_EQ(scan.expire(1500), std::vector<std::string>{"3"});
    EXPECT_TRUE(scan.finished());
    EXPECT_EQ(scan.count(ScanOutcome::NoAnswer), 2);
    EXPECT_EQ(scan.count(ScanOutcome::Penalty), 0);
    EXPECT_EQ(scan.serials(ScanOutcome::NoAnswer), (std::vector<std::string>{"1", "3"}));
    // A time-out the connection reports counts the same, once.
    RatioScan other(targets({"7"}), "a", "b", 1, 1000);
    // A time-out counts only once. The second gaveUp returns false, and a later expire finds
    // nothing to expire.
    ASSERT_TRUE(other.next(0));
    EXPECT_TRUE(other.gaveUp("7"));
    EXPECT_FALSE(other.gaveUp("7"));
    EXPECT_TRUE(other.expire(5000).empty());
    EXPECT_EQ(other.count(ScanOutcome::NoAnswer), 1);
}

TEST(RatioScan, StopSendsNothingMoreAndForgetsWhatIsInFlight) {
    RatioScan scan(targets({"1", "2", "3", "4"}), "a", "b", 2, 1000);
    drain(scan, 0);
    EXPECT_TRUE(scan.replied("1", "a", "b", PenaltyClass::Critical));
    // stop ends the scan at once. Later replies, not-on-line answers and time-outs for the
    // requests still out are all refused, and only the one reply already counted remains.
    scan.stop();
    EXPECT_TRUE(scan.finished());
    EXPECT_FALSE(scan.next(10));
    EXPECT_FALSE(scan.replied("2", "a", "b", PenaltyClass::Penalty));
    EXPECT_FALSE(scan.notOnLine("2"));
    EXPECT_TRUE(scan.expire(100000).empty());
    EXPECT_FALSE(scan.nextDeadline());
    EXPECT_EQ(scan.done(), 1);
    EXPECT_EQ(scan.count(ScanOutcome::Critical), 1);
    EXPECT_EQ(scan.count(ScanOutcome::Penalty) + scan.count(ScanOutcome::NoAnswer), 0);
}

TEST(RatioScan, ARequestThatCouldNotGoOutStopsTheScanWithoutCountingIt) {
    RatioScan scan(targets({"1", "2"}), "a", "b", 1, 1000);
    const auto r = scan.next(0);
    ASSERT_TRUE(r);
    // notSent stops the scan and adds nothing to done, so both devices are still counted as left.
    scan.notSent(r->serial);
    EXPECT_TRUE(scan.stopped());
    EXPECT_EQ(scan.done(), 0);
    EXPECT_EQ(scan.left(), 2);
}

TEST(RatioScan, TimeLeftFollowsThePaceSoFar) {
    RatioScan scan(targets({"1", "2", "3", "4", "5"}), "a", "b", 1, 100000);
    // No estimate is possible before any device is done.
    EXPECT_FALSE(scan.estimateLeftMs(0));
    // The pace is measured from the first send at 1000. Two done by 1400 is 200 ms each, so three
    // left take 600 ms.
    ASSERT_TRUE(scan.next(1000));
    EXPECT_TRUE(scan.replied("1", "a", "b", PenaltyClass::Normal));
    ASSERT_TRUE(scan.next(1200));
    EXPECT_TRUE(scan.replied("2", "a", "b", PenaltyClass::Normal));
    // Two done in 400 ms: the three left take 600 ms more.
    EXPECT_EQ(scan.estimateLeftMs(1400), 600);
}
