/*
 * Checks PendingRequests, the queue of requests sent to devices and not yet answered, along with
 * the date comparison sameRequestedDate and the data-request table. Requests enter in sending
 * order through sent, which records a page's request, or sentForAsker, which records an asker's.
 * Replies leave through answerOldest, answerNamed, notOnLine or expire. deviceChanged and
 * supersedeOthers only mark a page's waiting requests as superseded: those stay queued and still
 * take a reply, which is then dropped. Date-range requests with namedReply are skipped by the
 * oldest-first calls and wait for a reply that names their serial and dates.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/core/DeviceEntry.h"
#include "server/core/EnerjialRoute.h"
#include "server/core/PendingRequests.h"

namespace izleme {
namespace {

// Identical requests do not supersede each other, and each reply takes the front of the queue, so
// the answers come back with sentAtMs 0, then 10.
TEST(PendingRequests, RepliesAnswerTheOldestInSendingOrder) {
    PendingRequests p;
    // The arguments are kind, serial, cursor and send time in milliseconds, as the later checks of
    // cursor and sentAtMs show.
    p.sent("anideger", "12001", 0, 0);
    p.sent("anideger", "12001", 0, 10);  // the same device clicked again: both wanted
    auto first = p.answerOldest();
    auto second = p.answerOldest();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->superseded);
    EXPECT_FALSE(second->superseded);
    EXPECT_EQ(first->sentAtMs, 0);
    EXPECT_EQ(second->sentAtMs, 10);
    EXPECT_FALSE(p.answerOldest());  // nothing awaited: the reply is unawaited
}

// Only a later request with a different kind or a different trimmed serial marks the earlier one.
// The later request stays unmarked and keeps its cursor of 70. The blank-padded " 12001 " counts
// as the same device as "12001".
TEST(PendingRequests, ALaterRequestForAnotherDeviceOrKindSupersedesTheEarlier) {
    struct Case {
        const char* name;
        const char* kind;
        const char* serial;
        bool superseded;
    };
    const Case cases[] = {
        {"another device", "anideger", "13001", true},
        {"another kind", "tuketim", "12001", true},
        {"same device and kind", "anideger", "12001", false},
        {"same serial with blanks", "anideger", " 12001 ", false},
    };
    for (const Case& c : cases) {
        PendingRequests p;
        p.sent("anideger", "12001", 0, 0);
        p.sent(c.kind, c.serial, 70, 5);
        // The superseded request is still at the front of the queue: marking it does not remove
        // it, so it still takes the next reply.
        const auto old = p.answerOldest();
        ASSERT_TRUE(old) << c.name;
        EXPECT_EQ(old->superseded, c.superseded) << c.name;
        const auto latest = p.answerOldest();
        ASSERT_TRUE(latest) << c.name;
        EXPECT_FALSE(latest->superseded) << c.name;
        EXPECT_EQ(latest->cursor, 70) << c.name;
    }
}

// Both calls mark waiting requests at once without queueing anything new, so the size stays at 1.
TEST(PendingRequests, AMeterSelectionOrReadingSupersedesWithoutWaiting) {
    PendingRequests p;
    p.sent("anideger", "12001", 0, 0);
    p.deviceChanged("14001");
    EXPECT_EQ(p.size(), 1u);
    EXPECT_TRUE(p.oldest()->superseded);

    PendingRequests q;
    q.sent("anideger", "14001", 0, 0);
    // Here the serial is the same and only the kind differs from "sayac", and that is enough to
    // mark the "anideger" request.
    q.supersedeOthers("sayac", "14001");
    EXPECT_TRUE(q.oldest()->superseded);
}

// notOnLine removes and returns the oldest request for that serial and touches no other serial.
// For an unknown serial it returns empty and leaves the queue alone.
TEST(PendingRequests, NotOnLineForgetsTheOldestOfItsSerialOnly) {
    PendingRequests p;
    p.sent("anideger", "12001", 0, 0);
    p.sent("tuketim", "12001", 70, 1);
    p.sent("anideger", "13001", 0, 2);
    EXPECT_FALSE(p.notOnLine("99999"));
    const auto gone = p.notOnLine("12001");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->kind, "anideger");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p.oldest()->kind, "tuketim");
}

// Each deadline is sentAtMs plus timeoutMs. At 1000 + timeoutMs, the requests sent at 0 and at
// 1000 are both due. The one sent at 0 was superseded, so it leaves without being reported. Only
// the one sent at 1000 is returned, and the one sent at 20000 sets the next deadline.
TEST(PendingRequests, ExpiryForgetsOldRequestsAndReportsTheCurrentOnes) {
    PendingRequests p;
    p.sent("anideger", "12001", 0, 0);
    p.sent("anideger", "13001", 0, 1000);  // supersedes the first
    p.sent("anideger", "13001", 0, 20000);
    EXPECT_EQ(p.nextDeadline(), PendingRequests::timeoutMs);
    EXPECT_TRUE(p.expire(PendingRequests::timeoutMs - 1).empty());
    EXPECT_EQ(p.size(), 3u);
    const auto expired = p.expire(1000 + PendingRequests::timeoutMs);
    ASSERT_EQ(expired.size(), 1u);  // the superseded one goes without a word
    EXPECT_EQ(expired[0].serial, "13001");
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(p.nextDeadline(), 20000 + PendingRequests::timeoutMs);
    // A time past every deadline empties the queue, and nextDeadline then returns an empty value.
    p.expire(1'000'000);
    EXPECT_FALSE(p.nextDeadline());
}

// With replies that never come, the queue stops growing at capacity: capacity + 10 sends leave
// exactly capacity entries.
TEST(PendingRequests, StaysBoundedWhenNoReplyEverComes) {
    PendingRequests p;
    for (std::size_t i = 0; i < PendingRequests::capacity + 10; ++i) p.sent("anideger", "1", 0, 0);
    EXPECT_EQ(p.size(), PendingRequests::capacity);
}

// An asker's request: it supersedes none of the pages' and the pages' supersede none of its.
TEST(PendingRequests, AskersAndPagesDoNotSupersedeEachOther) {
    // Trace: 12005 supersedes 12001, and deviceChanged and supersedeOthers then mark 12005 as
    // well, but the asker's request in between is never marked. The second answer is the asker's
    // request, stored with its serial trimmed to "14002".
    PendingRequests p;
    AwaitedRequest asked;
    asked.kind = "tuketim";
    asked.serial = " 14002";
    asked.asker = 7;
    p.sent("anideger", "12001", 0, 0);
    p.sentForAsker(asked);
    p.sent("anideger", "12005", 0, 1);
    p.deviceChanged("14001");
    p.supersedeOthers("sayac", "14001");
    const auto first = p.answerOldest();
    const auto second = p.answerOldest();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->superseded);
    EXPECT_EQ(second->asker, 7u);
    EXPECT_EQ(second->serial, "14002");
    EXPECT_FALSE(second->superseded);
}

// Whether the operator still waits for a reply: an asker's request and a
// superseded request of the pages do not count.
TEST(PendingRequests, AwaitsPagesReplyOnlyForTheOperatorsCurrentRequests) {
    // Only a page request that is waiting and not superseded makes this true. An asker's request
    // never does.
    PendingRequests p;
    EXPECT_FALSE(p.awaitsPagesReply());
    AwaitedRequest asked;
    asked.kind = "anideger";
    asked.serial = "12001";
    asked.asker = 3;
    p.sentForAsker(asked);
    EXPECT_FALSE(p.awaitsPagesReply());
    p.sent("anideger", "12001", 0, 0);
    EXPECT_TRUE(p.awaitsPagesReply());
    p.deviceChanged("14001");  // superseded: its reply will be dropped
    EXPECT_FALSE(p.awaitsPagesReply());
    p.sent("tuketim", "14001", 70, 1);
    EXPECT_TRUE(p.awaitsPagesReply());
    // The front of the queue is the asker's request, then the superseded 12001. The tuketim
    // request for 14001 remains, so the flag stays true until notOnLine removes it.
    ASSERT_TRUE(p.answerOldest());  // the asker's
    ASSERT_TRUE(p.answerOldest());  // the superseded one
    EXPECT_TRUE(p.awaitsPagesReply());
    ASSERT_TRUE(p.notOnLine("14001"));
    EXPECT_FALSE(p.awaitsPagesReply());
}

// "enerjial" answers the oldest request it can answer: a date-range request
// waits for its own reply, which names serial and dates.
TEST(PendingRequests, DateRangeRequestsAreAnsweredByTheirOwnReply) {
    // answerOldest and oldestForEnerjial skip the namedReply request. Only answerNamed can take
    // it, matching kind, trimmed serial and both dates through sameRequestedDate, where the blank
    // last date accepts any replied date.
    PendingRequests p;
    AwaitedRequest range;
    range.kind = "reaktifener";
    range.serial = "14002";
    range.asker = 3;
    range.namedReply = true;
    range.firstDate = "01.03.2024";
    range.lastDate = "";
    p.sentForAsker(range);
    p.sent("anideger", "12001", 0, 1);
    ASSERT_NE(p.oldestForEnerjial(), nullptr);
    EXPECT_EQ(p.oldestForEnerjial()->kind, "anideger");
    const auto data = p.answerOldest();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->kind, "anideger");
    EXPECT_FALSE(p.answerOldest());
    EXPECT_EQ(p.oldestForEnerjial(), nullptr);
    // Each of these three calls misses on one test only: the kind, then the serial, then the first
    // date.
    EXPECT_FALSE(p.answerNamed("sycreaktfener", "14002", "01.03.2024", "04.03.2024"));
    EXPECT_FALSE(p.answerNamed("reaktifener", "14003", "01.03.2024", "04.03.2024"));
    EXPECT_FALSE(p.answerNamed("reaktifener", "14002", "02.03.2024", "04.03.2024"));
    // The padded serial and the unpadded first date still match, and the match removes the
    // request, so the queue ends empty.
    const auto answered = p.answerNamed("reaktifener", "14002 ", "1.3.2024", "04.03.2024");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->asker, 3u);
    EXPECT_TRUE(p.empty());
}

// Dates match when they read as the same day, month and year, whether zero-padded or separated by
// '/'. A blank or all-space requested date accepts any replied date, but a blank reply never
// matches a given date. Malformed dates do not match, and texts that do not read as dates are
// compared as plain text.
TEST(PendingRequests, RequestedDateAndRepliedDate) {
    struct Case {
        const char* requested;
        const char* replied;
        bool same;
    };
    const Case cases[] = {
        {"04.03.2024", "04.03.2024", true},
        {"4.3.2024", "04.03.2024", true},
        {" 04.03.2024 ", "04.03.2024", true},
        {"04/03/2024", "04.03.2024", true},
        {"", "26.02.2024", true},  // the server fills in a blank date
        {"   ", "26.02.2024", true},
        {"04.03.2024", "05.03.2024", false},
        {"04.03.2024", "04.04.2024", false},
        {"04.03.2024", "04.03.2025", false},
        {"04.03.2024", "", false},
        {"04.03", "04.03.2024", false},
        {"04..03.2024", "04.03.2024", false},
        {"04.03.2024.", "04.03.2024", false},
        {"dün", "dün", true},  // neither reads as a date: the texts
        {"dün", "bugün", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameRequestedDate(c.requested, c.replied), c.same) << c.requested << " / " << c.replied;
    }
}

// findDataRequest looks rows up by kind, never by keyword, so "enertum" finds nothing.
// findEnerjialRoute finds only the first eight kinds. The harmonic and date-range kinds carry a
// cursor of -1.
TEST(DataRequestTable, EveryKindHasItsRequestCursorAndTexts) {
    struct Case {
        const char* kind;
        const char* keyword;
        int cursor;
        bool row1;
        bool routed;
    };
    const Case cases[] = {
        {"anideger", "enertum", 0, true, true},
        {"tuketim", "enerharcanan", 70, true, true},
        {"sabitler", "tavrsabitiste", 166, true, true},
        {"kondasatordurum", "kondasatordurum", 66, false, true},
        {"kondasatorgucdurum", "kondasatorgucdurum", 192, false, true},
        {"harmonikb", "harmonikbir", -1, false, true},
        {"harmoniki", "harmonikiki", -1, false, true},
        {"harmoniku", "harmonikuc", -1, false, true},
        {"sayac", "sayac", 0, false, false},
        {"reaktifener", "reaktifener", -1, false, false},
        {"sycreaktfener", "sycreaktfener", -1, false, false},
    };
    for (const Case& c : cases) {
        const EnerjialRoute* row = findDataRequest(c.kind);
        ASSERT_NE(row, nullptr) << c.kind;
        EXPECT_EQ(row->requestKeyword, c.keyword) << c.kind;
        EXPECT_EQ(row->cursor, c.cursor) << c.kind;
        EXPECT_EQ(row->setDeviceRow1, c.row1) << c.kind;
        EXPECT_FALSE(row->requestLine.empty()) << c.kind;
        EXPECT_EQ(findEnerjialRoute(c.kind) != nullptr, c.routed) << c.kind;
    }
    EXPECT_EQ(findDataRequest(""), nullptr);
    EXPECT_EQ(findDataRequest("enertum"), nullptr);
}

}  // namespace
}  // namespace izleme
