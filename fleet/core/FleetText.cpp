#include "fleet/core/FleetText.h"

#include <algorithm>

#include "toolkit/core/TurkishFold.h"

namespace izleme::fleet {
namespace {

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The small letter of a capital, the Turkish way (I is the capital of ı, İ of i).
char32_t lower(char32_t c) {
    if (c == U'I') return U'\u0131';
    if (c == U'\u0130') return U'i';
    if (c >= U'A' && c <= U'Z') return c + 32;
    switch (c) {
        case U'\u00C7':
            return U'\u00E7';  // Ç
        case U'\u011E':
            return U'\u011F';  // Ğ
        case U'\u00D6':
            return U'\u00F6';  // Ö
        case U'\u015E':
            return U'\u015F';  // Ş
        case U'\u00DC':
            return U'\u00FC';  // Ü
        case U'\u00C2':
            return U'\u00E2';  // Â
        case U'\u00CE':
            return U'\u00EE';  // Î
        case U'\u00DB':
            return U'\u00FB';  // Û
        default:
            return c;
    }
}

constexpr std::u32string_view alphabet = U"abc\u00E7defg\u011Fh\u0131ijklmno\u00F6prs\u015Ftu\u00FCvyz";

}  // namespace

std::u32string sortKey(std::string_view utf8) {
    std::u32string key = decode(utf8);
    for (char32_t& c : key) {
        const char32_t l = lower(c);
        // Letters with a circumflex sort with their plain letter.
        const char32_t plain = l == U'\u00E2' ? U'a' : l == U'\u00EE' ? U'i' : l == U'\u00FB' ? U'u' : l;
        if (plain >= U'0' && plain <= U'9') {
            c = 0x100 + (plain - U'0');
        } else if (const auto at = alphabet.find(plain); at != std::u32string_view::npos) {
            c = 0x200 + static_cast<char32_t>(at);
        } else if (plain < U'0') {
            c = plain;  // blanks and punctuation before digits, as in a dictionary
        } else {
            c = 0x1000 + plain;
        }
    }
    return key;
}

// The search the device list's search box makes: Turkish lowercase, and a
// letter typed without its mark finds the letter with it.
SearchText searchText(std::string_view utf8) { return foldTurkish(utf8); }

bool searchMatches(const SearchText& haystack, const SearchText& needle) { return containsFolded(haystack, needle); }

}  // namespace izleme::fleet
