// Beside every register, whether it arrived since its row was reset and when:
// stored by register replies and device records, cleared by a row reset,
// untouched by what a malformed reply did not store.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "registers/core/DeviceRecordFill.h"
#include "registers/core/RegisterReplyParser.h"
#include "registers/core/RegisterTable.h"
#include "toolkit/core/SilentAbort.h"

namespace izleme {
namespace {

// A table whose clock the test sets.
struct Clocked {
    // The table's clock reads now through the captured this pointer, so changing now between
    // replies changes the stamp, and a Clocked must stay where it was built. Row 1 is made the
    // device row so replies land there.
    Clocked() {
        table.setClock([this] { return now; });
        table.setDeviceRow(1);
    }
    // The registers of row 1 that arrived, in order.
    std::vector<int> arrived(int row = 1) const {
        // Scans every register of the row in order, so the result is sorted and directly
        // comparable with range().
        std::vector<int> regs;
        for (int r = 0; r < kRegisterCount; ++r)
            if (table.hasArrived(row, r)) regs.push_back(r);
        return regs;
    }
    std::int64_t now = 1000;
    RegisterTable table;
};

// Consecutive register numbers, e.g. range(70, 3) gives {70, 71, 72}; a count of 0 gives an empty
// vector.
std::vector<int> range(int first, int count) {
    std::vector<int> v;
    for (int r = first; r < first + count; ++r) v.push_back(r);
    return v;
}

// Rows 1 and 250 and registers 0 and 255 are the inside edges. Rows 0 and 251 and registers -1 and
// 256 fall outside and simply report nothing.
TEST(RegisterArrival, NothingHasArrivedAtStartOrOutsideTheTable) {
    const RegisterTable t;
    for (int row : {1, 250})
        for (int reg : {0, 255}) {
            EXPECT_FALSE(t.hasArrived(row, reg));
            EXPECT_EQ(t.arrivedAt(row, reg), std::nullopt);
        }
    EXPECT_FALSE(t.hasArrived(0, 0));
    EXPECT_FALSE(t.hasArrived(251, 0));
    EXPECT_FALSE(t.hasArrived(1, 256));
    EXPECT_FALSE(t.hasArrived(1, -1));
}

TEST(RegisterArrival, RepliesMarkWhatTheyStore) {
    struct Case {
        const char* what;
        int cursor;
        std::string text;
        bool aborts;
        StoredRegisters stored;
        std::vector<int> arrived;
    };
    // A reply is address, function code, byte count, then high and low byte fields; the byte count
    // halved gives the register count. So 4 stores two registers and ignores a trailing pair, and
    // at cursor 254 only 254 and 255 fit of the four that 8 asks for. In the -1 case the pair
    // gives -1 * 256 + 255 = -1, the no-value mark, yet it still counts as arrived.
    const Case cases[] = {
        {"two registers from 0", 0, "1$3$4$0$230$1$44$12$34$", false, {1, 0, 2}, range(0, 2)},
        {"three registers from 70", 70, "1$3$6$0$1$0$2$0$3$", false, {1, 70, 3}, range(70, 3)},
        // A value of -1 that arrived is still an arrival.
        {"an arrived -1", 5, "1$3$2$-1$255$", false, {1, 5, 1}, {5}},
        {"stops at the end of the row", 254, "1$3$8$0$1$0$2$0$3$0$4$", false, {1, 254, 2}, range(254, 2)},
        {"byte count 0", 0, "1$3$0$", false, {1, 0, 0}, {}},
        {"bad function code", 0, "1$x$4$0$230$1$44$", true, {1, 0, 0}, {}},
        {"bad byte count", 0, "1$3$$0$230$", true, {1, 0, 0}, {}},
        // Registers stored before a bad field stay, and are named.
        {"bad second pair", 10, "1$3$4$0$230$1$x$", true, {1, 10, 1}, {10}},
        {"text ends early", 0, "1$3$4$0$", false, {1, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clocked f;
        f.table.setCursor(c.cursor);
        StoredRegisters stored;
        // On a throw the parser has still filled stored through the reference. That is how the
        // aborting cases report what was stored before the bad field.
        if (c.aborts) {
            EXPECT_THROW(parseRegisterReply(f.table, c.text, stored), SilentAbort);
        } else {
            stored = parseRegisterReply(f.table, c.text);
        }
        EXPECT_EQ(stored.row, c.stored.row);
        EXPECT_EQ(stored.count, c.stored.count);
        // first only means something when at least one register was stored.
        if (c.stored.count > 0) EXPECT_EQ(stored.first, c.stored.first);
        EXPECT_EQ(f.arrived(), c.arrived);
        // Every register of one reply carries the single clock value 1000.
        for (int reg : c.arrived) EXPECT_EQ(f.table.arrivedAt(1, reg), std::optional<std::int64_t>(1000));
    }
}

TEST(RegisterArrival, EachReplyStampsItsOwnTimeAndKeepsTheOthers) {
    Clocked f;
    f.table.setCursor(0);
    parseRegisterReply(f.table, "1$3$4$0$1$0$2$");
    f.now = 2500;
    f.table.setCursor(1);
    // Cursor 1 makes this reply overwrite register 1 and add register 2, both stamped 2500.
    // Register 0 keeps its 1000 stamp, and register 1 now holds 0 * 256 + 7.
    parseRegisterReply(f.table, "1$3$4$0$7$0$8$");
    EXPECT_EQ(f.table.arrivedAt(1, 0), std::optional<std::int64_t>(1000));
    EXPECT_EQ(f.table.arrivedAt(1, 1), std::optional<std::int64_t>(2500));
    EXPECT_EQ(f.table.arrivedAt(1, 2), std::optional<std::int64_t>(2500));
    EXPECT_EQ(f.table.value(1, 1), 7.0);
}

TEST(RegisterArrival, AMalformedReplyLeavesEarlierArrivalsAsTheyWere) {
    Clocked f;
    parseRegisterReply(f.table, "1$3$4$0$1$0$2$");
    f.now = 9000;
    f.table.setCursor(0);
    // The first data field zz fails before any pair is stored. Registers 0 and 1 therefore keep
    // their values and their 1000 stamp, though the clock now reads 9000.
    EXPECT_THROW(parseRegisterReply(f.table, "1$3$4$zz$1$0$2$"), SilentAbort);
    EXPECT_EQ(f.arrived(), range(0, 2));
    EXPECT_EQ(f.table.arrivedAt(1, 0), std::optional<std::int64_t>(1000));
    EXPECT_EQ(f.table.value(1, 0), 1.0);
}

TEST(RegisterArrival, ARowResetClearsThatRowOnly) {
    Clocked f;
    for (int row : {1, 2}) {
        f.table.setDeviceRow(row);
        f.table.setCursor(0);
        parseRegisterReply(f.table, "1$3$4$0$1$0$2$");
    }
    f.table.setCursor(40);
    // After the loop the device row is 2, yet this reset clears row 1 and leaves row 2. Only
    // resetRow(2) clears that row.
    f.table.resetForDeviceSelection();
    EXPECT_EQ(f.arrived(1), std::vector<int>{});
    EXPECT_EQ(f.table.arrivedAt(1, 0), std::nullopt);
    EXPECT_EQ(f.arrived(2), range(0, 2));
    f.table.resetRow(2);
    EXPECT_EQ(f.arrived(2), std::vector<int>{});
}

TEST(RegisterArrival, PresetValuesAreNotArrivals) {
    Clocked f;
    EXPECT_TRUE(f.table.setValue(1, 3, 5));
    EXPECT_FALSE(f.table.hasArrived(1, 3));
    // storeArrived takes its time as an argument, 77 here, not from the clock. It returns false
    // for a row or register outside the table.
    EXPECT_TRUE(f.table.storeArrived(1, 3, 6, 77));
    EXPECT_EQ(f.table.arrivedAt(1, 3), std::optional<std::int64_t>(77));
    EXPECT_FALSE(f.table.storeArrived(251, 3, 6, 77));
    EXPECT_FALSE(f.table.storeArrived(1, 256, 6, 77));
}

TEST(RegisterArrival, DeviceRecordsMarkTheirRow) {
    Clocked f;
    f.now = 4242;
    // 45 entries of type 1: the first five characters of entry 43 name row 2.
    std::string record;
    for (int j = 0; j < 45; ++j) record += j == 43 ? "$100002000" : "$100000010";
    // The record fills all 45 registers of row 2 with the clock time. Row 1, the device row, gets
    // no arrivals from it.
    fillDeviceRecord(f.table, record, ',');
    EXPECT_EQ(f.arrived(2), range(0, 45));
    EXPECT_EQ(f.table.arrivedAt(2, 43), std::optional<std::int64_t>(4242));
    EXPECT_EQ(f.arrived(1), std::vector<int>{});
}

TEST(RegisterArrival, HoldsNoValueIsTheNoValueMarkOnly) {
    EXPECT_TRUE(holdsNoValue(kNoValue));
    EXPECT_TRUE(holdsNoValue(-1.0));
    // The comparison is exact: values a hair either side of -1 are not the mark, and neither are
    // 0, 65535 or -65537.
    for (double v : {0.0, -1.0000001, -0.9999999, 65535.0, -65537.0}) EXPECT_FALSE(holdsNoValue(v)) << v;
}

}  // namespace
}  // namespace izleme
