#include "toolkit/core/TurkishFold.h"

#include "toolkit/core/Cp1254.h"

namespace izleme {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Lowercase of one code point: the Turkish I pair, then Latin, Greek and
// Cyrillic capitals; anything else is itself.
char32_t lowerTurkish(char32_t c) {
    if (c == U'I') return 0x0131;  // ı
    if (c == 0x0130) return U'i';  // İ
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // À..Þ but ×
    if (c >= 0x0100 && c <= 0x0137) return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x0139 && c <= 0x0148) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x014A && c <= 0x0177) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x0178) return 0x00FF;  // Ÿ
    if (c >= 0x0179 && c <= 0x017E) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x0386) return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (c >= 0x038E && c <= 0x038F) return c + 0x3F;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    return c;
}

// The letter without its mark, for the lowercase Latin letters that carry
// one; every other code point (ı included) is itself.
char32_t withoutMark(char32_t c) {
    if (c < 0xE0) return c;
    if (c <= 0xFF) {
        static constexpr char32_t latin1[32] = {
            U'a', U'a', U'a', U'a', U'a', U'a', 0xE6, U'c',  // à á â ã ä å æ ç
            U'e', U'e', U'e', U'e', U'i', U'i', U'i', U'i',  // è é ê ë ì í î ï
            0xF0, U'n', U'o', U'o', U'o', U'o', U'o', 0xF7,  // ð ñ ò ó ô õ ö ÷
            0xF8, U'u', U'u', U'u', U'u', U'y', 0xFE, U'y',  // ø ù ú û ü ý þ ÿ
        };
        return latin1[c - 0xE0];
    }
    switch (c) {
        case 0x011F:
            return U'g';  // ğ
        case 0x015F:
            return U's';  // ş
        case 0x0161:
            return U's';  // š
        case 0x0107:
            return U'c';
        case 0x010D:
            return U'c';
        case 0x0103:
            return U'a';
        case 0x0101:
            return U'a';
        case 0x0113:
            return U'e';
        case 0x0117:
            return U'e';
        case 0x0119:
            return U'e';
        case 0x011B:
            return U'e';
        case 0x012B:
            return U'i';
        case 0x0144:
            return U'n';
        case 0x0148:
            return U'n';
        case 0x014D:
            return U'o';
        case 0x0151:
            return U'o';
        case 0x0159:
            return U'r';
        case 0x015B:
            return U's';
        case 0x0163:
            return U't';
        case 0x0165:
            return U't';
        case 0x016B:
            return U'u';
        case 0x016F:
            return U'u';
        case 0x0171:
            return U'u';
        case 0x017A:
            return U'z';
        case 0x017C:
            return U'z';
        case 0x017E:
            return U'z';
        default:
            return c;
    }
}

// A typed letter finds itself, and a letter without a mark finds that letter with any mark.
bool letterMatches(char32_t typed, char32_t shown) { return typed == shown || typed == withoutMark(shown); }

// The next code point of text from i on (i moves past it); malformed or
// overlong sequences, surrogates and values past U+10FFFF give U+FFFD for
// their first byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (text.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

FoldedText foldTurkish(std::string_view utf8) {
    FoldedText out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out.push_back(lowerTurkish(nextCodePoint(utf8, i)));
    return out;
}

FoldedText foldTurkishCp1254(std::string_view cp1254Text) {
    FoldedText out;
    out.reserve(cp1254Text.size());
    for (const char byte : cp1254Text) out.push_back(lowerTurkish(cp1254::toUnicode(static_cast<unsigned char>(byte))));
    return out;
}

bool containsFolded(std::u32string_view haystack, std::u32string_view needle) {
    if (needle.empty()) return true;
    if (needle.size() > haystack.size()) return false;
    const std::size_t lastStart = haystack.size() - needle.size();
    for (std::size_t start = 0; start <= lastStart; ++start) {
        std::size_t k = 0;
        while (k < needle.size() && letterMatches(needle[k], haystack[start + k])) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

bool containsTurkish(std::string_view haystackUtf8, std::string_view needleUtf8) {
    return containsFolded(foldTurkish(haystackUtf8), foldTurkish(needleUtf8));
}

}  // namespace izleme
