// The readings of every device, within the program's bounds.
#include "trend/core/TrendHistory.h"

namespace izleme {

TrendHistory::TrendHistory(TrendLimits limits) : limits_(limits) {}

void TrendHistory::add(const std::string& serial, const Reading& reading) {
    if (limits_.maxReadingsPerDevice == 0) return;
    DeviceHistory& history = devices_[serial];
    if (history.size() >= limits_.maxReadingsPerDevice)
        drop(history, history.size() - limits_.maxReadingsPerDevice + 1);
    const std::size_t before = history.bytes();
    history.add(reading);
    bytes_ += history.bytes() - before;
    // The new reading itself stays, even when it alone is over the bound.
    while (bytes_ > limits_.maxBytes) {
        if (!dropOldestOfAll()) break;
    }
}

const DeviceHistory& TrendHistory::of(const std::string& serial) const {
    static const DeviceHistory none;
    const auto it = devices_.find(serial);
    return it == devices_.end() ? none : it->second;
}

bool TrendHistory::dropOldestOfAll() {
    DeviceHistory* oldest = nullptr;
    std::size_t total = 0;
    for (auto& [serial, history] : devices_) {
        total += history.size();
        if (history.empty()) continue;
        if (oldest == nullptr || history.firstTime() < oldest->firstTime()) oldest = &history;
    }
    // The reading just added is never dropped.
    if (oldest == nullptr || total <= 1) return false;
    drop(*oldest, 1);
    return true;
}

void TrendHistory::drop(DeviceHistory& history, std::size_t count) {
    const std::size_t before = history.bytes();
    history.dropOldest(count);
    bytes_ -= before - history.bytes();
}

}  // namespace izleme
