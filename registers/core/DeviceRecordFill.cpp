// The device record fill: a "cihazenerji" record into the value table.
#include "registers/core/DeviceRecordFill.h"

#include <algorithm>
#include <optional>

#include "toolkit/core/NumberFormat.h"
#include "toolkit/core/SilentAbort.h"

namespace izleme {
namespace {

// Each pass reads at most one entry, so a record yields at most 201 entries, however long it is.
constexpr int kMaxPasses = 201;
constexpr std::size_t kEntryWidth = 8;
constexpr std::size_t kMinEntries = 45;
constexpr std::size_t kRowEntry = 43;
constexpr std::size_t kHourlyFirst = 30;  // entries 30..41 are stored divided by 3600
constexpr std::size_t kHourlyLast = 41;

std::string_view takeFront(std::string_view& rest, std::size_t n) {
    const std::string_view front = rest.substr(0, std::min(n, rest.size()));
    rest.remove_prefix(front.size());
    return front;
}

}  // namespace

// Each pass takes the leading character, a type character and up to eight more characters. The
// leading character is not checked against "$". Type "1" keeps the eight characters as they are.
// Type "0" puts the decimal separator after the fifth, so "$0" + "12345678" with ',' gives
// "12345,678". Any other type uses up the same characters and adds no entry.
std::vector<std::string> deviceRecordEntries(std::string_view record, char decimalSeparator) {
    std::vector<std::string> entries;
    if (record.empty() || record.front() != '$') return entries;
    std::string_view rest = record;
    for (int pass = 0; pass < kMaxPasses && !rest.empty(); ++pass) {
        takeFront(rest, 1);  // the "$" before each entry
        const std::string_view type = takeFront(rest, 1);
        const std::string_view chars = takeFront(rest, kEntryWidth);
        if (type == "1") {
            entries.emplace_back(chars);
        } else if (type == "0") {
            std::string entry(chars.substr(0, std::min<std::size_t>(5, chars.size())));
            entry += decimalSeparator;
            if (chars.size() > 5) entry.append(chars.substr(5));
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

void fillDeviceRecord(RegisterTable& table, std::string_view record, char decimalSeparator) {
    const std::vector<std::string> entries = deviceRecordEntries(record, decimalSeparator);
    // A short record stores nothing and does not throw.
    if (entries.size() < kMinEntries) return;

    // The row is checked before any value is stored, so a bad row leaves the table untouched.
    const std::string_view rowText = std::string_view(entries[kRowEntry]).substr(0, 5);
    const std::optional<std::int64_t> row = parseInteger(rowText);
    if (!row) throw SilentAbort("device record: row is not an integer");
    if (*row < 1 || *row > kDeviceRowCount) return;  // no such row: nothing stored
    const int target = static_cast<int>(*row);

    // Entries beyond the table's register count are ignored.
    const std::size_t count = std::min<std::size_t>(entries.size(), kRegisterCount);
    // Every value of one record gets the same arrival time.
    const std::int64_t arrivedAt = table.now();
    for (std::size_t j = 0; j < count; ++j) {
        std::optional<double> v = parseNumber(entries[j], decimalSeparator);
        // Values of earlier entries are already stored when a later entry fails here.
        if (!v) throw SilentAbort("device record: entry is not a number");
        // For example, 7200 in entry 30 is stored as 2.
        if (j >= kHourlyFirst && j <= kHourlyLast) *v /= 3600.0;
        table.storeArrived(target, static_cast<int>(j), *v, arrivedAt);
    }
}

}  // namespace izleme
