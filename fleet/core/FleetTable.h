// The fleet table: one row per entry of the operator's device list, with
// whether the device answered the last request made to it, when it last
// replied, and the dates, ratios and penalty classes of its last date-range
// reply. It keeps the rows the view shows (filtered by group, kind, class and
// a typed text, sorted by any column) and moves one changed row to its place
// without sorting again. Texts are UTF-8: the search and the view read them so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "energy/core/EnergyRange.h"
#include "energy/core/PenaltyClass.h"
#include "fleet/core/FleetText.h"

namespace izleme::fleet {

// Whether the device answered the last request made to it.
enum class LineState {
    Unknown,  // nothing asked yet: empty
    OnLine,   // "Hatta": it replied
    OffLine,  // "Hatta değil": the server said "Hattayok"
    NoAnswer  // "Yanıt yok": no reply in time
};

enum class Column {
    Group,
    Name,
    Serial,
    Kind,
    Line,
    LastReply,
    FirstDate,
    LastDate,
    InductiveRatio,
    CapacitiveRatio,
    InductiveClass,
    CapacitiveClass,
};
inline constexpr int columnCount = 12;

// The dates and ratios of a device's last date-range reply.
struct RangeResult {
    std::string firstDate, lastDate;    // as the reply wrote them
    std::int64_t firstDay = INT64_MIN;  // days since 1 January 1970, for sorting; INT64_MIN when unreadable
    std::int64_t lastDay = INT64_MIN;
    // Inductive, then capacitive; nothing when the reply held no ratio (a
    // counter that did not read, or no active energy between the dates).
    std::optional<std::array<energy::RatioShown, 2>> ratios;
};

struct FleetRow {
    std::string group;  // the group caption as the device list shows it
    std::string name;
    std::string serial;  // without surrounding blanks
    int kind = -1;       // device kind (server/core/DeviceEntry.h)
    LineState line = LineState::Unknown;
    std::optional<std::int64_t> lastReplyMs;  // ms since 1970 (UTC) of its last reply
    std::optional<RangeResult> range;

    // Sort and search keys, made once with the row.
    std::u32string groupKey, nameKey;
    std::int64_t serialNumber = -1;  // -1: not a number
    SearchText searchable;           // name, serial and group
    std::int64_t listOrder = 0;      // the device list's order: group, then newest entry first
};

// The worst of a row's two classes; nothing without ratios.
std::optional<energy::PenaltyClass> worstClass(const FleetRow& row);
// The model text of a device kind ("KRT100", "KLM200", "ZDN100"), empty when unknown.
std::string_view kindText(int kind);
// Days since 1970 of a date written as day, month and year ("04.03.2024",
// "4/3/2024") or as year, month, day ("2024-03-04"); nothing when it is neither.
std::optional<std::int64_t> dayNumber(std::string_view date);

// Which rows the view shows.
struct FleetFilter {
    std::optional<std::string> group;  // a group caption; nothing: all
    std::optional<int> kind;           // a device kind; nothing: all
    enum class Class { All, Normal, Critical, Alarm, Penalty, NoRatio };
    Class penalty = Class::All;  // by the worst of the two classes
    std::string text;            // typed text searched in name, serial and group
};

class FleetTable {
public:
    // A new list begins (a login): every row goes; what was known of each
    // device comes back with its entry if the new list holds it again.
    void beginList();
    // One entry of the list, as the server sent it (UTF-8). Returns its row.
    int addDevice(std::string_view group, std::string_view model, std::string_view name, std::string_view serial);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const FleetRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    // The rows of a serial (a device listed twice has two); none when unknown.
    const std::vector<int>& rowsOf(std::string_view serial) const;
    // The group captions in the order they first came.
    const std::vector<std::string>& groups() const { return groups_; }

    // A date-range reply: fields as received (code page 1254 bytes), counters
    // read under decimalSeparator, each row of its serial updated. Returns those rows.
    const std::vector<int>& rangeReply(const energy::RangeFields& fields, char decimalSeparator, std::int64_t nowMs);
    // The device with this serial replied (OnLine, with the time), was
    // reported off line or did not answer in time. Returns its rows.
    const std::vector<int>& setLine(std::string_view serial, LineState state, std::int64_t nowMs);

    // The view: the rows that pass the filter, in the sort order.
    void setFilter(FleetFilter filter);
    const FleetFilter& filter() const { return filter_; }
    // Sort by column; nothing: the device list's order.
    void sortBy(std::optional<Column> column, bool ascending = true);
    std::optional<Column> sortColumn() const { return sortColumn_; }
    bool ascending() const { return ascending_; }
    const std::vector<int>& shown() const { return shown_; }
    bool passes(const FleetRow& row) const;

    // A row changed: it leaves its place in the view and takes the one its
    // new values give it. Its old and new place (-1 when not shown).
    struct Move {
        int from = -1, to = -1;
    };
    Move placeAgain(int row);
    // The same in steps, for a view that announces each before it happens:
    // plan() says where the row is and where it goes once taken out (from ==
    // to: it stays), removeAt() takes it out, insertAt() puts it in.
    Move plan(int row) const;
    void removeAt(int place);
    void insertAt(int place, int row);
    // Whole view again (filter and sort), e.g. after many rows came.
    void rebuildView();

private:
    bool before(int a, int b) const;  // a comes before b in the view
    int compare(const FleetRow& a, const FleetRow& b, Column c) const;

    std::vector<FleetRow> rows_;
    std::unordered_map<std::string, std::vector<int>> bySerial_;
    std::vector<std::string> groups_;
    std::unordered_map<std::string, int> groupOrder_;
    struct Known {
        LineState line;
        std::optional<std::int64_t> lastReplyMs;
        std::optional<RangeResult> range;
    };
    std::unordered_map<std::string, Known> previous_;  // what the last list knew, by serial
    std::int64_t added_ = 0;

    FleetFilter filter_;
    SearchText needle_;
    std::optional<Column> sortColumn_;
    bool ascending_ = true;
    std::vector<int> shown_;
    std::vector<int> changed_;  // the rows the last update changed
};

}  // namespace izleme::fleet
