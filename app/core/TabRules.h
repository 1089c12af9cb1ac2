// Which tabs of the main page control are visible and which page is active:
// showing a tab activates its page, hiding the active tab falls back to the
// nearest visible page before it, else after it. The start layout and each
// device kind's layout come from the page registry.
#pragma once

#include <vector>

#include "app/core/DeviceLayout.h"

namespace izleme {

class TabRules {
public:
    // All tabs visible, page 0 active (no page when count is 0).
    explicit TabRules(int count);

    int count() const { return static_cast<int>(visible_.size()); }
    bool isVisible(int index) const;
    int active() const { return active_; }  // -1 when every tab is hidden

    // Showing a tab (even one already shown) makes its page the active one.
    // Hiding the active tab moves to the nearest visible page before it,
    // otherwise the nearest after it, otherwise to none. Bad indexes are ignored.
    void setVisible(int index, bool visible);

    // Makes a visible page active; hidden pages and bad indexes are ignored.
    void select(int index);

    // The tabs of the registry's pages once the page control is built: all
    // shown but those declared hidden, the first page active.
    static TabRules built();
    // The end of the show step: each tab hidden by the show step is shown,
    // shown again and hidden; then the first page is selected.
    void finishStart();
    // A device kind's layout: its tabs shown, the others hidden, then its page selected.
    void apply(const DeviceLayout& layout);

private:
    bool inRange(int index) const { return index >= 0 && index < count(); }

    std::vector<bool> visible_;
    int active_ = -1;
};

}  // namespace izleme
