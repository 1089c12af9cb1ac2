// The alarm history of the program, one for the whole session: every alarm
// the client raises is recorded here with its time, device, kind and text, for
// the operator to look back on and acknowledge. It hears "Hattayok" replies
// itself, and learns device names from the device list's "cihazlar" replies
// so that an alarm that names only a serial gets the device's name.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "alarms/core/AlarmHistory.h"

namespace izleme {

class ReplyRouter;

class AlarmLog : public QObject {
    Q_OBJECT
public:
    // router: the session's replies; null records only what is handed to record().
    explicit AlarmLog(ReplyRouter* router, QObject* parent = nullptr,
                      std::size_t capacity = AlarmHistory::kDefaultCapacity);

    // Records one alarm at the present time, on top. An empty deviceName is
    // filled from the device list when the serial is listed there.
    void record(AlarmKind kind, const QString& serial, const QString& deviceName, const QString& text);

    const AlarmHistory& history() const { return history_; }
    int unacknowledged() const { return static_cast<int>(history_.unacknowledged()); }
    // Acknowledges these entries (ids from the history); entries that went are skipped.
    void acknowledge(const QList<quint64>& ids);

    // The device name the device list gave for this serial (blanks around it ignored), or empty.
    QString deviceName(const QString& serial) const;

    // The operator logged in, as exports of the history name them.
    QString operatorName() const { return operatorName_ ? operatorName_() : QString(); }
    void setOperatorSource(std::function<QString()> source) { operatorName_ = std::move(source); }

    // The clock of the records, milliseconds since 1970 UTC (tests set their own).
    void setClock(std::function<qint64()> now) { now_ = std::move(now); }

signals:
    // One entry was put on top; droppedOldest: the oldest went to make room.
    void recorded(bool droppedOldest);
    // Entries were acknowledged.
    void acknowledged();
    // Anything of the history changed: after recorded() and acknowledged().
    void changed();

private:
    AlarmHistory history_;
    QHash<QString, QString> names_;  // device names by serial, as the device list gave them
    std::function<qint64()> now_;
    std::function<QString()> operatorName_;
};

}  // namespace izleme
