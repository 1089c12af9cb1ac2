/*
 * Presents the log's history as a five-column table in which row r is history entry r while the
 * views are in step. The model keeps its own row count and follows the log's recorded and
 * acknowledged signals, so the views are told of every insertion and removal. The offset
 * unannounced_ covers the moment when the history already holds a new entry that the views do not
 * know about yet.
 */
#include "alarms/ui/AlarmTableModel.h"

#include <QDateTime>
#include <QFont>

#include "alarms/ui/AlarmLog.h"
#include "energy/core/PenaltyClass.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {
namespace {

QColor toColor(energy::Rgb c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

AlarmTableModel::AlarmTableModel(AlarmLog& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log), rows_(static_cast<int>(log.history().size())) {
    connect(&log_, &AlarmLog::recorded, this, &AlarmTableModel::onRecorded);
    connect(&log_, &AlarmLog::acknowledged, this, &AlarmTableModel::onAcknowledged);
}

QColor AlarmTableModel::penaltyColour() { return toColor(energy::penaltyColour(energy::PenaltyClass::Penalty)); }

QColor AlarmTableModel::warningColour() { return toColor(energy::penaltyColour(energy::PenaltyClass::Critical)); }

int AlarmTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int AlarmTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

const AlarmEntry* AlarmTableModel::entryAt(int row) const {
    if (row < 0 || row >= rows_) return nullptr;
    // Example: with 3 rows announced and a 4th entry just recorded, unannounced_ is 1, so row 0
    // reads history row 1, which is the entry the views already show as row 0.
    const std::size_t at = static_cast<std::size_t>(row) + unannounced_;
    return at < log_.history().size() ? &log_.history().at(at) : nullptr;
}

quint64 AlarmTableModel::idAt(int row) const {
    const AlarmEntry* e = entryAt(row);
    return e != nullptr ? e->id : 0;
}

QVariant AlarmTableModel::data(const QModelIndex& index, int role) const {
    const AlarmEntry* entry = index.isValid() ? entryAt(index.row()) : nullptr;
    if (entry == nullptr) return {};
    const AlarmEntry& e = *entry;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            switch (index.column()) {
                case Time:
                    return QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
                case Serial:
                    return fromCp1254(e.serial);
                case Device:
                    return fromCp1254(e.deviceName);
                case Kind:
                    return fromCp1254(alarmKindText(e.kind));
                case Text:
                    return fromCp1254(e.text);
                default:
                    return {};
            }
        case Qt::ForegroundRole:
            // An acknowledged entry returns nothing here, which leaves the view's default colour
            // and font.
            if (e.acknowledged) return {};
            return e.kind == AlarmKind::Penalty ? penaltyColour() : warningColour();
        case Qt::FontRole:
            if (e.acknowledged) return {};
            {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
        case IdRole:
            return QVariant::fromValue<quint64>(e.id);
        default:
            return {};
    }
}

QVariant AlarmTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Time:
            return QStringLiteral("Zaman");
        case Serial:
            return QStringLiteral("Seri No");
        case Device:
            return QStringLiteral("Cihaz");
        case Kind:
            return QStringLiteral("Tür");
        case Text:
            return QStringLiteral("Açıklama");
        default:
            return {};
    }
}

// The new entry goes on top; the oldest row goes first when it made room.
void AlarmTableModel::onRecorded(bool droppedOldest) {
    // While the oldest row is being removed, the views may still read rows, and these must map
    // past the new top entry. After a drop at capacity 3, the removed row 2 maps to history row 3,
    // which is past the end and reads as nothing.
    unannounced_ = 1;  // the history holds it already
    if (droppedOldest && rows_ > 0) {
        beginRemoveRows({}, rows_ - 1, rows_ - 1);
        --rows_;
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    ++rows_;
    // Cleared before endInsertRows, which is when the views first read the new row 0.
    unannounced_ = 0;
    endInsertRows();
}

void AlarmTableModel::onAcknowledged() {
    // Any of the rows may have changed, so the whole table is repainted.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1));
}

}  // namespace izleme
