// The fleet table as the window's table view reads it: the rows the core's
// view shows, in its order, with their texts, the classes in the colours of
// the date-range panels, and the sort of any column by the core. A row that
// a reply changed moves to its place alone; a new list resets the model once.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "fleet/core/FleetTable.h"

namespace izleme {

class FleetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FleetModel(QObject* parent = nullptr);

    fleet::FleetTable& table() { return table_; }
    const fleet::FleetTable& table() const { return table_; }

    // Column captions ("Grup", "Cihaz", ...), texts of a line state and of a reply time.
    static QString caption(fleet::Column column);
    static QString lineText(fleet::LineState state);
    static QString timeText(std::int64_t msSince1970);
    // The text of a cell as the view shows it.
    QString cellText(const fleet::FleetRow& row, fleet::Column column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The core row shown at view row `row` (-1 outside).
    int coreRow(int row) const;

    // A new list begins: the rows go (the model resets at once).
    void beginList();
    // Entries of the list arrived: the view is made again once control
    // returns to the event loop, however many came at once.
    void devicesAdded();
    // Makes the view now if entries wait for it (before reading the rows shown).
    void flush();
    // Rows of the core changed: each moves to its place in the view.
    void rowsChanged(const std::vector<int>& rows);
    void setFilter(fleet::FleetFilter filter);

signals:
    // The group captions changed (a new list, a new group).
    void groupsChanged();

private:
    void rebuildNow();

    fleet::FleetTable table_;
    bool rebuildPending_ = false;
    std::size_t groupCount_ = 0;
};

}  // namespace izleme
