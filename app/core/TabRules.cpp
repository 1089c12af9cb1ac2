/*
 * Models which tabs of the main page control are visible and which page is active, falling back to
 * another page when the active tab is hidden. built, finishStart and apply call setVisible in an
 * order that leaves the wanted page active.
 */
#include "app/core/TabRules.h"

namespace izleme {

TabRules::TabRules(int count) : visible_(count > 0 ? static_cast<std::size_t>(count) : 0, true) {
    active_ = count > 0 ? 0 : -1;
}

bool TabRules::isVisible(int index) const { return inRange(index) && visible_[static_cast<std::size_t>(index)]; }

void TabRules::setVisible(int index, bool visible) {
    if (!inRange(index)) return;
    visible_[static_cast<std::size_t>(index)] = visible;
    if (visible) {
        active_ = index;
        return;
    }
    if (index != active_) return;
    active_ = -1;
    // Example: hiding active tab 3 while tab 2 is hidden and tab 1 is shown activates 1; if tabs 0
    // to 2 are all hidden, the search goes on from 4 upward.
    for (int i = index - 1; i >= 0; --i) {
        if (isVisible(i)) {
            active_ = i;
            return;
        }
    }
    for (int i = index + 1; i < count(); ++i) {
        if (isVisible(i)) {
            active_ = i;
            return;
        }
    }
}

void TabRules::select(int index) {
    if (isVisible(index)) active_ = index;
}

TabRules TabRules::built() {
    TabRules r(kPageCount);
    // Hidden from the last page back, so the first page stays active.
    for (int i = kPageCount - 1; i >= 0; --i) {
        if (pageDeclarations()[static_cast<std::size_t>(i)].atStart == TabAtStart::Hidden) r.setVisible(i, false);
    }
    return r;
}

void TabRules::finishStart() {
    for (int i = 0; i < kPageCount; ++i) {
        if (pageDeclarations()[static_cast<std::size_t>(i)].atStart != TabAtStart::HiddenByShowStep) continue;
        // Each show activates the tab, the hide then falls back to the nearest visible page before
        // it, and select finally puts the first page on top.
        setVisible(i, true);
        setVisible(i, true);
        setVisible(i, false);
    }
    select(pageIndex(kFirstPage));
}

void TabRules::apply(const DeviceLayout& layout) {
    for (int i = 0; i < count() && i < kPageCount; ++i) {
        // Tabs are shown first, so the hides below have a visible fallback whenever the kind has
        // any tab. Each show moves the active page, and select then settles it.
        if (layout.tabVisible[static_cast<std::size_t>(i)]) setVisible(i, true);
    }
    for (int i = 0; i < count() && i < kPageCount; ++i) {
        if (!layout.tabVisible[static_cast<std::size_t>(i)]) setVisible(i, false);
    }
    select(layout.page);
}

}  // namespace izleme
