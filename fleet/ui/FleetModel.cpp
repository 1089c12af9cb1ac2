/*
 * Presents a FleetTable's shown rows to Qt views: view row n is table row shown()[n], which
 * Qt::UserRole returns. Adding devices only marks a rebuild, done once on a zero-delay timer or by
 * flush(); until then rowsChanged does nothing. Single-row updates run plan, removeAt and insertAt
 * inside Qt's move, remove and insert notices, while sort, setFilter and beginList change the
 * whole view.
 */
#include "fleet/ui/FleetModel.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QTimer>

#include "energy/core/PenaltyClass.h"
#include "fleet/core/FleetCsv.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

using fleet::Column;

QColor classColour(energy::PenaltyClass c) {
    const energy::Rgb rgb = energy::penaltyColour(c);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Null when the row has no range reply or the reply held no ratios; side 0 is inductive, 1
// capacitive.
const energy::RatioShown* ratio(const fleet::FleetRow& row, std::size_t side) {
    if (!row.range || !row.range->ratios) return nullptr;
    return &(*row.range->ratios)[side];
}

}  // namespace

FleetModel::FleetModel(QObject* parent) : QAbstractTableModel(parent) {}

QString FleetModel::caption(Column column) {
    switch (column) {
        case Column::Group:
            return QStringLiteral("Grup");
        case Column::Name:
            return QStringLiteral("Cihaz");
        case Column::Serial:
            return QStringLiteral("Seri No");
        case Column::Kind:
            return QStringLiteral("Tür");
        case Column::Line:
            return QStringLiteral("Hat Durumu");
        case Column::LastReply:
            return QStringLiteral("Son Yanıt");
        case Column::FirstDate:
            return QStringLiteral("İlk Tarih");
        case Column::LastDate:
            return QStringLiteral("Son Tarih");
        case Column::InductiveRatio:
            return QStringLiteral("İndüktif Oran %");
        case Column::CapacitiveRatio:
            return QStringLiteral("Kapasitif Oran %");
        case Column::InductiveClass:
            return QStringLiteral("İndüktif Durum");
        case Column::CapacitiveClass:
            return QStringLiteral("Kapasitif Durum");
    }
    return {};
}

QString FleetModel::lineText(fleet::LineState state) { return QString::fromStdString(fleet::lineStateText(state)); }

QString FleetModel::timeText(std::int64_t ms) {
    // QDateTime::fromMSecsSinceEpoch gives the time in the machine's local time zone.
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString FleetModel::cellText(const fleet::FleetRow& row, Column column) const {
    switch (column) {
        case Column::Group:
            return QString::fromStdString(row.group);
        case Column::Name:
            return QString::fromStdString(row.name);
        case Column::Serial:
            return QString::fromStdString(row.serial);
        case Column::Kind:
            // Kind texts are plain ASCII model names, so Latin-1 reads them; an unknown kind shows
            // empty.
            return QString::fromLatin1(fleet::kindText(row.kind));
        case Column::Line:
            return lineText(row.line);
        case Column::LastReply:
            return row.lastReplyMs ? timeText(*row.lastReplyMs) : QString();
        case Column::FirstDate:
            // Dates and ratio texts are kept as the reply's code page 1254 bytes and converted
            // only for display.
            return row.range ? fromCp1254(row.range->firstDate) : QString();
        case Column::LastDate:
            return row.range ? fromCp1254(row.range->lastDate) : QString();
        case Column::InductiveRatio:
        case Column::CapacitiveRatio: {
            const auto* r = ratio(row, column == Column::InductiveRatio ? 0 : 1);
            return r ? fromCp1254(r->text) : QString();
        }
        case Column::InductiveClass:
        case Column::CapacitiveClass: {
            const auto* r = ratio(row, column == Column::InductiveClass ? 0 : 1);
            return r ? fromCp1254(energy::penaltyText(r->penalty)) : QString();
        }
    }
    return {};
}

int FleetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.shown().size());
}

int FleetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fleet::columnCount; }

int FleetModel::coreRow(int row) const {
    const auto& shown = table_.shown();
    // A view row out of range maps to -1, which data() turns into an empty QVariant.
    return row >= 0 && static_cast<std::size_t>(row) < shown.size() ? shown[static_cast<std::size_t>(row)] : -1;
}

