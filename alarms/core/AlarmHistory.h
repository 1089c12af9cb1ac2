// The alarms the client raised in this session, newest first: when, which
// device (serial and name), what kind and what was said, and whether the
// operator acknowledged it. Bounded: past the capacity the oldest goes.
// Texts are code page 1254 bytes, as everywhere in the cores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace izleme {

// What raised an alarm.
enum class AlarmKind {
    Penalty,    // a reactive energy ratio in "CEZA"
    NotOnLine,  // "Hattayok": the device is not on line
    NoAnswer,   // the device did not answer in time
};

// The kind as the alarm history names it: "CEZA", "Hatta değil", "Cevap yok".
std::string alarmKindText(AlarmKind kind);

// The text of a "Hattayok" alarm: "<serial> Seri Nolu cihaz hatta değil."
std::string notOnLineAlarmText(std::string_view serial);

struct AlarmEntry {
    std::uint64_t id = 0;     // unique in the history, rising with every alarm
    std::int64_t timeMs = 0;  // milliseconds since 1970-01-01 UTC
    AlarmKind kind = AlarmKind::Penalty;
    std::string serial;
    std::string deviceName;
    std::string text;
    bool acknowledged = false;
};

class AlarmHistory {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    // capacity 0 counts as 1.
    explicit AlarmHistory(std::size_t capacity = kDefaultCapacity);

    // Puts the alarm on top and gives its id; when the history was full, the
    // oldest entry goes (droppedOldest() says so until the next record).
    std::uint64_t record(std::int64_t timeMs, AlarmKind kind, std::string serial, std::string deviceName,
                         std::string text);
    bool droppedOldest() const { return droppedOldest_; }

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    // Row 0 is the newest. Rows past the end are not there: check size().
    const AlarmEntry& at(std::size_t row) const { return entries_.at(row); }
    // The row of an entry, or nothing once it went (or never was).
    std::optional<std::size_t> rowOf(std::uint64_t id) const;

    // Acknowledges the entries still there with these ids; returns how many
    // were not acknowledged before.
    std::size_t acknowledge(std::span<const std::uint64_t> ids);
    std::size_t acknowledgeAll();
    std::size_t unacknowledged() const { return unacknowledged_; }

private:
    std::size_t capacity_;
    std::deque<AlarmEntry> entries_;  // newest first
    std::uint64_t nextId_ = 1;
    std::size_t unacknowledged_ = 0;
    bool droppedOldest_ = false;
};

}  // namespace izleme
