// Register pairs for the tests: a 32-bit reading stored as the two registers
// a device sends for it.
#pragma once

#include <cstdint>

#include "registers/core/RegisterTable.h"

namespace izleme::test {

// Stores a signed 32-bit reading as the register pair hi, lo at reg of row.
inline void setPair(RegisterTable& t, int row, int reg, std::int32_t reading) {
    const auto bits = static_cast<std::uint32_t>(reading);
    t.setValue(row, reg, bits >> 16);
    t.setValue(row, reg + 1, bits & 0xFFFF);
}

}  // namespace izleme::test
