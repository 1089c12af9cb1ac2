// The fleet table: rows of the device list, their update from replies, the
// filters, the sort of every column (numbers as numbers, dates as dates,
// Turkish letters in their order, empty cells at the foot) and the placing
// of one changed row without sorting again.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fleet/core/FleetTable.h"

using izleme::energy::PenaltyClass;
namespace energy = izleme::energy;
using namespace izleme::fleet;

namespace {

// A reply whose counters give these ratios over 1000 units of active energy.
energy::RangeFields reply(const std::string& serial, const std::string& first, const std::string& last, int ind,
                          int cap, std::vector<std::string>& keep) {
    // The nine strings are kept in the caller's vector and the returned fields are built from its
    // elements. The fourth and fifth counters, 1000 and 2000, give 1000 units of active energy. An
    // inductive ratio of 20 is written as "200", which the range test reads back as the ratio text
    // "20.00".
    keep = {serial, first, last, "1000", "2000", "0", std::to_string(ind * 10), "0", std::to_string(cap * 10)};
    return {keep[0], keep[1], keep[2], keep[3], keep[4], keep[5], keep[6], keep[7], keep[8]};
}

// Maps each row index in the current view, in view order, to that row's serial.
std::vector<std::string> serialsShown(const FleetTable& t) {
    std::vector<std::string> out;
    for (int r : t.shown()) out.push_back(t.row(r).serial);
    return out;
}

// Rows are numbered by insertion: 0 is 12001, 1 is 9001, 2 is 130 and 3 is 12002. "Fabrika" and
// "fabrika" differ only in case and fall into one group.
struct Fleet : ::testing::Test {
    FleetTable t;
    std::vector<std::string> keep;
    void SetUp() override {
        t.addDevice("Fabrika", "KRT100", "Ana Pano", "12001");
        t.addDevice("fabrika", "ZDN100", "Şube Sayacı", "9001");
        t.addDevice("Depo", "KLM200", "Çıkış Rölesi", "130");
        t.addDevice("Depo", "KRT100", "Işık Panosu", "12002");
        // The view is rebuilt once after the four additions, before any test reads shown().
        t.rebuildView();
    }
    // Every reply sent through the fixture uses '.' as the decimal separator and 5000 as its
    // arrival time, and it overwrites keep.
    void range(const char* serial, const char* first, const char* last, int ind, int cap) {
        t.rangeReply(reply(serial, first, last, ind, cap, keep), '.', 5000);
    }
};

}  // namespace

// FABRIKA comes first because it was added first. Within it, 9001 comes before 12001 because it
// was added later; in DEPO, 12002 comes before 130 for the same reason.
TEST_F(Fleet, RowsFollowTheDeviceList) {
    // Groups captioned as the list captions them; newest entry at the top of its group.
    EXPECT_EQ(serialsShown(t), (std::vector<std::string>{"9001", "12001", "12002", "130"}));
    EXPECT_EQ(t.groups(), (std::vector<std::string>{"FABRIKA", "DEPO"}));
    EXPECT_EQ(kindText(t.row(1).kind), "ZDN100");
}

TEST_F(Fleet, ARangeReplyFillsEveryRowOfItsSerialOnly) {
    // The duplicate becomes row 4, so one reply for 12001 must update both row 0 and row 4.
    t.addDevice("Depo", "KRT100", "Aynı Cihaz", "12001");  // listed twice
    t.rebuildView();
    const auto& changed = t.rangeReply(reply("12001", "01.03.2024", "04.03.2024", 20, 9, keep), '.', 7000);
    EXPECT_EQ(changed, (std::vector<int>{0, 4}));
    for (int r : {0, 4}) {
        const FleetRow& row = t.row(r);
        EXPECT_EQ(row.line, LineState::OnLine);
        EXPECT_EQ(row.lastReplyMs, 7000);
        ASSERT_TRUE(row.range && row.range->ratios);
        EXPECT_EQ(row.range->firstDate, "01.03.2024");
        // Inductive ratio 20 gives the text "20.00" and the Penalty class; capacitive ratio 9
        // stays Normal.
        EXPECT_EQ((*row.range->ratios)[0].text, "20.00");
        EXPECT_EQ((*row.range->ratios)[0].penalty, PenaltyClass::Penalty);
        EXPECT_EQ((*row.range->ratios)[1].penalty, PenaltyClass::Normal);
        EXPECT_EQ(worstClass(row), PenaltyClass::Penalty);
    }
    // Row 3 is 12002, which no reply has touched yet.
    EXPECT_FALSE(t.row(3).range);
    // An unknown serial changes nothing.
    EXPECT_TRUE(t.rangeReply(reply("777", "a", "b", 1, 1, keep), '.', 0).empty());
    // A reply without active energy between the dates: dates, no ratio.
    keep = {"12002", "01.03.2024", "04.03.2024", "500", "500", "0", "9", "0", "9"};
    // The fourth and fifth counters are equal, so there is no active energy: the range and its
    // dates are stored, but no ratio can be formed.
    t.rangeReply({keep[0], keep[1], keep[2], keep[3], keep[4], keep[5], keep[6], keep[7], keep[8]}, '.', 1);
    ASSERT_TRUE(t.row(3).range);
    EXPECT_FALSE(t.row(3).range->ratios);
    EXPECT_FALSE(worstClass(t.row(3)));
}

