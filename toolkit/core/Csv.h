// The one CSV format of every export and recording: UTF-8 with a byte-order
// mark, ";" between fields, the locale's decimal separator, CRLF line ends.
// A file starts with a few "name;value" lines naming what it holds (device,
// export time, program version, operator), then one header row with units,
// then the rows. A spreadsheet under a Turkish locale opens the numbers as
// numbers; parseCsvLine and parseCsvNumber read them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace izleme {

inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ';';
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The first field of the heading line that carries the export time. It is
// the one heading line that differs between two exports of the same thing,
// so sameCsvHead leaves it out of the comparison.
inline constexpr std::string_view kCsvExportTimeName = "Dışa aktarma zamanı";

// One field as written: quoted (with inner quotes doubled) when it holds the
// separator, a quote, a line end or spaces at either end; as it is otherwise.
std::string csvField(std::string_view utf8);

// A number with `decimals` places and decimalSeparator, no grouping; an
// empty field for NaN or infinity (a value that did not arrive).
std::string csvNumber(double value, int decimals, char decimalSeparator);

// Fields joined by ";" (each through csvField) and ended by CRLF.
std::string csvLine(const std::vector<std::string>& fields);

// A time as ISO 8601 with the UTC offset: "2026-12-13T10:05:17+03:00", with
// ".123" after the seconds when withMilliseconds. msSinceEpoch is UTC;
// utcOffsetSeconds is the local offset at that moment.
std::string csvTime(std::int64_t msSinceEpoch, int utcOffsetSeconds, bool withMilliseconds = false);

// What a file's heading names. Empty entries are left out.
struct CsvHeading {
    std::string title;  // "Anlık Değerler", "Eğilim", "Cihaz Özeti", ...
    std::string deviceSerial;
    std::string deviceKind;  // "KRT100", ...
    std::string deviceName;
    std::string operatorName;
    std::string exportTime;  // csvTime(...)
    std::string programVersion;
};

// The heading lines ("Başlık;...", "Seri No;...", "Cihaz Türü;...",
// "Cihaz Adı;...", "Operatör;...", kCsvExportTimeName + ";...",
// "Program;izleme <version>"), each ended by CRLF. No byte-order mark: the
// file writer puts it first.
std::string csvHeadingLines(const CsvHeading& heading);

// True when an existing file's start (byte-order mark and heading lines up to
// and including the header row) equals the expected one, the export time line
// aside. existing may hold more than the head (the rows after it).
bool sameCsvHead(std::string_view existing, std::string_view expectedHead);

// A file's text back into its lines, each without its line end. A line end
// inside a quoted field stays in its line; a last line without a line end
// counts too. The views point into text.
std::vector<std::string_view> csvLines(std::string_view text);

// One line back into its fields (quotes undone; the line end, if any, ignored).
std::vector<std::string> parseCsvLine(std::string_view line);

// A field back into a number: decimalSeparator as the decimal point, an
// optional leading "-"; nothing for an empty field or any other text.
std::optional<double> parseCsvNumber(std::string_view field, char decimalSeparator);

}  // namespace izleme
