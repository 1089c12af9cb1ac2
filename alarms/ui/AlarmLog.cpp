/*
 * Wraps one AlarmHistory for the Qt side: texts go in as code page 1254 bytes and times come from
 * a replaceable clock. Each change is announced first by recorded or acknowledged, then by
 * changed. Device names learned from the router's device entry replies fill in alarms recorded
 * without a name.
 */
#include "alarms/ui/AlarmLog.h"

#include <QDateTime>
#include <vector>

#include "server/core/Replies.h"
#include "server/ui/ReplyRouter.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {

AlarmLog::AlarmLog(ReplyRouter* router, QObject* parent, std::size_t capacity)
    : QObject(parent), history_(capacity), now_([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    if (router == nullptr) return;
    // Names are keyed by trimmed serial, since lookups trim it too; a later reply for the same
    // serial replaces the earlier name.
    router->on<DeviceEntryReply>(
        [this](const DeviceEntryReply& r) { names_.insert(fromCp1254(r.serial).trimmed(), fromCp1254(r.name)); }, this);
    // Only the "Hattayok" of the pages' own requests comes here; an asker's
    // (a fleet scan) reaches that asker, which records its own.
    router->on<NotOnLineReply>(
        [this](const NotOnLineReply& r) {
            const QString serial = fromCp1254(r.serial).trimmed();
            // The empty device name makes record look the serial up among the learned names.
            record(AlarmKind::NotOnLine, serial, QString(), fromCp1254(notOnLineAlarmText(toCp1254Lossy(serial))));
        },
        this);
}

QString AlarmLog::deviceName(const QString& serial) const { return names_.value(serial.trimmed()); }

void AlarmLog::record(AlarmKind kind, const QString& serial, const QString& deviceName, const QString& text) {
    const QString name = deviceName.isEmpty() ? this->deviceName(serial) : deviceName;
    history_.record(now_(), kind, toCp1254Lossy(serial.trimmed()), toCp1254Lossy(name), toCp1254Lossy(text));
    emit recorded(history_.droppedOldest());
    emit changed();
}

void AlarmLog::acknowledge(const QList<quint64>& ids) {
    const std::vector<std::uint64_t> list(ids.begin(), ids.end());
    // When nothing is newly acknowledged, for example only unknown or repeated ids, no signal is
    // emitted.
    if (history_.acknowledge(list) == 0) return;
    emit acknowledged();
    emit changed();
}

}  // namespace izleme
