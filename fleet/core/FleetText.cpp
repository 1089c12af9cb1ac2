#include "fleet/core/FleetText.h"

#include <algorithm>

#include "toolkit/core/TurkishFold.h"

namespace izleme::fleet {
namespace {

constexpr std::u32string_view alphabet = U"abc\u00E7defg\u011Fh\u0131ijklmno\u00F6prs\u015Ftu\u00FCvyz";

}  // namespace

std::u32string sortKey(std::string_view utf8) {
    // The letters by their Turkish lowercase, as the search reads them.
    std::u32string key = foldTurkish(utf8);
    for (char32_t& c : key) {
        // Letters with a circumflex sort with their plain letter.
        const char32_t plain = c == U'\u00E2' ? U'a' : c == U'\u00EE' ? U'i' : c == U'\u00FB' ? U'u' : c;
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
