/*
 * Holds the relay's setting registers as two constant tables, the write groups and the settings,
 * and answers lookups by keyword, register or scenario key with linear searches that return null
 * when nothing matches. A compile-time check ties the two tables together, so an edit that breaks
 * their agreement stops the build. Values move as fixed-point integers: encodeSetting scales a
 * number to its register value, and splitBytes and settingsWriteFields turn register values into
 * the byte texts of a write. settingText and readBackText turn register values back into text.
 * parseSettingEntry and readFit check typed text and read values against a box's limits and
 * decimals.
 */
#include "control/core/RelaySettings.h"

#include <array>
#include <cmath>

#include "registers/core/RegisterReadings.h"
#include "server/core/Keywords.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme {
namespace {

// Each group covers count consecutive registers from firstRegister, so registers 176..178 lie in
// no group. A setting's group field is its index in this array, so reordering the array means
// renumbering the settings' group fields.
constexpr std::array<SettingsGroup, 4> kGroups = {{
    {kw::akmgerilimyaz, 166, 3, "GroupBox15", "Akım-Gerilim Trafosu ", "Button7",
     "Akım-Gerilim Trafo Değerleri yazılıyor.Lütfen bekleyin..."},
    {kw::cezasiniryaz, 169, 4, "GroupBox23", "Ceza Sınırları-Program", "Button17",
     "Ceza sınır Değerleri yazılıyor.Lütfen bekleyin..."},
    {kw::almacikmasureyaz, 173, 3, "GroupBox4", "Alma Çıkarma Süreleri", "Button5",
     "Alma-Çıkma süreleri yazılıyor.Lütfen bekleyin..."},
    {kw::reakkaporanyaz, 179, 2, "GroupBox19", "Reaktif Kapasitif Oran", "Button11",
     "Reaktif-Kapasitif oranlar yazılıyor.Lütfen bekleyin..."},
}};

using C = SettingCoding;
// Fields run register, key, coding, box, caption, decimals, minimum, maximum, initial, label,
// group. Limits and start are register values, so the power factor range 800..1000 stands for
// 0.800..1.000 and the time start 100 for 10.0 s.
constexpr std::array<RelaySetting, 12> kSettingTable = {{
    {166, "vtRatio", C::Integer, "spinvt", "VT (Gerilim Trafosu)", 0, 1, 2000, 1, "LBLVT", 0},
    {167, "ctRatio", C::Integer, "spinCT", "CT (Akım Trafosu)", 0, 1, 2000, 10, "LBLCT", 0},
    {168, "reactiveDirection", C::Integer, "spinreaktifhesyon", "Reaktif Hesap Yön", 0, 0, 5, 1, "lblreaktifhesyon", 0},
    {169, "targetCosInductive", C::Thousandths, "spinhedefcosind", "Hedef Cos İnd", 3, 800, 1000, 1000, "LBLhdfcosind",
     1},
    {170, "targetCosCapacitive", C::Thousandths, "spinhedefcoskap", "Hedef Cos Kap.", 3, 800, 1000, 1000,
     "LBLhdfcoskap", 1},
    {171, "stageCount", C::Integer, "spinkademesayisi", "Kademe Sayısı", 0, 5, 50, 12, "lblkdmsayisi", 1},
    {172, "program", C::Integer, "spinprogram", "Program", 0, 1, 10, 10, "lblprogram", 1},
    {173, "switchInSeconds", C::Tenths, "spinalmasure", "Kademe Alma Süre", 0, 10, 18000, 100, "lblalmasure", 2},
    {174, "switchOutSeconds", C::Tenths, "spincikmasure", "Kademe Çıkma Süre", 0, 10, 18000, 100, "lblcikmasure", 2},
    {175, "dischargeSeconds", C::Tenths, "spindesarjsure", "Kademe Deşarj Süre", 0, 10, 18000, 140, "lbldesarjsure", 2},
    {179, "reactiveRatio", C::Tenths, "spinreaktiforan", "Reaktif Oran", 0, 0, 990, 100, "lblreaktiforan", 3},
    {180, "capacitiveRatio", C::Tenths, "spinkapasitiforan", "Kapasitif Oran", 0, 0, 990, 150, "lblkapasitiforan", 3},
}};

// Constexpr so that consistent() can run inside the static_assert; the callers here pass only
// 0..3.
constexpr std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The table holds together: each setting in the group that carries its
// register, a box never finer than the coding, limits and start in steps of
// the box.
constexpr bool consistent() {
    // For switchInSeconds, Tenths gives one digit and the box holds no decimals, so step is 10;
    // 10, 18000 and 100 are all multiples of it, and a start of 105 would fail the build.
    for (const RelaySetting& s : kSettingTable) {
        if (s.group >= kGroups.size()) return false;
        const SettingsGroup& g = kGroups[s.group];
        if (s.reg < g.firstRegister || s.reg >= g.firstRegister + g.count) return false;
        // The digits are worked out inline because codingDigits is not constexpr and cannot run in
        // a constant expression.
        const int digits = s.coding == C::Thousandths ? 3 : s.coding == C::Tenths ? 1 : 0;
        if (s.decimals < 0 || s.decimals > digits) return false;
        const std::int64_t step = pow10(digits - s.decimals);
        if (s.minimum % step != 0 || s.maximum % step != 0 || s.initial % step != 0) return false;
        if (!(s.minimum <= s.initial && s.initial <= s.maximum)) return false;
    }
    // The group counts 3+4+3+2 must add up to the twelve settings, so a group that counts a
    // register with no setting is caught.
    int n = 0;
    for (const SettingsGroup& g : kGroups) n += g.count;
    return n == static_cast<int>(kSettingTable.size());
}
static_assert(consistent());

// The register step that one box unit spans: 10 for a time box with no decimals, 1 for a power
// factor box with three.
std::int64_t step(const RelaySetting& setting) { return pow10(codingDigits(setting.coding) - setting.decimals); }

// Only space and tab count as blanks; a newline or any other whitespace makes the entry
// NotANumber.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::span<const SettingsGroup> settingsGroups() { return kGroups; }

const SettingsGroup* settingsGroup(std::string_view keyword) {
    for (const SettingsGroup& g : kGroups)
        if (g.keyword == keyword) return &g;
    return nullptr;
}

std::span<const RelaySetting> relaySettings() { return kSettingTable; }

const RelaySetting* relaySetting(int reg) {
    for (const RelaySetting& s : kSettingTable)
        if (s.reg == reg) return &s;
    return nullptr;
}

const RelaySetting* relaySetting(std::string_view key) {
    for (const RelaySetting& s : kSettingTable)
        if (s.key == key) return &s;
    return nullptr;
}

// A register with no table entry, such as 176, reads as Integer.
SettingCoding settingCoding(int reg) {
    const RelaySetting* s = relaySetting(reg);
    return s != nullptr ? s->coding : SettingCoding::Integer;
}

int codingDigits(SettingCoding coding) {
    return coding == SettingCoding::Thousandths ? 3 : coding == SettingCoding::Tenths ? 1 : 0;
}

// The value is scaled in long double, then halves round to even: 12.25 s as Tenths is 122.5,
// giving 122, and 0.95 as Thousandths gives 950.
std::int64_t encodeSetting(SettingCoding coding, double value) {
    return roundHalfEven(static_cast<long double>(value) * static_cast<long double>(pow10(codingDigits(coding))));
}

// C++ division truncates toward zero, so 300 gives high 1 and low 44.
ByteSplit splitBytes(std::int64_t value) {
    const std::int64_t low = value % 256;
    return {(value - low) / 256, low};
}

// For the values 100, 100, 140 the fields are the serial, then 0, 100, 0, 100, 0, 140.
std::vector<std::string> settingsWriteFields(const std::string& serial, std::span<const std::int64_t> values) {
    std::vector<std::string> fields{serial};
    fields.reserve(1 + 2 * values.size());
    for (const std::int64_t v : values) {
        const ByteSplit b = splitBytes(v);
        fields.push_back(std::to_string(b.high));
        fields.push_back(std::to_string(b.low));
    }
    return fields;
}

// Whole part and fraction are split with integer arithmetic, so the text is exact. 1000 for a
// power factor keeps all three decimals, "1.000", because the box holds three.
std::string settingText(const RelaySetting& setting, std::int64_t registerValue, char decimalSeparator) {
    const int digits = codingDigits(setting.coding);
    const std::int64_t scale = pow10(digits);
    const bool negative = registerValue < 0;
    // Negating through uint64 handles even the most negative int64 without overflow. For a time,
    // -5 gives "-0", then the fraction "5", so "-0.5".
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(registerValue) : static_cast<std::uint64_t>(registerValue);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / static_cast<std::uint64_t>(scale));
    if (digits == 0) return text;
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
    // Left zeros restore the fraction's full width: 5 in thousandths becomes "005".
    fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    while (static_cast<int>(fraction.size()) > setting.decimals && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += decimalSeparator + fraction;
    return text;
}

// The checks run in the order no value, limits, step, so a value that is both out of range and too
// fine reports OutOfRange. A time word of 105 lies within 10..18000 but is not a multiple of 10,
// so it is TooPrecise.
ReadFit readFit(const RelaySetting& setting, double registerValue) {
    if (holdsNoValue(registerValue) || !std::isfinite(registerValue)) return ReadFit::NoValue;
    const std::optional<std::uint16_t> word = registerWord(registerValue);
    // A value that registerWord does not yield as a 16-bit word counts as nothing read.
    if (!word) return ReadFit::NoValue;
    if (*word < setting.minimum || *word > setting.maximum) return ReadFit::OutOfRange;
    if (*word % step(setting) != 0) return ReadFit::TooPrecise;
    return ReadFit::Fits;
}

// Tracing " 0,95 " for a power factor box: the blanks go, whole is "0" and fraction "95". Two
// decimals fit the box's three, the fraction is padded to "950", and "0950" gives 950, which lies
// within 800..1000.
SettingEntry parseSettingEntry(const RelaySetting& setting, std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::string whole, fraction;
    bool separator = false;
    for (const char c : text) {
        if (c == ',' || c == '.') {
            // A second separator, as in "1.000,5", makes the text NotANumber.
            if (separator) return {EntryProblem::NotANumber, 0};
            separator = true;
        } else if (c >= '0' && c <= '9') {
            (separator ? fraction : whole).push_back(c);
        } else {
            return {EntryProblem::NotANumber, 0};
        }
    }
    if (whole.empty() && fraction.empty()) return {EntryProblem::Empty, 0};
    // Trailing zeros of the fraction change nothing: "0.9500" is 0.950.
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // The check runs on the trimmed fraction, so "10,0" passes a whole-number time box while
    // "10,5" is TooPrecise.
    if (static_cast<int>(fraction.size()) > setting.decimals) return {EntryProblem::TooPrecise, 0};
    while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
    // Beyond twelve digits it is far outside any box; no overflow on the way.
    if (whole.size() > 12) return {EntryProblem::OutOfRange, 0};
    const int digits = codingDigits(setting.coding);
    // Padding to the coding's digits turns the digit string into the register value: "12" in a
    // time box becomes "120".
    fraction.append(static_cast<std::size_t>(digits) - fraction.size(), '0');
    std::int64_t value = 0;
    for (const char c : whole + fraction) value = value * 10 + (c - '0');
    if (negative) value = -value;
    // The value is returned with OutOfRange as well; "-0,95" gives -950 here.
    if (value < setting.minimum || value > setting.maximum) return {EntryProblem::OutOfRange, value};
    return {EntryProblem::None, value};
}

// A Tenths value is cut by integer division, so 105 shows "10". A power factor always shows three
// decimals through the "0.000" mask.
std::string readBackText(const RegisterTable& table, int row, int reg, char decimalSeparator) {
    const SettingCoding coding = settingCoding(reg);
    const double v = table.value(row, reg);
    const std::optional<std::uint16_t> word = holdsNoValue(v) ? std::nullopt : registerWord(v);
    // A power factor keeps its shape in dashes: "-,---" under a decimal comma.
    if (!word) return coding == SettingCoding::Thousandths ? std::string("-") + decimalSeparator + "---" : "-";
    switch (coding) {
        case SettingCoding::Thousandths:
            return formatMask(*word / 1000.0, "0.000", decimalSeparator);
        case SettingCoding::Tenths:
            return std::to_string(*word / 10);
        case SettingCoding::Integer:
            break;
    }
    return std::to_string(*word);
}

}  // namespace izleme
