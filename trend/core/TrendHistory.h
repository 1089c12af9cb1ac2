// The readings of every device that replied, each device's own history, for
// the life of the program: at most maxReadingsPerDevice per device (its
// oldest go first) and maxBytes in all (then the oldest readings of all
// devices go first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "registers/core/Reading.h"
#include "trend/core/DeviceHistory.h"

namespace izleme {

struct TrendLimits {
    std::size_t maxReadingsPerDevice = 100'000;
    std::size_t maxBytes = 250u * 1024u * 1024u;
};

class TrendHistory {
public:
    explicit TrendHistory(TrendLimits limits = {});

    // Adds a reading to the history of the device with this serial.
    void add(const std::string& serial, const Reading& reading);

    // The device's history; an empty one for a device that never replied.
    const DeviceHistory& of(const std::string& serial) const;
    std::size_t deviceCount() const { return devices_.size(); }

    // The bytes the histories hold.
    std::size_t bytes() const { return bytes_; }
    const TrendLimits& limits() const { return limits_; }

private:
    // Drops the oldest reading of all devices; false when there is none.
    bool dropOldestOfAll();
    void drop(DeviceHistory& history, std::size_t count);

    TrendLimits limits_;
    std::map<std::string, DeviceHistory> devices_;
    std::size_t bytes_ = 0;
};

}  // namespace izleme
