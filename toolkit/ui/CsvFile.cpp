/*
 * Turns finished CSV text and images into files and keeps a CSV recording open for appending.
 * Exports go through QSaveFile, so the target file changes only on a successful commit. Every
 * writer returns an empty QString on success, or a Turkish message naming the path and a short
 * reason, which showFileError shows in a warning box. CsvRecorder holds one open file from start
 * until stop or the first failed append. Its path and isRecording both read from that held file.
 */
#include "toolkit/ui/CsvFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSaveFile>

#include "toolkit/core/Csv.h"

namespace izleme {
namespace {

// Common Qt errors map to short Turkish reasons, and anything else uses Qt's own error text. An
// open error becomes "no folder" when the file's parent directory does not exist.
QString reasonOf(QFileDevice::FileError error, const QFileDevice& file) {
    switch (error) {
        case QFileDevice::PermissionsError:
            return QStringLiteral("izin yok");
        case QFileDevice::ResourceError:
            return QStringLiteral("diskte yer yok");
        case QFileDevice::OpenError:
            if (!QFileInfo(QFileInfo(file.fileName()).absolutePath()).isDir()) return QStringLiteral("klasör yok");
            return QStringLiteral("dosya açılamadı");
        case QFileDevice::WriteError:
            return QStringLiteral("yazma hatası");
        case QFileDevice::ReadError:
            return QStringLiteral("okuma hatası");
        default:
            return file.errorString();
    }
}

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("%1 yazılamadı: %2.").arg(QDir::toNativeSeparators(path), reason);
}

QString failure(const QString& path, const QFileDevice& file) { return failure(path, reasonOf(file.error(), file)); }

// A short write counts as a failure.
bool writeAll(QFileDevice& file, std::string_view bytes) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

// Any decimal point other than a comma yields '.', so the result is always one of the two.
char csvDecimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

std::string csvTimeOf(const QDateTime& moment, bool withMilliseconds) {
    return csvTime(moment.toMSecsSinceEpoch(), moment.offsetFromUtc(), withMilliseconds);
}

std::string csvProgramVersion() { return QCoreApplication::applicationVersion().toStdString(); }

// The byte-order mark goes before the text, and the error text is taken before cancelWriting
// discards the partial file.
QString writeCsvFile(const QString& path, std::string_view text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file);
    if (!writeAll(file, kCsvByteOrderMark) || !writeAll(file, text)) {
        const QString why = failure(path, file);
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return failure(path, file);
    return {};
}

QString askCsvPath(QWidget* parent, const QString& title, const QString& suggestedName) {
    return QFileDialog::getSaveFileName(parent, title, suggestedName, QStringLiteral("CSV dosyası (*.csv)"));
}

QString askPngPath(QWidget* parent, const QString& title, const QString& suggestedName) {
    return QFileDialog::getSaveFileName(parent, title, suggestedName, QStringLiteral("PNG resmi (*.png)"));
}

QString writePngFile(const QString& path, const QImage& image) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file);
    // Saving can fail while the file reports no error, for example in encoding, and a generic
    // reason is used then.
    if (!image.save(&file, "PNG")) {
        const QString why = failure(path, file.error() == QFileDevice::NoError ? QStringLiteral("resim yazılamadı")
                                                                               : reasonOf(file.error(), file));
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return failure(path, file);
    return {};
}

void showFileError(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Dosya yazılamadı"), text);
}

CsvRecorder::CsvRecorder() = default;
CsvRecorder::~CsvRecorder() = default;

// Any earlier recording is stopped first, even if this start fails. ReadWrite keeps existing rows.
// An empty file receives the mark and head, while a non-empty one must carry the same head, export
// time aside, before rows are appended at its end.
QString CsvRecorder::start(const QString& path, const std::string& head) {
    stop();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite)) return failure(path, *file);
    const QByteArray existing = file->readAll();
    if (existing.isEmpty()) {
        if (!writeAll(*file, kCsvByteOrderMark) || !writeAll(*file, head) || !file->flush())
            return failure(path, *file);
    } else {
        if (!sameCsvHead(std::string_view(existing.constData(), static_cast<std::size_t>(existing.size())), head)) {
            return failure(path, QStringLiteral("dosyanın başlığı bu kayda uymuyor"));
        }
        if (!file->seek(file->size())) return failure(path, *file);
        // A last row cut short by a crash ends here, so the next row starts on its own line.
        if (!existing.endsWith('\n') && (!writeAll(*file, kCsvLineEnd) || !file->flush())) return failure(path, *file);
    }
    // The recorder takes the file only after every check passed, so a failed start leaves it not
    // recording.
    file_ = std::move(file);
    return {};
}

// The message is built before stop, because stop releases file_, whose name and error it reads.
// Later appends then do nothing.
QString CsvRecorder::append(std::string_view line) {
    if (!file_) return {};
    if (!writeAll(*file_, line) || !file_->flush()) {
        const QString why = failure(file_->fileName(), *file_);
        stop();
        return why;
    }
    return {};
}

// Closing flushes the file; with no file held nothing happens.
void CsvRecorder::stop() {
    if (file_) file_->close();
    file_.reset();
}

bool CsvRecorder::isRecording() const { return file_ != nullptr; }

QString CsvRecorder::path() const { return file_ ? file_->fileName() : QString(); }

}  // namespace izleme
