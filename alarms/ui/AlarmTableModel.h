// The alarm history as a table, newest first: time, serial, device, kind,
// text. Entries not yet acknowledged are drawn bold in their kind's colour
// ("CEZA" in the penalty colour of the date-range panels, the others in the
// warning colour), acknowledged ones plainly.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

namespace izleme {

class AlarmLog;
struct AlarmEntry;

class AlarmTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Serial, Device, Kind, Text, ColumnCount };
    static constexpr int IdRole = Qt::UserRole + 1;  // the entry's id in the history (quint64)

    explicit AlarmTableModel(AlarmLog& log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    quint64 idAt(int row) const;

    // The colours of entries not yet acknowledged.
    static QColor penaltyColour();
    static QColor warningColour();

private:
    void onRecorded(bool droppedOldest);
    void onAcknowledged();

    // The history entry of a row: the views learn of a new entry after the
    // history holds it, so until then the rows stand that far down in it.
    const AlarmEntry* entryAt(int row) const;

    AlarmLog& log_;
    int rows_ = 0;                 // what the views were told
    std::size_t unannounced_ = 0;  // entries on top of the history the views were not told of yet
};

}  // namespace izleme
