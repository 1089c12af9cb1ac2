// The alarm history: newest first, bounded, acknowledged by entry or all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alarms/core/AlarmHistory.h"

namespace izleme {
namespace {

// A history with alarms "a0", "a1", ... recorded at times 0, 1000, ...
struct Filled {
    AlarmHistory history;
    std::vector<std::uint64_t> ids;
    Filled(std::size_t capacity, int count) : history(capacity) {
        for (int i = 0; i < count; ++i) add(i);
    }
    // Kinds cycle Penalty, NotOnLine, NoAnswer by i % 3 and serials count up from 12000, so entry
    // i is predictable; the id that record returns is kept in ids[i].
    std::uint64_t add(int i) {
        const AlarmKind kinds[] = {AlarmKind::Penalty, AlarmKind::NotOnLine, AlarmKind::NoAnswer};
        ids.push_back(history.record(i * 1000, kinds[i % 3], std::to_string(12000 + i), "Pano " + std::to_string(i),
                                     "a" + std::to_string(i)));
        return ids.back();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (std::size_t r = 0; r < history.size(); ++r) out.push_back(history.at(r).text);
        return out;
    }
};

TEST(AlarmHistory, NewestFirstWithEverythingItWasGiven) {
    Filled f(10, 3);
    EXPECT_EQ(f.texts(), (std::vector<std::string>{"a2", "a1", "a0"}));
    // a2 was recorded last, at i = 2: time 2000, kind NoAnswer (2 % 3), serial 12002.
    const AlarmEntry& top = f.history.at(0);
    EXPECT_EQ(top.timeMs, 2000);
    EXPECT_EQ(top.kind, AlarmKind::NoAnswer);
    EXPECT_EQ(top.serial, "12002");
    EXPECT_EQ(top.deviceName, "Pano 2");
    EXPECT_FALSE(top.acknowledged);
    EXPECT_EQ(f.history.unacknowledged(), 3u);
    EXPECT_LT(f.ids[0], f.ids[1]);
    // Rows count from the newest, so the first id is at the bottom row, 2; an id one past the last
    // issued, and id 0, find no row.
    EXPECT_EQ(f.history.rowOf(f.ids[0]), 2u);
    EXPECT_EQ(f.history.rowOf(f.ids[2]), 0u);
    EXPECT_EQ(f.history.rowOf(f.ids[2] + 1), std::nullopt);
    EXPECT_EQ(f.history.rowOf(0), std::nullopt);
}

TEST(AlarmHistory, KeepsTheNewestUpToItsCapacity) {
    Filled f(3, 3);
    EXPECT_FALSE(f.history.droppedOldest());
    f.history.acknowledge(std::vector<std::uint64_t>{f.ids[1]});
    // A fourth entry in a full history of three drops a0, the oldest, and droppedOldest turns
    // true.
    f.add(3);
    EXPECT_TRUE(f.history.droppedOldest());
    EXPECT_EQ(f.texts(), (std::vector<std::string>{"a3", "a2", "a1"}));
    EXPECT_EQ(f.history.rowOf(f.ids[0]), std::nullopt);  // gone
    EXPECT_EQ(f.history.unacknowledged(), 2u);           // a3, a2; a1 acknowledged

    // The acknowledged a1 goes next: the count of unacknowledged ones stays right.
    f.add(4);
    EXPECT_EQ(f.texts(), (std::vector<std::string>{"a4", "a3", "a2"}));
    EXPECT_EQ(f.history.unacknowledged(), 3u);
    // a5 pushes out a2, which was unacknowledged, and adds itself unacknowledged, so the count
    // stays 3 − 1 + 1 = 3.
    f.add(5);
    EXPECT_EQ(f.history.unacknowledged(), 3u);
    EXPECT_EQ(f.history.size(), 3u);

    // Acknowledging an id that went changes nothing.
    EXPECT_EQ(f.history.acknowledge(std::vector<std::uint64_t>{f.ids[0], f.ids[1]}), 0u);
    EXPECT_EQ(f.history.unacknowledged(), 3u);
}

TEST(AlarmHistory, DefaultCapacityIsTenThousand) {
    // 10005 entries in 10000 places drop a0 to a4, so the oldest kept, a5, is at the last row,
    // 9999.
    Filled f(AlarmHistory::kDefaultCapacity, 10005);
    EXPECT_EQ(f.history.size(), 10000u);
    EXPECT_EQ(f.history.at(0).text, "a10004");
    EXPECT_EQ(f.history.at(9999).text, "a5");
    EXPECT_EQ(f.history.unacknowledged(), 10000u);
    EXPECT_EQ(f.history.rowOf(f.ids[5]), 9999u);
    EXPECT_EQ(f.history.rowOf(f.ids[4]), std::nullopt);
}

TEST(AlarmHistory, AcknowledgesOneASetOrAll) {
    Filled f(10, 5);
    // Of five entries, ids[3] sits at row 5 − 1 − 3 = 1. The call returns how many entries it
    // newly acknowledged.
    EXPECT_EQ(f.history.acknowledge(std::vector<std::uint64_t>{f.ids[3]}), 1u);
    EXPECT_TRUE(f.history.at(1).acknowledged);
    EXPECT_EQ(f.history.unacknowledged(), 4u);

    // Twice, or again in a set, counts once.
    EXPECT_EQ(f.history.acknowledge(std::vector<std::uint64_t>{f.ids[3], f.ids[0], f.ids[0]}), 1u);
    EXPECT_EQ(f.history.unacknowledged(), 3u);
    // ids[0] is the oldest of five, so it sits at row 4.
    EXPECT_TRUE(f.history.at(4).acknowledged);
    EXPECT_FALSE(f.history.at(0).acknowledged);

    // Three entries were still unacknowledged, so acknowledgeAll returns 3, the number it changed,
    // not the size.
    EXPECT_EQ(f.history.acknowledgeAll(), 3u);
    EXPECT_EQ(f.history.unacknowledged(), 0u);
    for (std::size_t r = 0; r < f.history.size(); ++r) EXPECT_TRUE(f.history.at(r).acknowledged);

    // An entry recorded after acknowledgeAll starts unacknowledged and is the only one counted.
    f.add(5);
    EXPECT_EQ(f.history.unacknowledged(), 1u);
    EXPECT_FALSE(f.history.at(0).acknowledged);
}

TEST(AlarmHistory, ZeroCapacityStillKeepsTheNewest) {
    // Capacity 0 still leaves room for one: the second record drops a0 and a1 remains.
    Filled f(0, 2);
    EXPECT_EQ(f.texts(), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(f.history.unacknowledged(), 1u);
}

TEST(AlarmHistory, KindAndNotOnLineTexts) {
    // The kind texts are compared as escaped single bytes, not as UTF-8.
    EXPECT_EQ(alarmKindText(AlarmKind::Penalty), "CEZA");
    EXPECT_EQ(alarmKindText(AlarmKind::NotOnLine), "Hatta de\xF0il");
    EXPECT_EQ(alarmKindText(AlarmKind::NoAnswer), "Cevap yok");
    EXPECT_EQ(notOnLineAlarmText("12003"), "12003 Seri Nolu cihaz hatta de\xF0il.");
}

}  // namespace
}  // namespace izleme
