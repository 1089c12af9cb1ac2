// The settings of a compensation relay, registers 166..180, described once:
// each setting's register and coding, its spin box on the page "Ayarlar"
// (name, caption, limits, decimals, start value), its read-back label, and the
// four write groups with their keywords. The page, the write, the read-back
// and merkez-sim all take them from here. Also how a register value travels
// (its high and low byte), how a box's text becomes a register value, and
// whether a value read fits its box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "registers/core/RegisterTable.h"

namespace izleme {

inline constexpr int kFirstSettingRegister = 166;  // the refresh runs the read-back update here
inline constexpr int kLastSettingRegister = 180;   // the settings reply runs up to here

enum class SettingCoding {
    Integer,      // the integer itself; reads back as the register's low 16 bits
    Thousandths,  // value x 1000 (a power factor); reads back as register / 1000 with "0.000"
    Tenths,       // value x 10 (a time or a ratio limit); reads back as register / 10, integer division
};

// One setting. Limits and start value are register values, so that they are
// exact: a power factor of 0.8 is 800, a time of 1 s is 10.
struct RelaySetting {
    int reg;
    std::string_view key;  // its name in a merkez-sim scenario
    SettingCoding coding;
    std::string_view box;      // objectName of its spin box
    std::string_view caption;  // label beside the box (UTF-8)
    int decimals;              // decimals the box holds: 0 a whole-number box
    std::int64_t minimum, maximum, initial;
    std::string_view label;  // objectName of its read-back label
    std::size_t group;       // index in settingsGroups()
};

// One write message: its keyword and the consecutive registers it carries, and
// the group box with its "Set" button on the page.
struct SettingsGroup {
    std::string_view keyword;
    int firstRegister;
    int count;
    std::string_view groupBox;     // objectName of the group box
    std::string_view title;        // its caption (UTF-8)
    std::string_view button;       // objectName of its "Set" button
    std::string_view requestLine;  // the request line while the write goes out (UTF-8)
};

// "akmgerilimyaz" 166..168, "cezasiniryaz" 169..172, "almacikmasureyaz"
// 173..175, "reakkaporanyaz" 179..180.
std::span<const SettingsGroup> settingsGroups();
const SettingsGroup* settingsGroup(std::string_view keyword);

// The twelve settings in register order.
std::span<const RelaySetting> relaySettings();
const RelaySetting* relaySetting(int reg);
const RelaySetting* relaySetting(std::string_view key);

// The coding of a setting register (166..175, 179, 180).
SettingCoding settingCoding(int reg);
// Decimal digits of the register coding: 0, 1 or 3.
int codingDigits(SettingCoding coding);

// The register value of a setting: Round(value x 1000) or Round(value x 10),
// halves to even; an integer setting is rounded as well.
std::int64_t encodeSetting(SettingCoding coding, double value);

// low := x mod 256 and high := (x - low) / 256, both truncating toward zero,
// so the low byte of a negative value is negative and the high byte is not
// limited to 255 (2000 -> 7, 208; -950 -> -3, -182).
struct ByteSplit {
    std::int64_t high;
    std::int64_t low;
};
ByteSplit splitBytes(std::int64_t value);

// The fields after a write keyword: the serial, then the high and the low byte
// of each register value, as decimal text.
std::vector<std::string> settingsWriteFields(const std::string& serial, std::span<const std::int64_t> values);

// A register value as the setting's number, exact, with at least the box's
// decimals and no more than the coding needs (105 for a time is "10.5", 100 is
// "10"; 950 for a power factor is "0.950").
std::string settingText(const RelaySetting& setting, std::int64_t registerValue, char decimalSeparator);

// Whether a value read fits its box exactly.
enum class ReadFit {
    Fits,
    NoValue,     // the register holds the no-value mark: nothing was read
    OutOfRange,  // outside the box's limits
    TooPrecise,  // more decimals than the box holds (a fraction in a whole-number box)
};
ReadFit readFit(const RelaySetting& setting, double registerValue);

// A box's text read as the setting: "," and "." both stand for the decimal
// separator; blanks around it are allowed, nothing else.
enum class EntryProblem {
    None,
    Empty,       // no digit at all ("", "-", ",")
    NotANumber,  // anything but an optional "-", digits and one separator
    TooPrecise,  // more decimals than the box holds
    OutOfRange,  // a number outside the box's limits
};
struct SettingEntry {
    EntryProblem problem = EntryProblem::Empty;
    std::int64_t registerValue = 0;  // the exact register value, when there is a number
};
SettingEntry parseSettingEntry(const RelaySetting& setting, std::string_view text);

// What the read-back label of a setting register shows from the row. A
// register still holding the no-value mark shows "-" (a power factor "-.---").
std::string readBackText(const RegisterTable& table, int row, int reg, char decimalSeparator);

}  // namespace izleme