TEST_F(Fleet, LineStates) {
    // OffLine changes the state but leaves lastReplyMs empty.
    t.setLine("130", LineState::OffLine, 10);
    EXPECT_EQ(t.row(2).line, LineState::OffLine);
    EXPECT_FALSE(t.row(2).lastReplyMs);  // "Hattayok" is no reply of the device
    // The serial is matched after its blanks are trimmed. OnLine stamps the time as the last
    // reply.
    t.setLine(" 130 ", LineState::OnLine, 20);
    EXPECT_EQ(t.row(2).line, LineState::OnLine);
    EXPECT_EQ(t.row(2).lastReplyMs, 20);
    // NoAnswer changes the state but keeps the earlier reply time of 20.
    t.setLine("130", LineState::NoAnswer, 30);
    EXPECT_EQ(t.row(2).line, LineState::NoAnswer);
    EXPECT_EQ(t.row(2).lastReplyMs, 20);
}

TEST_F(Fleet, EveryColumnSortsByWhatItHolds) {
    // After these three replies, rows 12001, 9001 and 12002 are OnLine with lastReplyMs 5000. Row
    // 130 has no range and its line is NoAnswer.
    range("12001", "28.02.2024", "04.03.2024", 16, 3);
    range("9001", "1.3.2024", "03.03.2024", 9, 14);
    range("12002", "2024-02-27", "02.03.2024", 25, 11);
    t.setLine("130", LineState::NoAnswer, 0);
    struct Case {
        Column column;
        std::vector<std::string> ascending, descending;
    };
    // Equal cells keep the device list's order both ways; empty cells stay at the foot.
    const Case cases[] = {
        // Turkish order: Ç after C, I (ı) before İ/i, Ş after S; groups D before F.
        {Column::Group, {"12002", "130", "9001", "12001"}, {"9001", "12001", "12002", "130"}},
        {Column::Name, {"12001", "130", "12002", "9001"}, {"9001", "12002", "130", "12001"}},
        // Numbers as numbers: 130 < 9001 < 12001.
        {Column::Serial, {"130", "9001", "12001", "12002"}, {"12002", "12001", "9001", "130"}},
        {Column::Kind, {"130", "12001", "12002", "9001"}, {"9001", "12001", "12002", "130"}},
        {Column::Line, {"9001", "12001", "12002", "130"}, {"130", "9001", "12001", "12002"}},
        {Column::LastReply, {"9001", "12001", "12002", "130"}, {"9001", "12001", "12002", "130"}},
        // Dates as dates whatever their writing.
        {Column::FirstDate, {"12002", "12001", "9001", "130"}, {"9001", "12001", "12002", "130"}},
        {Column::LastDate, {"12002", "9001", "12001", "130"}, {"12001", "9001", "12002", "130"}},
        {Column::InductiveRatio, {"9001", "12001", "12002", "130"}, {"12002", "12001", "9001", "130"}},
        {Column::CapacitiveRatio, {"12001", "12002", "9001", "130"}, {"9001", "12002", "12001", "130"}},
        {Column::InductiveClass, {"9001", "12001", "12002", "130"}, {"12002", "12001", "9001", "130"}},
        {Column::CapacitiveClass, {"12001", "12002", "9001", "130"}, {"9001", "12002", "12001", "130"}},
    };
    // LastReply shows the stable rule. The three stamped rows all hold 5000, so they keep the list
    // order 9001, 12001, 12002 in both directions, and the empty 130 stays last. FirstDate
    // compares 27 Feb (written as 2024-02-27), 28 Feb and 1 Mar (written as 1.3.2024).
    for (const Case& c : cases) {
        t.sortBy(c.column, true);
        EXPECT_EQ(serialsShown(t), c.ascending) << static_cast<int>(c.column);
        t.sortBy(c.column, false);
        EXPECT_EQ(serialsShown(t), c.descending) << static_cast<int>(c.column);
    }
    // With no sort column, the view returns to the device list's order.
    t.sortBy(std::nullopt);
    EXPECT_EQ(serialsShown(t), (std::vector<std::string>{"9001", "12001", "12002", "130"}));
}

