// Writing the CSV files the operator asks for: a whole export at once, or a
// recording that appends each row as it comes and flushes it at once, so a
// crash or a power cut loses at most the row in flight. Failures come back as
// one Turkish sentence for the status line and a message box.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

class QImage;
class QWidget;

namespace izleme {

// The decimal separator a spreadsheet under this locale reads numbers with.
char csvDecimalSeparator(const QLocale& locale = QLocale());

// csvTime of a moment, with the local UTC offset at that moment.
std::string csvTimeOf(const QDateTime& moment, bool withMilliseconds = false);

// The program's version as the heading's "Program" line names it.
std::string csvProgramVersion();

// Writes the byte-order mark and text to path, replacing what was there.
// Empty on success, else why it failed ("<path> yazılamadı: <reason>.").
QString writeCsvFile(const QString& path, std::string_view text);

// Asks the operator where to save (a "CSV dosyası (*.csv)" save dialog,
// starting at suggestedName); empty when the operator cancels.
QString askCsvPath(QWidget* parent, const QString& title, const QString& suggestedName);

// Asks where to save a picture of a page ("PNG resmi (*.png)").
QString askPngPath(QWidget* parent, const QString& title, const QString& suggestedName);

// Writes image to path as PNG, replacing what was there. Empty on success,
// else why it failed, in the words of writeCsvFile.
QString writePngFile(const QString& path, const QImage& image);

// The message box of a file that could not be written, titled
// "Dosya yazılamadı", with text.
void showFileError(QWidget* parent, const QString& text);

class CsvRecorder {
public:
    CsvRecorder();
    ~CsvRecorder();
    CsvRecorder(const CsvRecorder&) = delete;
    CsvRecorder& operator=(const CsvRecorder&) = delete;

    // Starts recording to path. head is the heading lines and the header row
    // (without the byte-order mark). A new or empty file gets the mark and
    // the head; an existing one is appended to only when its head matches
    // (sameCsvHead), after ending a last line cut short. Empty on success,
    // else why not; nothing is recorded then.
    QString start(const QString& path, const std::string& head);

    // Appends one row (a csvLine) and flushes it to the disk. Empty on
    // success; on failure the recording stops and the reason comes back.
    QString append(std::string_view line);

    void stop();
    bool isRecording() const;
    QString path() const;

private:
    std::unique_ptr<QFile> file_;
};

}  // namespace izleme
