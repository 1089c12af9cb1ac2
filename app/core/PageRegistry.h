// The pages of the main window, declared once: their order (the index of each
// tab), caption, the device kinds whose selection shows the tab, and the tab
// at start. Tab visibility, the layout of a device kind and every page index
// the client uses come from here; the shell builds one sheet per entry and
// app/ui/Pages.cpp builds what fills it.
#pragma once

#include <array>
#include <span>

namespace izleme {

enum class Page {
    InstantValues,     // "Analizör-Ani Değerler"
    Consumption,       // "Analizör-Tüketim Değerleri"
    OvercurrentRelay,  // "Aşırı Akım Rölesi"
    Harmonics,         // "Harmonikler"
    Stages,            // "Kondansatör Durumları"
    Settings,          // "Ayarlar"
    MeterReading,      // "Sayaç Okuma"
    DeviceInfo,        // "Cihaz Bilgileri", an empty page that nothing shows
    Trend,             // "Eğilim"
};

inline constexpr int kPageCount = 9;

// How a tab starts: shown, hidden when the show step ends, or hidden once the
// page control is built.
enum class TabAtStart { Shown, HiddenByShowStep, Hidden };

struct PageDeclaration {
    Page page;
    const char* caption;  // UTF-8
    unsigned kinds;       // kindBit of every device kind whose selection shows the tab
    TabAtStart atStart;
};

constexpr unsigned kindBit(int kind) { return kind >= 0 && kind < 32 ? 1u << kind : 0u; }

// Every page, in tab order: entry i is the page at index i.
std::span<const PageDeclaration, kPageCount> pageDeclarations();

// The index of a page in the page control.
int pageIndex(Page page);
const PageDeclaration& declarationOf(Page page);

// The page that a device selection and the show step select first.
inline constexpr Page kFirstPage = Page::InstantValues;

// Whether the selection of a device of kind shows the page's tab.
bool pageShownFor(Page page, int kind);

}  // namespace izleme