TEST_F(Fleet, FiltersByGroupKindClassAndText) {
    // The dates "a" and "b" are not valid days, yet the classes still come from the counters. Row
    // 130 gets no reply, so it alone has no ratio.
    range("12001", "a", "b", 20, 3);   // CEZA
    range("12002", "a", "b", 16, 11);  // KRİTİK both
    range("9001", "a", "b", 5, 2);     // NORMAL
    struct Case {
        const char* name;
        FleetFilter filter;
        std::vector<std::string> shown;
    };
    // Starts from a default, pass-all filter and lets the case's lambda set only the fields it
    // names.
    const auto with = [](auto set) {
        FleetFilter f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"all", {}, {"9001", "12001", "12002", "130"}},
        {"group", with([](FleetFilter& f) { f.group = "DEPO"; }), {"12002", "130"}},
        {"kind", with([](FleetFilter& f) { f.kind = 0; }), {"12001", "12002"}},
        {"worst class CEZA", with([](FleetFilter& f) { f.penalty = FleetFilter::Class::Penalty; }), {"12001"}},
        {"worst class KRİTİK", with([](FleetFilter& f) { f.penalty = FleetFilter::Class::Critical; }), {"12002"}},
        {"no ratio", with([](FleetFilter& f) { f.penalty = FleetFilter::Class::NoRatio; }), {"130"}},
        {"text in a name, any case", with([](FleetFilter& f) { f.text = "PANO"; }), {"12001", "12002"}},
        {"text in a serial", with([](FleetFilter& f) { f.text = "900"; }), {"9001"}},
        {"text with Turkish capitals", with([](FleetFilter& f) { f.text = "ŞUBE"; }), {"9001"}},
        {"a letter typed without its mark", with([](FleetFilter& f) { f.text = "sube sayac"; }), {"9001"}},
        {"the dotless and the dotted i are two letters", with([](FleetFilter& f) { f.text = "isik"; }), {}},
        {"all three",
         with([](FleetFilter& f) {
             f.group = "DEPO";
             f.kind = 0;
             f.text = "ışık";
         }),
         {"12002"}},
    };
    // Each setFilter replaces the previous filter. The "kind" case shows 12001, which the earlier
    // "group" filter would have hidden.
    for (const Case& c : cases) {
        t.setFilter(c.filter);
        EXPECT_EQ(serialsShown(t), c.shown) << c.name;
    }
}

