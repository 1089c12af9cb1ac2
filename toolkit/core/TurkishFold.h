// Finding a text in another the way a Turkish operator reads them: letters
// are compared by their lowercase, with the Turkish pairs İ/i and I/ı (so "I"
// is the capital of "ı", never of "i"), and a letter typed without its mark
// also finds the letter with it ("s" finds "ş", "c" finds "ç", "o" finds
// "ö"), while a letter typed with its mark finds only that letter. The dotted
// and the dotless i are two letters, not one letter with and without a mark.
#pragma once

#include <string>
#include <string_view>

namespace izleme {

// A text folded for searching: one code point per character, lowercased the
// Turkish way. Malformed UTF-8 becomes U+FFFD, one per bad byte.
using FoldedText = std::u32string;

FoldedText foldTurkish(std::string_view utf8);
// The same from code page 1254 bytes, the form texts have on the wire.
FoldedText foldTurkishCp1254(std::string_view cp1254);

// Whether needle occurs in haystack, both folded; an empty needle is everywhere.
bool containsFolded(std::u32string_view haystack, std::u32string_view needle);

// Whether needleUtf8 occurs in haystackUtf8 by the rules above.
bool containsTurkish(std::string_view haystackUtf8, std::string_view needleUtf8);

}  // namespace izleme
