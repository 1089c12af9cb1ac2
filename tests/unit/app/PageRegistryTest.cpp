// The page registry: every page once, at its own index with its caption; the
// tabs each device kind shows, the tabs after start-up and the page selected,
// as the operator knows them from the main window.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/core/DeviceLayout.h"
#include "app/core/PageRegistry.h"
#include "app/core/TabRules.h"
#include "server/core/DeviceEntry.h"

namespace izleme {
namespace {

// The main window's pages by index, with their captions.
const std::array<std::string, 9> kCaptions = {"Analizör-Ani Değerler", "Analizör-Tüketim Değerleri",
                                              "Aşırı Akım Rölesi",     "Harmonikler",
                                              "Kondansatör Durumları", "Ayarlar",
                                              "Sayaç Okuma",           "Cihaz Bilgileri",
                                              "Eğilim"};

std::vector<int> visibleTabs(const TabRules& r) {
    std::vector<int> v;
    for (int i = 0; i < r.count(); ++i)
        if (r.isVisible(i)) v.push_back(i);
    return v;
}

TEST(PageRegistry, EveryPageOnceAtItsOwnIndex) {
    const auto pages = pageDeclarations();
    ASSERT_EQ(pages.size(), kCaptions.size());
    std::set<Page> seen;
    std::set<int> indexes;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(seen.insert(pages[i].page).second) << "declared twice: " << pages[i].caption;
        const int index = pageIndex(pages[i].page);
        EXPECT_TRUE(indexes.insert(index).second) << "index shared: " << index;
        EXPECT_EQ(index, static_cast<int>(i));
        EXPECT_EQ(pages[i].caption, kCaptions[i]) << i;
        EXPECT_EQ(&declarationOf(pages[i].page), &pages[i]);
    }
    EXPECT_EQ(pageIndex(kFirstPage), 0);
}

// Tabs shown when a device of each kind is selected, and the page then in front.
TEST(PageRegistry, EachDeviceKindShowsItsTabs) {
    struct Case {
        const char* model;
        int kind;
        std::vector<int> tabs;
        int page;
        DeviceLayout::Panel panel;
        bool everySelection;
    };
    const Case cases[] = {
        {"KRT100", device::kindKrt100, {0, 1, 3, 4, 5, 8}, 0, DeviceLayout::Panel::Analyzer, false},
        {"KLM200", device::kindKlm200, {2}, 2, DeviceLayout::Panel::Relay, false},
        {"ZDN100", device::kindZdn100, {6}, 6, DeviceLayout::Panel::Analyzer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_EQ(device::kindOfModel(c.model), c.kind);
        const auto layout = layoutOfKind(c.kind);
        ASSERT_TRUE(layout);
        std::vector<int> tabs;
        for (int i = 0; i < kPageCount; ++i)
            if (layout->tabVisible[static_cast<std::size_t>(i)]) tabs.push_back(i);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(layout->page, c.page);
        EXPECT_EQ(layout->panel, c.panel);
        EXPECT_EQ(layout->alwaysApplied, c.everySelection);
        for (int i = 0; i < kPageCount; ++i) {
            const Page page = pageDeclarations()[static_cast<std::size_t>(i)].page;
            EXPECT_EQ(pageShownFor(page, c.kind), layout->tabVisible[static_cast<std::size_t>(i)]) << i;
        }
    }
    // A model the client does not know changes no page.
    EXPECT_FALSE(layoutOfKind(device::kindOfModel("XYZ9")));
    for (int kind : {device::kindNone, 1, 2, 5, 31, 32, -7}) EXPECT_FALSE(layoutOfKind(kind)) << kind;
}

TEST(PageRegistry, StartLayout) {
    TabRules r = TabRules::built();
    // Once built, the meter page and the empty page are hidden; page 0 in front.
    EXPECT_EQ(visibleTabs(r), (std::vector<int>{0, 1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(r.active(), 0);
    // After the login window closes: the relay page hidden too.
    r.finishStart();
    EXPECT_EQ(visibleTabs(r), (std::vector<int>{0, 1, 3, 4, 5, 8}));
    EXPECT_EQ(r.active(), 0);
    // The start layout is the compensation relay's, so selecting one first changes no tab.
    TabRules selected = r;
    selected.apply(*layoutOfKind(device::kindKrt100));
    EXPECT_EQ(visibleTabs(selected), visibleTabs(r));
    EXPECT_EQ(selected.active(), r.active());
}

// Selections one after another, as the shell applies them to the page control.
TEST(PageRegistry, SelectionsSwitchTheTabs) {
    struct Step {
        int kind;
        std::vector<int> tabs;
        int active;
    };
    const Step steps[] = {
        {device::kindKlm200, {2}, 2}, {device::kindZdn100, {6}, 6}, {device::kindKrt100, {0, 1, 3, 4, 5, 8}, 0},
        {device::kindZdn100, {6}, 6}, {device::kindKlm200, {2}, 2},
    };
    TabRules r = TabRules::built();
    r.finishStart();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.kind);
        r.apply(*layoutOfKind(s.kind));
        EXPECT_EQ(visibleTabs(r), s.tabs);
        EXPECT_EQ(r.active(), s.active);
    }
}

}  // namespace
}  // namespace izleme