// 300 devices in seven groups. Every third device is a ZDN100, and the serials 1000 to 1299 are
// all different.
TEST_F(Fleet, AChangedRowTakesThePlaceAFullSortGives) {
    // Many rows, random updates: after each, the view equals a fresh sort.
    FleetTable big;
    // The fixed seed makes the random updates the same on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i)
        big.addDevice("G" + std::to_string(i % 7), i % 3 ? "KRT100" : "ZDN100", "D" + std::to_string(i % 11),
                      std::to_string(1000 + i));
    FleetFilter f;
    f.penalty = FleetFilter::Class::All;
    for (Column c : {Column::InductiveRatio, Column::Name, Column::LastDate, Column::Line}) {
        // The sort direction is drawn at random for each column.
        big.sortBy(c, random() % 2 == 0);
        for (int n = 0; n < 200; ++n) {
            const int row = static_cast<int>(random() % 300);
            const std::string serial = big.row(row).serial;
            // Days 1 to 28 are valid in every month, so each date parses and the date column
            // really moves.
            const std::string day = std::to_string(1 + random() % 28) + ".02.2024";
            std::vector<std::string> k;
            big.rangeReply(reply(serial, day, day, static_cast<int>(random() % 30), 1, k), '.',
                           static_cast<std::int64_t>(n));
            // Every fifth update also changes the line state, so the Line sort sees changes too.
            if (n % 5 == 0) big.setLine(serial, LineState::OffLine, n);
            // No filter is set on this table, so the updated row always stays visible and its new
            // position is never negative.
            const FleetTable::Move m = big.placeAgain(row);
            EXPECT_GE(m.to, 0);
            const std::vector<int> placed = big.shown();
            // A full rebuild sorts from scratch. Equal views mean that placing the single changed
            // row was enough.
            big.rebuildView();
            ASSERT_EQ(placed, big.shown()) << static_cast<int>(c) << " after update " << n;
        }
    }
    // A row the filter no longer lets through leaves the view.
    f.penalty = FleetFilter::Class::Penalty;
    big.setFilter(f);
    // Uses the first row that passes the Penalty filter, or row 0 if none passes.
    const int some = big.shown().empty() ? 0 : big.shown().front();
    std::vector<std::string> k;
    // An inductive ratio of 1 % takes the row out of the Penalty class, so placeAgain drops it
    // from the view and reports -1.
    big.rangeReply(reply(big.row(some).serial, "1.1.2024", "2.1.2024", 1, 1, k), '.', 0);
    const FleetTable::Move m = big.placeAgain(some);
    EXPECT_EQ(m.to, -1);
    EXPECT_EQ(std::count(big.shown().begin(), big.shown().end(), some), 0);
}

TEST_F(Fleet, ANewListKeepsWhatWasKnownOfTheDevicesItHoldsAgain) {
    range("12001", "01.03.2024", "04.03.2024", 20, 3);
    t.setLine("130", LineState::OffLine, 0);
    // beginList empties the rows, and the lookup by serial finds nothing until the device is added
    // again.
    t.beginList();
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_TRUE(t.rowsOf("12001").empty());
    t.addDevice("Yeni", "KRT100", "Ana Pano", "12001");
    t.addDevice("Yeni", "KRT100", "Başka", "55");
    // Re-adding 12001 brings back its stored range. The new serial 55 starts in the Unknown line
    // state.
    ASSERT_TRUE(t.row(0).range);
    EXPECT_EQ(t.row(0).range->firstDate, "01.03.2024");
    EXPECT_EQ(t.row(1).line, LineState::Unknown);
    // Group captions are upper-cased, so "Yeni" is listed as "YENI".
    EXPECT_EQ(t.groups(), std::vector<std::string>{"YENI"});
}

TEST(FleetDates, DayNumbers) {
    // Days count from 1 January 1970, which is day 0. Day and month may be written without a
    // leading zero, a two-digit year is read as 20xx, and the ISO yyyy-mm-dd form is accepted as
    // well.
    EXPECT_EQ(dayNumber("01.01.1970"), 0);
    EXPECT_EQ(dayNumber("04.03.2024"), dayNumber("2024-03-04"));
    EXPECT_EQ(dayNumber("4.3.24"), dayNumber("04.03.2024"));
    EXPECT_EQ(*dayNumber("01.03.2024") - *dayNumber("28.02.2024"), 2);  // 2024 is a leap year
    // Too few parts, an impossible day or month, letters and mixed separators all give no day
    // number.
    for (const char* bad : {"", "2024", "1.2", "32.01.2024", "01.13.2024", "1.2.3.4", "a.b.c", "01.03-2024"})
        EXPECT_FALSE(dayNumber(bad)) << bad;
}

TEST(FleetText, TurkishOrderAndSearch) {
    std::vector<std::string> words{"zeytin", "Çam", "ıhlamur", "İncir", "cam", "Şeftali", "su", "öküz", "Ot", "9"};
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return sortKey(a) < sortKey(b); });
    // Digits come first. Case is ignored, c comes before ç, ı before İ/i, o before ö and s before
    // ş.
    EXPECT_EQ(words, (std::vector<std::string>{"9", "cam", "Çam", "ıhlamur", "İncir", "Ot", "öküz", "su", "Şeftali",
                                               "zeytin"}));
    EXPECT_TRUE(searchMatches(searchText("IŞIK PANOSU"), searchText("ışık")));
    EXPECT_TRUE(searchMatches(searchText("İzmir"), searchText("izm")));
    EXPECT_FALSE(searchMatches(searchText("İzmir"), searchText("ızm")));
}
