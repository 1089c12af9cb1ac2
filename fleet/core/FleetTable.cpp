/*
 * Keeps the fleet table's rows and the list of row indices the view shows, filtered and sorted.
 * addDevice builds each row with its sort and search keys and its list order, and gets back by
 * serial what the rows cleared by beginList knew; rangeReply and setLine update every row of a
 * serial and return those rows. setFilter and sortBy rebuild shown_ whole, while plan, removeAt
 * and insertAt, or placeAgain, move one changed row and count on the rest of shown_ already being
 * in before() order.
 */
#include "fleet/core/FleetTable.h"

#include <algorithm>
#include <charconv>

#include "server/core/DeviceEntry.h"

namespace izleme::fleet {
namespace {

// A lasting empty list, so rowsOf can return a reference when the serial is unknown.
const std::vector<int> kNoRows;

// Counts days from 1 January 1970, taking each year to begin in March so that a leap day falls at
// its end. For 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 +
// 135080 − 719468 is 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rows without a value go after those with one, whichever way the column is sorted.
template <typename T>
int compareOptional(const std::optional<T>& a, const std::optional<T>& b) {
    // ±1 says which value is smaller and is flipped for a descending sort; ±2 marks the one empty
    // side, which before() never flips.
    if (!a && !b) return 0;
    if (!a) return 2;
    if (!b) return -2;
    return *a < *b ? -1 : *b < *a ? 1 : 0;
}

int lineRank(LineState s) {
    switch (s) {
        case LineState::OnLine:
            return 0;
        case LineState::OffLine:
            return 1;
        case LineState::NoAnswer:
            return 2;
        case LineState::Unknown:
            return 3;
    }
    return 3;
}

// INT64_MIN is what rangeReply stores when dayNumber could not read the date; here it becomes an
// empty cell, so it sorts at the foot.
std::optional<std::int64_t> dayOf(const std::optional<RangeResult>& r, bool first) {
    if (!r) return std::nullopt;
    const std::int64_t d = first ? r->firstDay : r->lastDay;
    if (d == INT64_MIN) return std::nullopt;
    return d;
}

std::optional<double> ratioOf(const FleetRow& row, std::size_t side) {
    if (!row.range || !row.range->ratios) return std::nullopt;
    return (*row.range->ratios)[side].percent;
}

std::optional<int> classOf(const FleetRow& row, std::size_t side) {
    if (!row.range || !row.range->ratios) return std::nullopt;
    return static_cast<int>((*row.range->ratios)[side].penalty);
}

}  // namespace

// Takes the greater of the inductive and capacitive class values.
std::optional<energy::PenaltyClass> worstClass(const FleetRow& row) {
    if (!row.range || !row.range->ratios) return std::nullopt;
    return std::max((*row.range->ratios)[0].penalty, (*row.range->ratios)[1].penalty);
}

std::string_view kindText(int kind) {
    switch (kind) {
        case device::kindKrt100:
            return "KRT100";
        case device::kindKlm200:
            return "KLM200";
        case device::kindZdn100:
            return "ZDN100";
        default:
            return {};
    }
}

// Reads three runs of one to four digits joined by one repeated separator; a four-digit first run
// means year, month, day, else day, month, year, with a one- or two-digit year taken as 20xx. For
// "4/3/24": parts 4, 3, 24, so d 4, m 3, y 2024.
std::optional<std::int64_t> dayNumber(std::string_view date) {
    date = device::trimBlanks(date);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int n = 0;
    char separator = 0;
    for (char c : date) {
        if (c >= '0' && c <= '9') {
            if (n > 2 || ++digits[n] > 4) return std::nullopt;
            parts[n] = parts[n] * 10 + (c - '0');
        } else {
            // A separator is refused before any digit, after the third run, or when it differs
            // from the first one, so "04.03-2024" gives nothing.
            if (digits[n] == 0 || n == 2 || (separator && c != separator)) return std::nullopt;
            separator = c;
            ++n;
        }
    }
    if (n != 2 || digits[2] == 0) return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (digits[0] == 4) {
        y = parts[0], m = parts[1], d = parts[2];
    } else {
        d = parts[0], m = parts[1], y = parts[2];
        if (digits[2] <= 2) y += 2000;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

// Saves each current row's line state, reply time and range by serial before clearing; previous_
// is not cleared here, so what older lists knew also stays, and added_ keeps counting across
// lists.
void FleetTable::beginList() {
    for (const FleetRow& r : rows_) previous_[r.serial] = Known{r.line, r.lastReplyMs, r.range};
    rows_.clear();
    bySerial_.clear();
    groups_.clear();
    groupOrder_.clear();
    shown_.clear();
}

int FleetTable::addDevice(std::string_view group, std::string_view model, std::string_view name,
                          std::string_view serial) {
    FleetRow row;
    row.group = device::groupCaption(group);
    row.name = std::string(name);
    row.serial = std::string(device::trimBlanks(serial));
    row.kind = device::kindOfModel(model);
    row.groupKey = sortKey(row.group);
    row.nameKey = sortKey(row.name);
    std::int64_t number = 0;
    const char* end = row.serial.data() + row.serial.size();
    // serialNumber is set only when the whole serial parses as an integer; otherwise it stays -1
    // and compare puts the row after the numeric serials.
    if (!row.serial.empty() && std::from_chars(row.serial.data(), end, number).ptr == end) row.serialNumber = number;
    row.searchable = searchText(row.name + '\n' + row.serial + '\n' + row.group);

    // A group's index is the number of groups seen before it first came. That index fills the high
    // 32 bits of listOrder, and the low bits count down from 0xFFFFFFFF as entries are added:
    // group 1's third entry overall gets (1 << 32) | 0xFFFFFFFD and sorts ahead of the earlier
    // entries of its group.
    auto [g, isNew] = groupOrder_.emplace(row.group, static_cast<int>(groups_.size()));
    if (isNew) groups_.push_back(row.group);
    // New entries go to the top of their group, as in the device list.
    row.listOrder = (static_cast<std::int64_t>(g->second) << 32) | (0xFFFFFFFFll - (added_++ & 0xFFFFFFFFll));

    // A serial an earlier list held gets its last known state back, so a new login does not blank
    // rows already checked.
    if (const auto known = previous_.find(row.serial); known != previous_.end()) {
        row.line = known->second.line;
        row.lastReplyMs = known->second.lastReplyMs;
        row.range = known->second.range;
    }
    const int index = static_cast<int>(rows_.size());
    bySerial_[row.serial].push_back(index);
    rows_.push_back(std::move(row));
    return index;
}

const std::vector<int>& FleetTable::rowsOf(std::string_view serial) const {
    const auto it = bySerial_.find(std::string(device::trimBlanks(serial)));
    return it == bySerial_.end() ? kNoRows : it->second;
}

const std::vector<int>& FleetTable::rangeReply(const energy::RangeFields& fields, char decimalSeparator,
                                               std::int64_t nowMs) {
    // changed_ takes a copy of the serial's rows, and the returned reference stays valid until the
    // next rangeReply or setLine; a reply for an unknown serial changes nothing.
    changed_ = rowsOf(fields[0]);
    if (changed_.empty()) return changed_;
    RangeResult result;
    result.firstDate = std::string(fields[1]);
    result.lastDate = std::string(fields[2]);
    // An unreadable date keeps its text for display but stores INT64_MIN for sorting.
    result.firstDay = dayNumber(fields[1]).value_or(INT64_MIN);
    result.lastDay = dayNumber(fields[2]).value_or(INT64_MIN);
    // The divisor changes the shown counters only, not the ratios.
    result.ratios = energy::readRangeReply(fields, 1.0, decimalSeparator).ratios;
    for (int r : changed_) {
        FleetRow& row = rows_[static_cast<std::size_t>(r)];
        row.line = LineState::OnLine;
        row.lastReplyMs = nowMs;
        row.range = result;
    }
    return changed_;
}

const std::vector<int>& FleetTable::setLine(std::string_view serial, LineState state, std::int64_t nowMs) {
    changed_ = rowsOf(serial);
    for (int r : changed_) {
        FleetRow& row = rows_[static_cast<std::size_t>(r)];
        row.line = state;
        // Only OnLine moves the reply time; OffLine and NoAnswer keep the time of the last real
        // reply.
        if (state == LineState::OnLine) row.lastReplyMs = nowMs;
    }
    return changed_;
}

bool FleetTable::passes(const FleetRow& row) const {
    if (filter_.group && row.group != *filter_.group) return false;
    if (filter_.kind && row.kind != *filter_.kind) return false;
    if (filter_.penalty != FleetFilter::Class::All) {
        const auto worst = worstClass(row);
        if (filter_.penalty == FleetFilter::Class::NoRatio) {
            if (worst) return false;
        } else {
            // The filter's classes sit one place after All, so Normal gives 0, Critical 1 and so
            // on, compared with the worst class's integer value; a row without ratios never passes
            // a single class.
            const int wanted = static_cast<int>(filter_.penalty) - static_cast<int>(FleetFilter::Class::Normal);
            if (!worst || static_cast<int>(*worst) != wanted) return false;
        }
    }
    return searchMatches(row.searchable, needle_);
}

void FleetTable::setFilter(FleetFilter filter) {
    filter_ = std::move(filter);
    needle_ = searchText(filter_.text);
    rebuildView();
}

void FleetTable::sortBy(std::optional<Column> column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    rebuildView();
}

int FleetTable::compare(const FleetRow& a, const FleetRow& b, Column c) const {
    switch (c) {
        case Column::Group:
            return a.groupKey.compare(b.groupKey);
        case Column::Name:
            return a.nameKey.compare(b.nameKey);
        case Column::Serial: {
            const auto na = a.serialNumber >= 0 ? std::optional(a.serialNumber) : std::nullopt;
            const auto nb = b.serialNumber >= 0 ? std::optional(b.serialNumber) : std::nullopt;
            // Numeric serials sort by value ahead of the rest; equal numbers, or two serials
            // without one, fall back to their text.
            if (const int n = compareOptional(na, nb); n != 0) return n;
            return a.serial.compare(b.serial);
        }
        case Column::Kind: {
            const auto ka = a.kind >= 0 ? std::optional(kindText(a.kind)) : std::nullopt;
            const auto kb = b.kind >= 0 ? std::optional(kindText(b.kind)) : std::nullopt;
            return compareOptional(ka, kb);
        }
        case Column::Line: {
            const int la = lineRank(a.line), lb = lineRank(b.line);
            // An unknown line state counts as an empty cell: ±2 keeps it at the foot in either
            // direction.
            if (la == 3 || lb == 3) return la == lb ? 0 : la == 3 ? 2 : -2;
            return la < lb ? -1 : la > lb ? 1 : 0;
        }
        case Column::LastReply:
            return compareOptional(a.lastReplyMs, b.lastReplyMs);
        case Column::FirstDate:
            return compareOptional(dayOf(a.range, true), dayOf(b.range, true));
        case Column::LastDate:
            return compareOptional(dayOf(a.range, false), dayOf(b.range, false));
        case Column::InductiveRatio:
            return compareOptional(ratioOf(a, 0), ratioOf(b, 0));
        case Column::CapacitiveRatio:
            return compareOptional(ratioOf(a, 1), ratioOf(b, 1));
        case Column::InductiveClass:
            return compareOptional(classOf(a, 0), classOf(b, 0));
        case Column::CapacitiveClass:
            return compareOptional(classOf(a, 1), classOf(b, 1));
    }
    return 0;
}

// Rows equal in the sort column fall back to listOrder, which differs between rows added one after
// another.
bool FleetTable::before(int a, int b) const {
    const FleetRow& ra = rows_[static_cast<std::size_t>(a)];
    const FleetRow& rb = rows_[static_cast<std::size_t>(b)];
    if (sortColumn_) {
        int c = compare(ra, rb, *sortColumn_);
        // An empty cell (±2) stays at the foot in both directions.
        if (c == 2 || c == -2) return c < 0;
        if (!ascending_) c = -c;
        if (c != 0) return c < 0;
    }
    // Equal rows keep the device list's order.
    return ra.listOrder < rb.listOrder;
}

void FleetTable::rebuildView() {
    shown_.clear();
    shown_.reserve(rows_.size());
    for (int i = 0; i < rowCount(); ++i)
        if (passes(rows_[static_cast<std::size_t>(i)])) shown_.push_back(i);
    std::sort(shown_.begin(), shown_.end(), [this](int a, int b) { return before(a, b); });
}

// Finds the row's current place by a linear search, then its new place by binary searches that
// skip the row itself, since its new values may break the order at its old place. For shown [a, r,
// b, c] with r now between b and c: the head search ends at r's place, the tail search over [b, c]
// returns index 3, and to becomes 2.
FleetTable::Move FleetTable::plan(int row) const {
    Move m;
    const auto it = std::find(shown_.begin(), shown_.end(), row);
    if (it != shown_.end()) m.from = static_cast<int>(it - shown_.begin());
    if (!passes(rows_[static_cast<std::size_t>(row)])) return m;
    const auto less = [this](int a, int b) { return before(a, b); };
    // Each side of the row's old place is in order: search the one it belongs to.
    const auto cut = m.from >= 0 ? shown_.begin() + m.from : shown_.end();
    const auto head = std::lower_bound(shown_.begin(), cut, row, less);
    if (head != cut || m.from < 0) {
        m.to = static_cast<int>(head - shown_.begin());
        return m;
    }
    const auto tail = std::lower_bound(cut + 1, shown_.end(), row, less);
    // Minus one because every place after the old one shifts down once the row is removed; when
    // the row stays, tail is cut + 1 and to equals from.
    m.to = static_cast<int>(tail - shown_.begin()) - 1;
    return m;
}

void FleetTable::removeAt(int place) { shown_.erase(shown_.begin() + place); }

void FleetTable::insertAt(int place, int row) { shown_.insert(shown_.begin() + place, row); }

// The row is taken out first, so to is read in the shortened view, as plan gave it.
FleetTable::Move FleetTable::placeAgain(int row) {
    const Move m = plan(row);
    if (m.from == m.to) return m;
    if (m.from >= 0) removeAt(m.from);
    if (m.to >= 0) insertAt(m.to, row);
    return m;
}

}  // namespace izleme::fleet
