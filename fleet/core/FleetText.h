// Texts of the fleet table compared the way a Turkish operator reads them:
// a sort key that puts the letters in the Turkish alphabet's order whatever
// their case, and the search of a typed text in a row's texts. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace izleme::fleet {

// Compared as strings, two keys order their texts as the Turkish alphabet
// does (a b c ç d e f g ğ h ı i j k l m n o ö p r s ş t u ü v y z), capitals
// with their small letters, digits before letters, other characters after.
std::u32string sortKey(std::string_view utf8);

// A row's texts or a typed text, prepared once for searching (folded as the
// device list's search folds them, toolkit/core/TurkishFold.h).
using SearchText = std::u32string;
SearchText searchText(std::string_view utf8);
// Whether the typed text occurs in the row's text; an empty one is everywhere.
bool searchMatches(const SearchText& haystack, const SearchText& needle);

}  // namespace izleme::fleet
