#include "app/core/DeviceLayout.h"

#include "server/core/DeviceEntry.h"

namespace izleme {

std::optional<DeviceLayout> layoutOfKind(int kind) {
    DeviceLayout l;
    std::optional<int> first;
    for (int i = 0; i < kPageCount; ++i) {
        const Page page = pageDeclarations()[static_cast<std::size_t>(i)].page;
        const bool shown = pageShownFor(page, kind);
        l.tabVisible[static_cast<std::size_t>(i)] = shown;
        if (shown && !first) first = i;
    }
    if (!first) return std::nullopt;
    // The page selected last is the first the kind shows.
    l.page = *first;
    // The over-current relay's values live in Panel8; every other kind shows Panel7.
    l.panel = pageShownFor(Page::OvercurrentRelay, kind) ? DeviceLayout::Panel::Relay : DeviceLayout::Panel::Analyzer;
    // A meter selection sets its layout every time; the others only when the kind changed.
    l.alwaysApplied = kind == device::kindZdn100;
    return l;
}

}  // namespace izleme