QVariant FleetModel::data(const QModelIndex& index, int role) const {
    const int r = coreRow(index.row());
    if (r < 0 || index.column() < 0 || index.column() >= fleet::columnCount) return {};
    const fleet::FleetRow& row = table_.row(r);
    const auto column = static_cast<Column>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return cellText(row, column);
        case Qt::TextAlignmentRole:
            if (column == Column::Serial || column == Column::InductiveRatio || column == Column::CapacitiveRatio)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::ForegroundRole:
            // The classes as the date-range panels show them: bold, in their colour, on the panel's face.
            if (column == Column::InductiveClass || column == Column::CapacitiveClass) {
                if (const auto* rs = ratio(row, column == Column::InductiveClass ? 0 : 1))
                    return QBrush(classColour(rs->penalty));
            }
            return {};
        case Qt::BackgroundRole:
            if ((column == Column::InductiveClass || column == Column::CapacitiveClass) &&
                ratio(row, column == Column::InductiveClass ? 0 : 1))
                return QBrush(kit::captionFace.color);
            return {};
        case Qt::UserRole:
            return r;
        default:
            return {};
    }
}

QVariant FleetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Other roles, vertical headers and unknown sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= fleet::columnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return caption(static_cast<Column>(section));
}

void FleetModel::sort(int column, Qt::SortOrder order) {
    // A pending rebuild runs first, so it cannot reset the view between the two layout signals.
    flush();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The table rows behind the persistent indexes are read now, while shown_ still holds the old
    // order.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> coreRows;
    coreRows.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before) coreRows.push_back(coreRow(i.row()));
    // A column outside the table brings back the device list's order.
    if (column < 0 || column >= fleet::columnCount)
        table_.sortBy(std::nullopt);
    else
        table_.sortBy(static_cast<Column>(column), order == Qt::AscendingOrder);
    if (!before.isEmpty()) {
        // The selection and the current row stay on their devices.
        std::vector<int> place(static_cast<std::size_t>(table_.rowCount()), -1);
        for (std::size_t p = 0; p < table_.shown().size(); ++p)
            place[static_cast<std::size_t>(table_.shown()[p])] = static_cast<int>(p);
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int r = coreRows[static_cast<std::size_t>(i)];
            const int p = r >= 0 ? place[static_cast<std::size_t>(r)] : -1;
            after << (p >= 0 ? index(p, before[i].column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// groupCount_ goes back to 0 so the next rebuild that finds groups emits groupsChanged again.
void FleetModel::beginList() {
    beginResetModel();
    table_.beginList();
    endResetModel();
    groupCount_ = 0;
    emit groupsChanged();
}

// Many calls in one pass of the event loop share one rebuild, run when control returns to the
// loop.
void FleetModel::devicesAdded() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, &FleetModel::rebuildNow);
}

void FleetModel::flush() {
    if (rebuildPending_) rebuildNow();
}

void FleetModel::rebuildNow() {
    if (!rebuildPending_) return;
    rebuildPending_ = false;
    beginResetModel();
    table_.rebuildView();
    endResetModel();
    // groupsChanged fires only when the number of group captions changed since the last count.
    if (table_.groups().size() != groupCount_) {
        groupCount_ = table_.groups().size();
        emit groupsChanged();
    }
}

// Each row is placed in turn, so a later row's plan sees the view as the earlier rows left it.
void FleetModel::rowsChanged(const std::vector<int>& rows) {
    if (rebuildPending_) return;  // the whole view is made again anyway
    for (int r : rows) {
        const fleet::FleetTable::Move m = table_.plan(r);
        if (m.from == m.to) {
            if (m.to >= 0) emit dataChanged(index(m.to, 0), index(m.to, fleet::columnCount - 1));
            continue;
        }
        if (m.from >= 0 && m.to >= 0) {
            // A move keeps the selection and the current row on the device.
            beginMoveRows({}, m.from, m.from, {}, m.to > m.from ? m.to + 1 : m.to);
            table_.removeAt(m.from);
            table_.insertAt(m.to, r);
            endMoveRows();
            emit dataChanged(index(m.to, 0), index(m.to, fleet::columnCount - 1));
            continue;
        }
        // A row that leaves or enters the filtered view is removed or inserted rather than moved.
        if (m.from >= 0) {
            beginRemoveRows({}, m.from, m.from);
            table_.removeAt(m.from);
            endRemoveRows();
        }
        if (m.to >= 0) {
            beginInsertRows({}, m.to, m.to);
            table_.insertAt(m.to, r);
            endInsertRows();
        }
    }
}

// A rebuild timer still queued then finds nothing pending and returns at once.
void FleetModel::setFilter(fleet::FleetFilter filter) {
    rebuildPending_ = false;  // the view is made here
    beginResetModel();
    table_.setFilter(std::move(filter));
    endResetModel();
}

}  // namespace izleme
