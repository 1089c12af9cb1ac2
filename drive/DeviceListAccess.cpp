// Device list access through the group bar's own API.
#include "drive/DeviceListAccess.h"

#include "toolkit/ui/GroupBar.h"

namespace izleme {

// Walks every group in bar order and every entry within each group. A null group or entry is
// skipped, so positions in the result need not match the bar's own indexes.
QList<DeviceListGroup> readDeviceList(QWidget* bar) {
    QList<DeviceListGroup> out;
    auto* groupBar = qobject_cast<GroupBar*>(bar);
    if (!groupBar) return out;
    for (int g = 0; g < groupBar->groupCount(); ++g) {
        const GroupBar::Group* group = groupBar->group(g);
        if (!group) continue;
        // The group's shown flag is the inverse of its hidden state, and its collapsed state is
        // copied. Both feed each entry's shown flag below.
        DeviceListGroup dg{group->caption(), {}, !group->isHidden(), group->isCollapsed()};
        for (int e = 0; e < group->entryCount(); ++e) {
            if (const GroupBar::Entry* entry = group->entry(e)) {
                // A folded group gives its entries no rows, nor the group a hidden entry.
                const bool shown = dg.shown && !dg.collapsed && !entry->isHidden();
                dg.entries << DeviceListEntry{entry->caption(), entry->iconIndex(), entry->fontColor(), shown};
            }
        }
        out << dg;
    }
    return out;
}

// Returns the click handle of the first entry whose caption equals the text exactly. The
// comparison is case-sensitive, and a non-group-bar widget or no match gives null.
QAbstractButton* findDeviceEntry(QWidget* bar, const QString& caption) {
    auto* groupBar = qobject_cast<GroupBar*>(bar);
    if (!groupBar) return nullptr;
    for (int g = 0; g < groupBar->groupCount(); ++g) {
        const GroupBar::Group* group = groupBar->group(g);
        for (int e = 0; group && e < group->entryCount(); ++e) {
            GroupBar::Entry* entry = group->entry(e);
            if (entry && entry->caption() == caption) return entry->clickHandle();
        }
    }
    return nullptr;
}

}  // namespace izleme
