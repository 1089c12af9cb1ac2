/*
 * Pure text rules for device-list captions and kind codes, on bytes, with no locale.
 */
#include "server/core/DeviceEntry.h"

#include "toolkit/core/NumberFormat.h"

namespace izleme::device {
namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

std::string groupCaption(std::string_view groupName) {
    std::string out(groupName);
    for (char& c : out) {
        // Only ASCII letters change: "Fabrika ç" becomes "FABRIKA ç".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string entryCaption(std::string_view deviceName, std::string_view serial) {
    std::string out(deviceName);
    out.append(" No: ");
    // "Pano" and "12" give "Pano No: 12".
    out.append(serial);
    return out;
}

int kindOfModel(std::string_view model) {
    // Matching is exact and case-sensitive; "krt100" gives kindNone.
    if (model == "KRT100") return kindKrt100;
    if (model == "KLM200") return kindKlm200;
    if (model == "ZDN100") return kindZdn100;
    return kindNone;
}

std::string_view modelOfKind(int kind) {
    switch (kind) {
        case kindKrt100:
            return "KRT100";
        case kindKlm200:
            return "KLM200";
        case kindZdn100:
            return "ZDN100";
        default:
            return {};
    }
}

std::string_view deviceNameOf(std::string_view caption) {
    // The last separator is used, so "A No: B No: 3" gives "A No: B".
    const auto at = caption.rfind(" No: ");
    return at == std::string_view::npos ? caption : caption.substr(0, at);
}

std::string serialText(std::string_view caption) {
    const auto colon = caption.find(':');
    if (colon == std::string_view::npos) return {};
    // Counting starts right after the first ':' and keeps its blank: "Pano No: 123" gives " 123".
    // substr stops at the end when fewer than 10 bytes follow.
    return std::string(caption.substr(colon + 1, 10));
}

std::string_view trimLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i);
}

std::string_view trimBlanks(std::string_view text) {
    text = trimLeadingBlanks(text);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> serialValue(std::string_view serialText) {
    // Trimming and sign rules are those of parseInteger.
    return parseInteger(serialText);
}

}  // namespace izleme::device
