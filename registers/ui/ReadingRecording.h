// A recording of one compensation relay's instantaneous values to a CSV file
// the operator named: heading lines and the header row once, then one row
// per reading, each flushed to the disk as it comes.
#pragma once

#include <QString>
#include <string>

#include "registers/core/Reading.h"
#include "toolkit/core/Csv.h"
#include "toolkit/ui/CsvFile.h"

namespace izleme {

class ReadingRecording {
public:
    // The title of the file's heading.
    static constexpr std::string_view title = "Anlık Değerler Kaydı";

    // The file's heading lines and header row (without the byte-order mark).
    static std::string head(const CsvHeading& heading);
    // One reading's row: its arrival time, then every series with decimalSeparator.
    static std::string row(const Reading& reading, char decimalSeparator);

    // Starts recording the device that heading names to path (an existing
    // file of the same device is appended to). Empty on success, else why not.
    QString start(const QString& path, const CsvHeading& heading, char decimalSeparator);
    // Appends the reading's row. Empty on success; else the recording has stopped and this says why.
    QString append(const Reading& reading);
    void stop() { recorder_.stop(); }

    bool isRecording() const { return recorder_.isRecording(); }
    QString path() const { return recorder_.path(); }
    // The serial text of the device being recorded.
    const QString& serial() const { return serial_; }

private:
    CsvRecorder recorder_;
    QString serial_;
    char decimalSeparator_ = ',';
};

}  // namespace izleme
