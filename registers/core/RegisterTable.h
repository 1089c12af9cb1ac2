// The register table: the values and reply bytes of every device row, beside
// every register whether and when it arrived, the row that register replies
// write and the register where the next value goes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace izleme {

inline constexpr int kDeviceRowCount = 250;  // device rows 1..250
inline constexpr int kRegisterCount = 256;   // registers 0..255 per row
inline constexpr int kByteCellCount = 1024;  // byte cells 0..1023 per row
inline constexpr double kNoValue = -1.0;     // register value before anything arrived
inline constexpr std::int32_t kNoByte = -1;  // byte cell before anything arrived

// The no-value mark where the rules test for it: a register holding it reads
// as "nothing received" (the rules still compute with it where they do).
constexpr bool holdsNoValue(double v) { return v == kNoValue; }

using ValueRow = std::span<const double, kRegisterCount>;
using ByteRow = std::span<const std::int32_t, kByteCellCount>;

class RegisterTable {
public:
    // Milliseconds of some fixed epoch; the arrival time of a register.
    using Clock = std::function<std::int64_t()>;

    RegisterTable();

    static bool isValidRow(int row) { return row >= 1 && row <= kDeviceRowCount; }
    static bool isValidRegister(int reg) { return reg >= 0 && reg < kRegisterCount; }

    // Whole rows by device row number 1..250; std::out_of_range for any other row.
    ValueRow values(int row) const;
    ByteRow bytes(int row) const;

    // Single cells. Reads outside the table give kNoValue / kNoByte; writes
    // outside the table are refused (false) and change nothing. setValue
    // leaves the arrival of the register as it was.
    double value(int row, int reg) const;
    bool setValue(int row, int reg, double v);
    // A value received from a device: stored and marked as arrived at `at`.
    bool storeArrived(int row, int reg, double v, std::int64_t at);

    // Whether the register received a value since its row was last reset, and
    // when; false / nothing outside the table.
    bool hasArrived(int row, int reg) const;
    std::optional<std::int64_t> arrivedAt(int row, int reg) const;

    // The clock that stamps arrivals (the system clock in ms unless set).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    std::int64_t now() const;
    std::int32_t byteCell(int row, int cell) const;
    bool setByteCell(int row, int cell, std::int32_t v);

    // Every value of the row to kNoValue, every byte cell to kNoByte and every
    // register to "not arrived"; rows outside 1..250 are ignored. The cursor
    // is left alone.
    void resetRow(int row);

    // What selecting a compensation or over-current relay does to the table:
    // row 1 reset and the register cursor back to 0.
    void resetForDeviceSelection();

    // The row that register replies write: row 1 from the start.
    int deviceRow() const { return deviceRow_; }
    void setDeviceRow(int row) { deviceRow_ = row; }

    // The register where the register reply parser stores its next value.
    std::int32_t cursor() const { return cursor_; }
    void setCursor(std::int32_t reg) { cursor_ = reg; }

private:
    struct Arrival {
        bool arrived = false;
        std::int64_t at = 0;
    };

    std::vector<double> values_;
    std::vector<std::int32_t> bytes_;
    std::vector<Arrival> arrivals_;
    Clock clock_;
    int deviceRow_ = 1;  // replies that set no row (stage data) go to row 1
    std::int32_t cursor_ = 0;
};

}  // namespace izleme
