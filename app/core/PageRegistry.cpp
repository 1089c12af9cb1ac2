/*
 * Holds the fixed table of the main window's pages in tab order. From it, the code answers a
 * page's index and declaration, and whether a device kind shows the page, by testing the kind's
 * bit in the page's kinds mask.
 */
#include "app/core/PageRegistry.h"

#include <stdexcept>

#include "server/core/DeviceEntry.h"

namespace izleme {
namespace {

constexpr unsigned kAnalyzer = kindBit(device::kindKrt100);
constexpr unsigned kRelay = kindBit(device::kindKlm200);
constexpr unsigned kMeter = kindBit(device::kindZdn100);

constexpr std::array<PageDeclaration, kPageCount> kPages{{
    {Page::InstantValues, "Analizör-Ani Değerler", kAnalyzer, TabAtStart::Shown},
    {Page::Consumption, "Analizör-Tüketim Değerleri", kAnalyzer, TabAtStart::Shown},
    {Page::OvercurrentRelay, "Aşırı Akım Rölesi", kRelay, TabAtStart::HiddenByShowStep},
    {Page::Harmonics, "Harmonikler", kAnalyzer, TabAtStart::Shown},
    {Page::Stages, "Kondansatör Durumları", kAnalyzer, TabAtStart::Shown},
    {Page::Settings, "Ayarlar", kAnalyzer, TabAtStart::Shown},
    {Page::MeterReading, "Sayaç Okuma", kMeter, TabAtStart::Hidden},
    {Page::DeviceInfo, "Cihaz Bilgileri", 0u, TabAtStart::Hidden},
    {Page::Trend, "Eğilim", kAnalyzer, TabAtStart::Shown},
}};

}  // namespace

std::span<const PageDeclaration, kPageCount> pageDeclarations() { return kPages; }

int pageIndex(Page page) {
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        if (kPages[i].page == page) return static_cast<int>(i);
    }
    // Reached only for a Page value that has no entry in the table.
    throw std::logic_error("page not declared");
}

const PageDeclaration& declarationOf(Page page) { return kPages[static_cast<std::size_t>(pageIndex(page))]; }

bool pageShownFor(Page page, int kind) {
    const unsigned bit = kindBit(kind);
    // A kind outside 0 to 31 has no bit and so shows no page; Device Info's mask is 0, so no kind
    // shows it.
    return bit != 0 && (declarationOf(page).kinds & bit) != 0;
}

}  // namespace izleme
