// Finding a typed text in a device caption the Turkish way.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/core/Cp1254.h"
#include "toolkit/core/TurkishFold.h"

using izleme::containsFolded;
using izleme::containsTurkish;
using izleme::foldTurkish;
using izleme::foldTurkishCp1254;

namespace {

struct SearchCase {
    const char* caption;
    const char* typed;
    bool found;
};

// Captions as the device list shows them, and what an operator types.
const SearchCase kCases[] = {
    {"IŞIK No: 1", "ıs", true},  // ı finds I, s finds Ş
    {"IŞIK No: 1", "ış", true},
    {"IŞIK No: 1", "is", false},  // i is not the small of I
    {"IŞIK No: 1", "IŞ", true},
    {"İŞ MERKEZİ No: 7", "is", true},  // İ folds to i
    {"İŞ MERKEZİ No: 7", "iş", true},
    {"İŞ MERKEZİ No: 7", "ış", false},  // ı is not the small of İ
    {"İŞ MERKEZİ No: 7", "İŞ", true},
    {"İŞ MERKEZİ No: 7", "I", false},  // I is the capital of ı
    {"ŞUBE 3 No: 12", "şube", true},
    {"ŞUBE 3 No: 12", "ŞuBe", true},
    {"Şube 3 No: 12", "sube", true},   // a letter typed without its mark finds it with one
    {"SUBE 3 No: 12", "şube", false},  // a letter typed with its mark finds only itself
    {"Çay Ocağı No: 5", "cay ocagı", true},
    {"Çay Ocağı No: 5", "ÇAY OCAĞI", true},
    {"Çay Ocağı No: 5", "ocagi", false},  // the last letter is ı, and i finds only i
    {"Gölbaşı Ünite No: 9", "gölbaşı ü", true},
    {"Gölbaşı Ünite No: 9", "golbası unite", true},
    {"Gölbaşı Ünite No: 9", "gölbası ünıte", false},
    {"Kâr Pano No: 2", "kar", true},
    {"Kâr Pano No: 2", "KÂR", true},
    {"Pano 12 No: 100012", "00012", true},
    {"Pano 12 No: 100012", "no: 1", true},
    {"Pano 12 No: 100012", "", true},  // nothing typed: everything stays
    {"Pano", "Panolar", false},        // a needle longer than the caption
    {"", "a", false},
    {"ÀÉÎÕÜ", "àéîõü", true},  // other letters by their lowercase
    {"ÀÉÎÕÜ", "aeiou", true},
    {"ПОДСТАНЦИЯ", "подстанция", true},
};

TEST(TurkishSearch, FindsCaptionsByTable) {
    for (const SearchCase& c : kCases) {
        EXPECT_EQ(containsTurkish(c.caption, c.typed), c.found) << "'" << c.typed << "' in '" << c.caption << "'";
    }
}

TEST(TurkishSearch, CodePage1254CaptionsFoldAsTheirUtf8) {
    for (const SearchCase& c : kCases) {
        const auto bytes = izleme::cp1254::fromUtf8(c.caption);
        if (!bytes) continue;  // Cyrillic is not in the code page
        EXPECT_EQ(foldTurkishCp1254(*bytes), foldTurkish(c.caption)) << c.caption;
        EXPECT_EQ(containsFolded(foldTurkishCp1254(*bytes), foldTurkish(c.typed)), c.found)
            << "'" << c.typed << "' in '" << c.caption << "'";
    }
}

TEST(TurkishSearch, FoldsTheTurkishPairs) {
    EXPECT_EQ(foldTurkish("IİıiŞşĞğÇçÖöÜü"), U"ıiıişşğğççööüü");
    EXPECT_EQ(foldTurkish("ABCXYZ"), U"abcxyz");
    EXPECT_EQ(foldTurkish("×÷ŸŒŠ"), U"×÷ÿœš");
}

TEST(TurkishSearch, MalformedUtf8NeverReadsPastTheText) {
    // A cut sequence at the end, a stray continuation byte, an overlong form
    // and a surrogate: one replacement character for each bad byte.
    EXPECT_EQ(foldTurkish(std::string("A\xC5", 2)), U"a\uFFFD");
    EXPECT_EQ(foldTurkish(std::string("\x80Z", 2)), U"\uFFFDz");
    EXPECT_EQ(foldTurkish(std::string("\xC0\xAF", 2)), U"\uFFFD\uFFFD");
    EXPECT_EQ(foldTurkish(std::string("\xED\xA0\x80", 3)), U"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(foldTurkish(std::string("\xF0\x9F\x98\x80", 4)), U"\U0001F600");
    EXPECT_FALSE(containsTurkish(std::string("\xE2\x82", 2), "\xE2\x82\xAC"));
}

}  // namespace
