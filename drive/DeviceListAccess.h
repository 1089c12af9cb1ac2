// Read access to the device list `RzGroupBar1` for izleme-drive: groups,
// entries with caption, icon index, font colour and whether the list shows
// them, and finding an entry.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;
class QAbstractButton;

namespace izleme {

struct DeviceListEntry {
    QString caption;
    int icon = -1;
    QColor color;
    // The list gives the entry a row: its group is shown and open, and the
    // entry is not hidden. Scrolling does not change it.
    bool shown = true;
};

struct DeviceListGroup {
    QString caption;
    QList<DeviceListEntry> entries;
    bool shown = true;       // the group is not hidden
    bool collapsed = false;  // the group is folded to its caption
};

// Groups top to bottom, entries top to bottom; empty when bar is not a group bar.
QList<DeviceListGroup> readDeviceList(QWidget* bar);

// The first entry (groups in order, entries from the top) with that caption.
QAbstractButton* findDeviceEntry(QWidget* bar, const QString& caption);

}  // namespace izleme
