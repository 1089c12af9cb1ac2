// The one CSV format of every export and recording.
#include "toolkit/core/Csv.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace izleme {
namespace {

// An empty field is written bare. Spaces at either end force quotes, as do the separator, a quote,
// CR or LF anywhere.
bool needsQuotes(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == ' ' || text.back() == ' ') return true;
    return text.find_first_of(";\"\r\n") != std::string_view::npos;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Worked through for days = 0: the shift gives 719468, era 4, doe 135080, yoe 369, doy 306, mp
    // 10. That yields day 1, month 1 and year 369 + 1600 + 1 = 1970. Months count from March here,
    // so January and February add one to the year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds toward negative infinity, unlike `/`. For a = -1 and b = 86'400'000 it gives -1, so a
// moment just before the epoch falls on the previous day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::string_view firstField(std::string_view line) {
    const std::size_t end = line.find(kCsvSeparator);
    return end == std::string_view::npos ? line : line.substr(0, end);
}

// The next line of text (without its line end) and the rest after it.
std::string_view takeLine(std::string_view& text) {
    // Without a newline the whole rest is the line and text becomes empty, which ends the callers'
    // loops.
    const std::size_t end = text.find('\n');
    std::string_view line = end == std::string_view::npos ? text : text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

// Each inner quote is doubled: a"b becomes "a""b".
std::string csvField(std::string_view utf8) {
    if (!needsQuotes(utf8)) return std::string(utf8);
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// NaN and infinities become an empty field, so a missing value stays a blank cell and not a
// number.
std::string csvNumber(double value, int decimals, char decimalSeparator) {
    if (!std::isfinite(value)) return {};
    // Places are clamped to 0..9.
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    // The largest finite double written in fixed form with nine decimals needs about 320
    // characters, so 400 is enough.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) return {};
    std::string text(buffer, result.ptr);
    // A value that rounds to zero is written without its sign.
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    // to_chars always writes '.', so the locale's separator replaces it afterwards.
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator;
    return text;
}

// An empty vector gives just the line end.
std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += kCsvSeparator;
        line += csvField(fields[i]);
    }
    line += kCsvLineEnd;
    return line;
}

// Example: msSinceEpoch 0 with offset 10800 gives localMs 10'800'000, day 0, hour 3, so
// "1970-01-01T03:00:00+03:00".
std::string csvTime(std::int64_t msSinceEpoch, int utcOffsetSeconds, bool withMilliseconds) {
    const std::int64_t localMs = msSinceEpoch + static_cast<std::int64_t>(utcOffsetSeconds) * 1000;
    // floorDiv keeps msOfDay in 0..86'399'999 even for local times before the epoch.
    const std::int64_t days = floorDiv(localMs, 86'400'000);
    const std::int64_t msOfDay = localMs - days * 86'400'000;
    int year = 0, month = 0, day = 0;
    civilFromDays(days, year, month, day);
    const int hour = static_cast<int>(msOfDay / 3'600'000);
    const int minute = static_cast<int>(msOfDay / 60'000 % 60);
    const int second = static_cast<int>(msOfDay / 1000 % 60);
    const int millis = static_cast<int>(msOfDay % 1000);
    // The sign is printed separately from the absolute minutes, so -5400 s becomes "-01:30". Any
    // leftover seconds of the offset are dropped.
    const int offsetMinutes = (utcOffsetSeconds < 0 ? -utcOffsetSeconds : utcOffsetSeconds) / 60;
    char buffer[64];
    int n =
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    std::string text(buffer, static_cast<std::size_t>(n));
    if (withMilliseconds) {
        n = std::snprintf(buffer, sizeof buffer, ".%03d", millis);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                      offsetMinutes % 60);
    text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Lines come out in a fixed order, and a field left empty produces no line at all.
std::string csvHeadingLines(const CsvHeading& heading) {
    std::string lines;
    const auto add = [&lines](std::string_view name, const std::string& value) {
        if (!value.empty()) lines += csvLine({std::string(name), value});
    };
    add("Başlık", heading.title);
    add("Seri No", heading.deviceSerial);
    add("Cihaz Türü", heading.deviceKind);
    add("Cihaz Adı", heading.deviceName);
    add("Operatör", heading.operatorName);
    add(kCsvExportTimeName, heading.exportTime);
    if (!heading.programVersion.empty()) add("Program", "izleme " + heading.programVersion);
    return lines;
}

bool sameCsvHead(std::string_view existing, std::string_view expectedHead) {
    const auto dropMark = [](std::string_view& text) {
        const bool had = text.substr(0, kCsvByteOrderMark.size()) == kCsvByteOrderMark;
        if (had) text.remove_prefix(kCsvByteOrderMark.size());
        return had;
    };
    const bool existingMarked = dropMark(existing);
    // dropMark(expectedHead) is evaluated first, so the expected mark is removed whether or not
    // existing had one. A mark only in existing is accepted.
    if (dropMark(expectedHead) && !existingMarked) return false;
    // Only as many lines as the expected head has are compared, so rows after the head in existing
    // are ignored. If existing ends first, it does not match.
    while (!expectedHead.empty()) {
        if (existing.empty()) return false;
        const std::string_view want = takeLine(expectedHead);
        const std::string_view have = takeLine(existing);
        // The export-time lines are skipped only when both files have one at the same position.
        if (firstField(want) == kCsvExportTimeName && firstField(have) == kCsvExportTimeName) continue;
        if (want != have) return false;
    }
    return true;
}

std::vector<std::string_view> csvLines(std::string_view text) {
    std::vector<std::string_view> lines;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A doubled quote inside a quoted field toggles twice, leaving the state as it was, so
        // escaped quotes do not end the field.
        if (text[i] == '"') quoted = !quoted;
        if (quoted || text[i] != '\n') continue;
        std::size_t end = i;
        // A CR is removed only when it directly precedes the LF.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = i + 1;
    }
    // A text ending in LF adds no empty last line, and empty text gives no lines.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> parseCsvLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // It starts with one empty field, so an empty line gives one empty field and "a;" gives two.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes, "" stands for one quote character and any other quote closes the
                // quoted part; the separator is kept as text until then.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    fields.back() += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == kCsvSeparator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Only digits, a leading '-' and a single decimal separator pass. "+1", "1e3", "1 000" and a
// second separator all give nothing.
std::optional<double> parseCsvNumber(std::string_view field, char decimalSeparator) {
    if (field.empty()) return std::nullopt;
    std::string text(field);
    bool seenPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (c == '-' && i == 0) continue;
        if (c == decimalSeparator && !seenPoint) {
            c = '.';
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
    }
    double value = 0;
    // The whole text must be consumed, so a lone "-" that from_chars cannot read fails.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace izleme
