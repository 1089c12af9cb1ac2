// The register table: storage and bounds-checked access.
#include "registers/core/RegisterTable.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace izleme {
namespace {

// Rows are 1-based: row 1 starts at 0 and row 3 of width 256 starts at 512. Every caller here
// checks the row with isValidRow first.
std::size_t rowStart(int row, int width) { return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width); }

}  // namespace

// Three flat row-major arrays: 250×256 values at kNoValue, 250×1024 byte cells at kNoByte, and
// 250×256 arrival marks, each not arrived.
RegisterTable::RegisterTable()
    : values_(static_cast<std::size_t>(kDeviceRowCount) * kRegisterCount, kNoValue),
      bytes_(static_cast<std::size_t>(kDeviceRowCount) * kByteCellCount, kNoByte),
      arrivals_(static_cast<std::size_t>(kDeviceRowCount) * kRegisterCount) {}

// With no clock set, uses wall-clock milliseconds since the Unix epoch; a clock that is set
// replaces it for every arrival stamp.
std::int64_t RegisterTable::now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The span points into the table's storage, so it shows later writes and is valid only while the
// table lives.
ValueRow RegisterTable::values(int row) const {
    if (!isValidRow(row)) throw std::out_of_range("device row outside 1..250");
    return ValueRow(values_.data() + rowStart(row, kRegisterCount), kRegisterCount);
}

ByteRow RegisterTable::bytes(int row) const {
    if (!isValidRow(row)) throw std::out_of_range("device row outside 1..250");
    return ByteRow(bytes_.data() + rowStart(row, kByteCellCount), kByteCellCount);
}

// An out-of-range read returns the same mark as a register that never received a value, so the two
// cannot be told apart here.
double RegisterTable::value(int row, int reg) const {
    if (!isValidRow(row) || !isValidRegister(reg)) return kNoValue;
    return values_[rowStart(row, kRegisterCount) + static_cast<std::size_t>(reg)];
}

bool RegisterTable::setValue(int row, int reg, double v) {
    if (!isValidRow(row) || !isValidRegister(reg)) return false;
    values_[rowStart(row, kRegisterCount) + static_cast<std::size_t>(reg)] = v;
    return true;
}

// Unlike setValue, this also records the arrival time; later setValue calls keep that mark.
bool RegisterTable::storeArrived(int row, int reg, double v, std::int64_t at) {
    if (!isValidRow(row) || !isValidRegister(reg)) return false;
    const std::size_t i = rowStart(row, kRegisterCount) + static_cast<std::size_t>(reg);
    values_[i] = v;
    arrivals_[i] = Arrival{true, at};
    return true;
}

bool RegisterTable::hasArrived(int row, int reg) const {
    if (!isValidRow(row) || !isValidRegister(reg)) return false;
    return arrivals_[rowStart(row, kRegisterCount) + static_cast<std::size_t>(reg)].arrived;
}

// hasArrived does the bounds check, so an out-of-range cell gives nothing.
std::optional<std::int64_t> RegisterTable::arrivedAt(int row, int reg) const {
    if (!hasArrived(row, reg)) return std::nullopt;
    return arrivals_[rowStart(row, kRegisterCount) + static_cast<std::size_t>(reg)].at;
}

// Byte cells are indexed apart from registers: the reply parser writes register r's two bytes to
// cells 4r and 4r + 1.
std::int32_t RegisterTable::byteCell(int row, int cell) const {
    if (!isValidRow(row) || cell < 0 || cell >= kByteCellCount) return kNoByte;
    return bytes_[rowStart(row, kByteCellCount) + static_cast<std::size_t>(cell)];
}

bool RegisterTable::setByteCell(int row, int cell, std::int32_t v) {
    if (!isValidRow(row) || cell < 0 || cell >= kByteCellCount) return false;
    bytes_[rowStart(row, kByteCellCount) + static_cast<std::size_t>(cell)] = v;
    return true;
}

// Arrival{} clears both the arrived flag and its time.
void RegisterTable::resetRow(int row) {
    if (!isValidRow(row)) return;
    auto v = values_.begin() + static_cast<std::ptrdiff_t>(rowStart(row, kRegisterCount));
    std::fill(v, v + kRegisterCount, kNoValue);
    auto b = bytes_.begin() + static_cast<std::ptrdiff_t>(rowStart(row, kByteCellCount));
    std::fill(b, b + kByteCellCount, kNoByte);
    auto a = arrivals_.begin() + static_cast<std::ptrdiff_t>(rowStart(row, kRegisterCount));
    std::fill(a, a + kRegisterCount, Arrival{});
}

// Only row 1 is cleared; the device row setting stays as it was.
void RegisterTable::resetForDeviceSelection() {
    resetRow(1);
    cursor_ = 0;
}

}  // namespace izleme
