// The row of the periodic read at the top of `Panel7`: the interval
// `OtomatikOkuma` ("Kapalı" at every start), the time of the last reading or
// why none comes (`LblSonOkuma`), and the recording of the readings to a file
// (`Kayit`). The reads ask the active device's instantaneous values as its
// selection does, through the session on the row's own behalf, and store the
// reply as the selection's reply is stored; the rules of when a read goes out
// are PeriodicRead's.
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "registers/core/PeriodicRead.h"
#include "registers/core/Reading.h"
#include "registers/ui/ReadingRecording.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace izleme {

class ClientModel;
class Requests;
class ServerSession;
class StatusLines;
struct ActiveDevice;
struct DataReply;
struct PageContext;
struct SharedState;

class PeriodicReadRow : public QFrame {
    Q_OBJECT
public:
    // Stores an "enerjial" reply of the instantaneous values as the pages' replies are stored.
    using StoreReply = std::function<void(const DataReply&)>;

    // Builds the row in panel7, below its top strip.
    PeriodicReadRow(const PageContext& context, QFrame* panel7, ServerSession& session, StoreReply store);

    // Controls (objectName = member name).
    QComboBox* OtomatikOkuma;
    QLabel* LblSonOkuma;
    QCheckBox* Kayit;

    // For tests and scripted tours: every interval chosen lasts ms instead (0: as chosen).
    void setIntervalOverrideMs(int ms) { intervalOverrideMs_ = ms; }
    // Where the recording asks for its file (tests answer it without a dialog); by default a save dialog.
    void setPathAsker(std::function<QString(const QString& suggestedName)> ask) { askPath_ = std::move(ask); }

    const PeriodicRead& reads() const { return read_; }
    // Periodic reads that went out since the start of the program.
    int readsSent() const { return readsSent_; }
    const ReadingRecording& recording() const { return recording_; }

signals:
    // The device did not answer a periodic read: "Hattayok", or no reply in time.
    void deviceNotOnLine(const QString& serial);
    void deviceUnanswered(const QString& serial);

public slots:
    void OtomatikOkumaChange(int index);
    void KayitClick(bool checked);

private:
    std::int64_t now() const { return clock_.elapsed(); }
    void pump();
    void sendRead();
    void arm();
    void stopReads();
    void onReading(const QString& serial, const Reading& reading);
    void onSelection(const ActiveDevice& device);
    void onLost();
    void onNotOnLine(std::string_view serial);
    void stopRecording(const QString& statusText);
    void failRecording(const QString& why);
    void showState();
    bool activeIsRelay() const;

    SharedState& state_;
    ClientModel& model_;
    Requests& requests_;
    StatusLines& status_;
    StoreReply store_;
    PeriodicRead read_;
    QTimer timer_;
    QElapsedTimer clock_;
    int intervalOverrideMs_ = 0;
    int readsSent_ = 0;
    std::optional<std::int64_t> lastReadingMs_;  // arrival of the active device's last reading, since 1970 UTC
    QString note_;                               // why no reading comes, when something says so
    QString deviceName_;
    ReadingRecording recording_;
    std::function<QString(const QString&)> askPath_;
};

}  // namespace izleme
