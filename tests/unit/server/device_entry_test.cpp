// Rules of the device list.
#include "server/core/DeviceEntry.h"

#include <gtest/gtest.h>

#include <vector>

namespace izleme {
namespace {

using namespace std::string_literals;

// Only ASCII a..z are raised. Single-byte Turkish letters such as 0xFE, 0xE7 and 0xFD, and the
// characters just outside a..z, stay as they are.
TEST(DeviceEntry, GroupCaptionUpperCasesOnlyAtoZ) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"merkez", "MERKEZ"},
        {"MeRkEz 2", "MERKEZ 2"},
        {"\xFE" "ube \xE7" "ar\xFE\xFD", "\xFE" "UBE \xE7" "AR\xFE\xFD"},  // şube çarşı: ş ç ı stay
        {"az{}@`", "AZ{}@`"},  // the neighbours of a and z stay
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(device::groupCaption(in), out) << in;
    // Captions that differ only in ASCII case become the same group.
    EXPECT_EQ(device::groupCaption("ankara"), device::groupCaption("AnKaRa"));
}

TEST(DeviceEntry, KindOfModel) {
    // The match is exact and case-sensitive: a lower-case model, a trailing blank or an empty
    // string all give -1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"KRT100", 0}, {"KLM200", 3}, {"ZDN100", 4}, {"krt100", -1}, {"KRT100 ", -1}, {"", -1}, {"ABC", -1},
    };
    for (const auto& [model, kind] : cases) EXPECT_EQ(device::kindOfModel(model), kind) << model;
}

TEST(DeviceEntry, ModelOfKindNamesEveryKnownKindBack) {
    for (const char* model : {"KRT100", "KLM200", "ZDN100"})
        EXPECT_EQ(device::modelOfKind(device::kindOfModel(model)), model);
    // Kinds with no model, kindNone among them, give an empty name.
    for (int kind : {device::kindNone, 1, 2, 5}) EXPECT_EQ(device::modelOfKind(kind), "") << kind;
}

TEST(DeviceEntry, NameOfACaption) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ana Pano", "12"},
        {"Pano No: 2", "77"},  // a name that holds " No: " itself keeps it
        {"", "5"},
        {"\xDE"
         "ube Sayac\xFD",
         "14001"},
    };
    // deviceNameOf undoes entryCaption by cutting at the last " No: ". Pano No: 2 with serial 77
    // therefore reads back as Pano No: 2.
    for (const auto& [name, serial] : cases) {
        EXPECT_EQ(device::deviceNameOf(device::entryCaption(name, serial)), name) << name;
    }
    // Text without the marker comes back whole.
    EXPECT_EQ(device::deviceNameOf("no serial"), "no serial");
}

TEST(DeviceEntry, SerialOfACaption) {
    struct Case {
        std::string name, serial;
        std::string text, trimmed, meter;
        std::optional<std::int64_t> value;
    };
    // serialText takes what follows the first colon, at most ten bytes. A 14-digit serial keeps
    // its leading blank and nine digits, and Saat 10:30 yields 30 No: 77. serialValue accepts a
    // sign, but not a trailing blank.
    const std::vector<Case> cases = {
        {"Pano", "123456", " 123456", "123456", "123456", 123456},
        {"Pano", "12345678901234", " 123456789", "123456789", "123456789", 123456789},  // 10 bytes only
        {"Pano", "", " ", "", "", std::nullopt},
        {"Pano", "12 ", " 12 ", "12", "12 ", std::nullopt},  // a trailing blank is no integer
        {"Saat 10:30", "77", "30 No: 77", "30 No: 77", "30 No: 77", std::nullopt},  // the first ":" wins
        {"Pano", "-5", " -5", "-5", "-5", -5},
    };
    for (const auto& c : cases) {
        const std::string caption = device::entryCaption(c.name, c.serial);
        SCOPED_TRACE(caption);
        EXPECT_EQ(caption, c.name + " No: " + c.serial);
        const std::string text = device::serialText(caption);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(device::trimBlanks(text), c.trimmed);
        EXPECT_EQ(device::trimLeadingBlanks(text), c.meter);
        EXPECT_EQ(device::serialValue(text), c.value);
    }
    EXPECT_EQ(device::serialText("no colon"), "");
    EXPECT_EQ(device::trimBlanks("\t 12\r\n"), "12");
}

}  // namespace
}  // namespace izleme
