/*
 * Keeps a bounded, newest-first deque of alarm entries with ids that rise by one, plus a running
 * count of unacknowledged entries. record, acknowledge and acknowledgeAll each keep that count
 * equal to the entries whose flag is false. The rising ids let rowOf find an entry by arithmetic
 * rather than a search.
 */
#include "alarms/core/AlarmHistory.h"

#include <algorithm>
#include <utility>

namespace izleme {

std::string alarmKindText(AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Penalty:
            return "CEZA";
        case AlarmKind::NotOnLine:
            return "Hatta de\xF0il";
        case AlarmKind::NoAnswer:
            return "Cevap yok";
    }
    // Reached only for a value outside the three kinds, and gives an empty text.
    return {};
}

std::string notOnLineAlarmText(std::string_view serial) {
    std::string text(serial);
    text += " Seri Nolu cihaz hatta de\xF0il.";
    return text;
}

AlarmHistory::AlarmHistory(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

std::uint64_t AlarmHistory::record(std::int64_t timeMs, AlarmKind kind, std::string serial, std::string deviceName,
                                   std::string text) {
    // Capacity is at least 1, so a full history is never empty and back() exists; when the dropped
    // entry is unacknowledged, it leaves the count with it.
    droppedOldest_ = entries_.size() >= capacity_;
    if (droppedOldest_) {
        if (!entries_.back().acknowledged) --unacknowledged_;
        entries_.pop_back();
    }
    const std::uint64_t id = nextId_++;
    entries_.push_front(AlarmEntry{id, timeMs, kind, std::move(serial), std::move(deviceName), std::move(text), false});
    ++unacknowledged_;
    return id;
}

// Ids rise by one with every alarm and the newest is on top, so an id's row
// is its distance from the newest id.
std::optional<std::size_t> AlarmHistory::rowOf(std::uint64_t id) const {
    if (entries_.empty() || id > entries_.front().id) return std::nullopt;
    // Example: with newest id 10 and 5 entries, id 7 is row 3, while id 5 gives row 5, past the
    // end, so it went. Id 0 never matches, as ids start at 1.
    const std::uint64_t row = entries_.front().id - id;
    if (row >= entries_.size()) return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::size_t AlarmHistory::acknowledge(std::span<const std::uint64_t> ids) {
    std::size_t newly = 0;
    for (const std::uint64_t id : ids) {
        const auto row = rowOf(id);
        if (!row) continue;
        AlarmEntry& e = entries_[*row];
        // A repeated or already acknowledged id counts only once, which keeps unacknowledged_
        // exact.
        if (e.acknowledged) continue;
        e.acknowledged = true;
        ++newly;
    }
    unacknowledged_ -= newly;
    return newly;
}

std::size_t AlarmHistory::acknowledgeAll() {
    std::size_t newly = 0;
    for (AlarmEntry& e : entries_) {
        if (!e.acknowledged) {
            e.acknowledged = true;
            ++newly;
        }
    }
    unacknowledged_ = 0;
    return newly;
}

}  // namespace izleme
