/*
 * Keeps one CSV recording of readings open: start writes the heading once, then each append adds
 * one reading's row, using the serial and decimal separator kept at start.
 */
#include "registers/ui/ReadingRecording.h"

#include <QDateTime>

namespace izleme {

std::string ReadingRecording::head(const CsvHeading& heading) {
    return csvHeadingLines(heading) + csvLine(readingHeaderFields());
}

std::string ReadingRecording::row(const Reading& reading, char decimalSeparator) {
    // Arrival is milliseconds since 1970 UTC; Qt turns it into local time.
    const QDateTime arrival = QDateTime::fromMSecsSinceEpoch(reading.arrivalMs);
    return csvLine(readingFields(reading, csvTimeOf(arrival), decimalSeparator));
}

QString ReadingRecording::start(const QString& path, const CsvHeading& heading, char decimalSeparator) {
    // Serial and separator change only after the recorder starts, so a failed start keeps the
    // previous values.
    const QString why = recorder_.start(path, head(heading));
    if (!why.isEmpty()) return why;
    serial_ = QString::fromStdString(heading.deviceSerial);
    decimalSeparator_ = decimalSeparator;
    return {};
}

QString ReadingRecording::append(const Reading& reading) {
    // Appending while not recording is no error: it writes nothing and returns empty.
    if (!recorder_.isRecording()) return {};
    return recorder_.append(row(reading, decimalSeparator_));
}

}  // namespace izleme
