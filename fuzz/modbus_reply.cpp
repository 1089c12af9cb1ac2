// The reading of the bytes a serial device sent back, against a reading of
// this target's own with its own CRC-16/MODBUS (bitwise, reflected polynomial
// 0xA001, start 0xFFFF, low byte first on the line):
// - the input as it came: nothing, a bad CRC, a function 3 reply whose byte
//   count is even and matches the length (its registers, high byte first), an
//   exception (five bytes, bit 7 of the function code), or another frame;
// - a function 3 reply built here from the input (address and register values
//   taken from its bytes) is read back as exactly its registers, and the same
//   frame with one bit flipped (a bit the input chooses) is a bad CRC.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "registers/core/ModbusRtu.h"

namespace {

using izleme::modbus::ReplyReading;

std::uint16_t crc16(std::string_view bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

std::uint8_t byteAt(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

bool endsWithItsCrc(std::string_view frame) {
    if (frame.size() < 2) return false;
    const std::uint16_t crc = crc16(frame.substr(0, frame.size() - 2));
    return byteAt(frame, frame.size() - 2) == (crc & 0xFF) && byteAt(frame, frame.size() - 1) == (crc >> 8);
}

void expectReading(std::string_view frame) {
    const ReplyReading r = izleme::modbus::readReply(frame);
    if (frame.empty()) {
        if (r.kind != ReplyReading::Kind::NoReply) std::abort();
        return;
    }
    if (!endsWithItsCrc(frame)) {
        if (r.kind != ReplyReading::Kind::BadCrc) std::abort();
        return;
    }
    const std::size_t n = frame.size();
    if (n >= 5 && byteAt(frame, 1) == 3 && byteAt(frame, 2) % 2 == 0 && n == 5u + byteAt(frame, 2)) {
        std::vector<std::uint16_t> registers;
        for (std::size_t i = 3; i + 2 < n; i += 2)
            registers.push_back(static_cast<std::uint16_t>(byteAt(frame, i) * 256 + byteAt(frame, i + 1)));
        if (r.kind != ReplyReading::Kind::Registers || r.registers != registers || r.address != byteAt(frame, 0) ||
            r.function != 3)
            std::abort();
        return;
    }
    if (n == 5 && (byteAt(frame, 1) & 0x80) != 0) {
        if (r.kind != ReplyReading::Kind::Exception || r.exceptionCode != byteAt(frame, 2)) std::abort();
        return;
    }
    if (r.kind != ReplyReading::Kind::Other) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool crcHolds = crc16("123456789") == 0x4B37 && crc16("") == 0xFFFF &&
                                 endsWithItsCrc(std::string("\x01\x03\x00\x00\x00\x46\xC4\x38", 8));
    if (!crcHolds) std::abort();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    expectReading(input);
    (void)izleme::modbus::hexBytes(input);

    // A register reply of this target's making: the first byte the address,
    // then register values high byte first, at most 125 registers.
    if (size == 0) return 0;
    const std::size_t count = std::min<std::size_t>((size - 1) / 2, 125);
    std::string frame{static_cast<char>(data[0]), 3, static_cast<char>(2 * count)};
    std::vector<std::uint16_t> registers;
    for (std::size_t i = 0; i < count; ++i) {
        registers.push_back(static_cast<std::uint16_t>(data[1 + 2 * i] << 8 | data[2 + 2 * i]));
        frame += static_cast<char>(data[1 + 2 * i]);
        frame += static_cast<char>(data[2 + 2 * i]);
    }
    const std::uint16_t crc = crc16(frame);
    frame += static_cast<char>(crc & 0xFF);
    frame += static_cast<char>(crc >> 8);

    const ReplyReading r = izleme::modbus::readReply(frame);
    if (r.kind != ReplyReading::Kind::Registers || r.registers != registers || r.address != data[0] || r.function != 3)
        std::abort();

    const std::size_t bit = data[size - 1] % (8 * frame.size());
    std::string flipped = frame;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    if (izleme::modbus::readReply(flipped).kind != ReplyReading::Kind::BadCrc) std::abort();
    return 0;
}
