// The over-current relay's values: the output byte its pull request carries,
// and the texts the page shows of its clock and currents, one way whichever
// road they came by: its registers 0..11 or its own "akimdegerleri" texts.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace izleme {

// 16 for output 1, 32 for output 2, 64 for output 3: 0x00..0x70. It travels as
// this raw byte, so no output pulled puts a zero byte into the message.
char relayOutputByte(bool role1, bool role2, bool role3);

inline constexpr int kRelayRegisterCount = 12;

// How the page shows the relay's values: a current with one decimal in the
// locale's notation ("51,9" under a decimal comma), the date as "dd.MM.yyyy"
// and the time as "HH:mm:ss".
struct RelayRegisterTexts {
    std::string saat;
    std::string trh;
    std::array<std::string, 4> akim;
};

// What the relay's registers 0..11 show. Their 24 bytes, the high byte of
// each register first, are second, minute, hour, day, output byte, settings
// count, month, year of the century, then the currents I1, I2, I3 and It as
// four-byte single-precision values. A field whose bytes hold no value yet
// shows as dashes ("--" for a day, "----" for a year, "-" for a current).
RelayRegisterTexts relayRegisterTexts(std::span<const double, kRelayRegisterCount> registers, char decimalSeparator);

// The relay's own texts of an "akimdegerleri" reply, shown the same way. The
// relay writes its currents with a decimal point ("51.9"; a decimal comma is
// taken too), its date as day.month.year with the year of the century
// ("04.03.24") or in full, and its time as hour:minute:second. A text that is
// none of these is shown as it came.
std::string relayCurrentText(std::string_view relayText, char decimalSeparator);
std::string relayDateText(std::string_view relayText);
std::string relayTimeText(std::string_view relayText);

}  // namespace izleme
