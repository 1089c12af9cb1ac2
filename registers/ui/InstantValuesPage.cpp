// The instantaneous values page: displays grouped as the operator reads them
// (phases R, S, T per quantity, totals, power factors, angles) and their refresh.
#include "registers/ui/InstantValuesPage.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <stdexcept>

#include "registers/core/InstantValuesCsv.h"
#include "registers/core/RegisterTable.h"
#include "registers/ui/PageContext.h"
#include "registers/ui/PageExport.h"
#include "server/core/SharedState.h"
#include "toolkit/core/Csv.h"
#include "toolkit/core/NumberFormat.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/ExportRow.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// A framed group of displays, with a caption bar when the group has one.
struct Group {
    // An empty caption makes buildDisplays add no caption label, as for the cosine group (index 2)
    // and the frequency/temperature group (index 8).
    const char* caption;  // UTF-8, or empty for a group without a caption
    // The row and column of the page's three-column outer grid that the group's frame takes.
    int row;
    int column;
};

// Placement::group indexes this array, so its order is part of kPlacements' meaning. Reordering it
// moves displays into other frames.
constexpr Group kGroups[] = {
    {"Gerilim ", 0, 0},      {"Akım ", 0, 1},           {"", 0, 2},
    {"Aktif Güçler ", 1, 0}, {"Reaktif Güçler ", 1, 1}, {"Görünen Güçler ", 1, 2},
    {"Gerilim Açısı", 2, 0}, {"Akım Açısı", 2, 1},      {"", 2, 2},
};

// Where a display sits: its group, the label(s) before it and the unit after it.
struct Placement {
    // Compared with InstantDisplay::name by placementOf. It is also the objectName buildDisplays
    // gives the display.
    std::string_view name;
    // An index into kGroups, used unchecked to pick the frame and the group's inner grid.
    int group;
    const char* lead;     // UTF-8
    const char* subLead;  // second label before the display ("j1" after "Cos"), or empty
    const char* unit;     // or empty
    // Selects the amber LED colour and the instantTotal label role instead of green and lead.
    bool total = false;   // the sum of the three phases
};

// Looked up by name, so the order here does not set the layout. A display's row inside its group
// follows the order of instantDisplays(), counted per group in buildDisplays.
constexpr Placement kPlacements[] = {
    {"V1", 0, "R", "", "V"},
    {"V2", 0, "S", "", "V"},
    {"V3", 0, "T", "", "V"},
    {"akm1", 1, "R", "", "A"},
    {"akm2", 1, "S", "", "A"},
    {"akm3", 1, "T", "", "A"},
    {"Cos1", 2, "Cos", "j1", ""},
    {"Cos2", 2, "Cos", "j2", ""},
    {"Cos3", 2, "Cos", "j3", ""},
    {"CosE_ind", 2, "İnd Cos", "", ""},
    {"cose_kap", 2, "Kap Cos", "", ""},
    {"kW1", 3, "R", "", "kW"},
    {"Kw2", 3, "S", "", "kW"},
    {"kW3", 3, "T", "", "kW"},
    {"toplamaktif", 3, "S", "", "kW", true},
    {"kr1", 4, "R", "", "kVAr"},
    {"kr2", 4, "S", "", "kVAr"},
    {"kr3", 4, "T", "", "kVAr"},
    {"toplamreaktif", 4, "S", "", "kVAr", true},
    {"KVA1", 5, "R", "", "kVA"},
    {"KVA2", 5, "S", "", "kVA"},
    {"KVA3", 5, "T", "", "kVA"},
    {"toplamgorunen", 5, "S", "", "kVA", true},
    {"gracisi_r", 6, "R", "", "°"},
    {"gracisi_s", 6, "S", "", "°"},
    {"gracisi_t", 6, "T", "", "°"},
    {"akacisi_r", 7, "R", "", "°"},
    {"akacisi_s", 7, "S", "", "°"},
    {"akacisi_t", 7, "T", "", "°"},
    {"Fr", 8, "Frekans:", "", ""},
    {"sicaklik", 8, "Sıcaklık:", "", ""},
};
// The count must equal kInstantDisplayCount. placementOf returns the first entry whose name
// matches.
static_assert(std::size(kPlacements) == kInstantDisplayCount);

// The member of each display, in the order of instantDisplays().
constexpr LedDisplay* InstantValuesPage::*kMembers[] = {
    &InstantValuesPage::V1,
    &InstantValuesPage::V2,
    &InstantValuesPage::V3,
    &InstantValuesPage::akm1,
    &InstantValuesPage::akm2,
    &InstantValuesPage::akm3,
    &InstantValuesPage::kW1,
    &InstantValuesPage::Kw2,
    &InstantValuesPage::kW3,
    &InstantValuesPage::kr1,
    &InstantValuesPage::kr2,
    &InstantValuesPage::kr3,
    &InstantValuesPage::KVA1,
    &InstantValuesPage::KVA2,
    &InstantValuesPage::KVA3,
    &InstantValuesPage::Cos1,
    &InstantValuesPage::Cos2,
    &InstantValuesPage::Cos3,
    &InstantValuesPage::toplamaktif,
    &InstantValuesPage::toplamreaktif,
    &InstantValuesPage::toplamgorunen,
    &InstantValuesPage::CosE_ind,
    &InstantValuesPage::cose_kap,
    &InstantValuesPage::Fr,
    &InstantValuesPage::gracisi_r,
    &InstantValuesPage::gracisi_s,
    &InstantValuesPage::gracisi_t,
    &InstantValuesPage::akacisi_r,
    &InstantValuesPage::akacisi_s,
    &InstantValuesPage::akacisi_t,
    &InstantValuesPage::sicaklik,
};
// buildDisplays uses the index of instantDisplays() to index this array too, so the order must
// follow instantDisplays(). Otherwise a public member would point at another quantity's display.
static_assert(std::size(kMembers) == kInstantDisplayCount);

// A linear scan. A display name missing from kPlacements throws std::logic_error out of the
// constructor, so an unplaced display stops the build instead of showing nowhere.
const Placement& placementOf(std::string_view name) {
    for (const Placement& p : kPlacements) {
        if (p.name == name) return p;
    }
    throw std::logic_error("instant value display without a place");
}

// Turns a UTF-8 caption into a QString label; role is the property the style sheet rules select
// on.
QLabel* label(const char* utf8, const char* role, QWidget* parent) {
    return kit::roleLabel(QString::fromUtf8(utf8), role, parent);
}

// Beyond the shared roles: the sum of the three phases and the small label under "Cos".
const char* const kStyle = R"(
QLabel[role="instantTotal"] { color: @amber; font-weight: bold; font-size: 14px; }
QLabel[role="instantSub"] { color: @light; font-style: italic; font-size: 10px; }
)";

}  // namespace

// The displays are built before the page places itself, so the page's own grid exists when the
// other constructor looks up cell (2, 2).
InstantValuesPage::InstantValuesPage(QFrame* panel7, const RegisterTable& table, const SharedState& state)
    : QWidget(panel7), table_(table), state_(state) {
    setObjectName(QStringLiteral("Panel7Values"));
    setStyleSheet(kit::styleSheet() + kit::sheet(kStyle));
    buildDisplays();
    // Below the top strip: the panel's layout holds the strip, then a stretch.
    if (auto* box = qobject_cast<QBoxLayout*>(panel7->layout())) {
        // Index 1 puts the page right after the top strip at index 0 and before the stretch that
        // follows it.
        box->insertWidget(1, this);
    } else {
        // With no box layout on the panel, the page makes one. The trailing stretch keeps the
        // values at the top of a taller panel.
        auto* own = new QVBoxLayout(panel7);
        own->addWidget(this);
        own->addStretch(1);
    }
}

InstantValuesPage::InstantValuesPage(const PageContext& context, QFrame* panel7)
    : InstantValuesPage(panel7, context.table, context.state) {
    // Captures a QPointer, so a refresh call that arrives after the page is destroyed does
    // nothing.
    context.refresh.add(0, [self = QPointer<InstantValuesPage>(this)](int row) {
        if (self) self->showRow(row);
    });
    // The export reads shownRow_ when the button is pressed, not at construction. A null picture
    // makes makePageExport use the tab page that holds this widget.
    exportRow =
        makePageExport(context, this,
                       {QStringLiteral("Ani"), QStringLiteral("Analizör-Ani Değerler"), QStringLiteral("ani-degerler"),
                        nullptr, [this](char separator) { return exportTable(separator); }});
    // Stays disabled until showRow finds a reading on the row it shows.
    exportRow->setExportable(false);
    // At the foot of the frequency and temperature group, bottom right of the
    // values, where the group has room to spare: the page grows no taller.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Cell (2, 2) holds the frequency/temperature frame (kGroups entry 8). Its QVBoxLayout from
    // buildDisplays ends with a stretch, so the added row sits at the frame's bottom.
    QLayoutItem* corner = grid != nullptr ? grid->itemAtPosition(2, 2) : nullptr;
    auto* column = corner != nullptr && corner->widget() != nullptr
                       ? qobject_cast<QBoxLayout*>(corner->widget()->layout())
                       : nullptr;
    if (column != nullptr) {
        // Reparented from the page to the group frame so that the frame's layout manages it.
        exportRow->setParent(corner->widget());
        exportRow->setContentsMargins(8, 0, 8, 0);
        column->addWidget(exportRow);
    } else if (grid != nullptr) {
        // Fallback: a full-width fourth row below the three rows of groups.
        grid->addWidget(exportRow, 3, 0, 1, 3);
    }
}

// With no reading on the shown row, the file holds only the header line of the reading fields,
// with no data row.
std::string InstantValuesPage::exportTable(char decimalSeparator) const {
    const std::optional<Reading> reading = shownReading(table_, shownRow_);
    if (!reading) return csvLine(readingHeaderFields());
    // The arrival time in ms since the epoch becomes a QDateTime that csvTimeOf formats for the
    // time column.
    const QDateTime arrival = QDateTime::fromMSecsSinceEpoch(reading->arrivalMs);
    return instantValuesCsvTable(*reading, csvTimeOf(arrival), decimalSeparator);
}

// Works in two passes. First it makes one frame per kGroups entry, with an inner four-column grid
// (lead, sub label, LED, unit). Then it puts each display into its group's grid at that group's
// next free row.
void InstantValuesPage::buildDisplays() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(10);

    // One grid per group: lead label, sub label, display, unit.
    std::array<QFrame*, std::size(kGroups)> frames{};
    std::array<QGridLayout*, std::size(kGroups)> groupGrids{};
    // The next free row of each group's inner grid, counted up as displays are added.
    std::array<int, std::size(kGroups)> rows{};
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        auto* frame = frames[g] = new QFrame(this);
        frame->setProperty("role", "group");
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(0, 0, 0, 6);
        column->setSpacing(4);
        // Dereferencing the caption tests for an empty string, so groups 2 and 8 get no caption
        // bar.
        if (*kGroups[g].caption) column->addWidget(label(kGroups[g].caption, "groupCaption", frame));
        groupGrids[g] = new QGridLayout;
        groupGrids[g]->setContentsMargins(8, 4, 8, 0);
        groupGrids[g]->setHorizontalSpacing(6);
        groupGrids[g]->setVerticalSpacing(4);
        // Column 2 holds the LED and takes all spare width. Column 3 keeps at least 34 px for the
        // unit, even in rows that have none.
        groupGrids[g]->setColumnStretch(2, 1);
        groupGrids[g]->setColumnMinimumWidth(3, 34);
        column->addLayout(groupGrids[g]);
        // The stretch keeps a group's rows at the top when the group has fewer rows than its
        // neighbours in the same outer row.
        column->addStretch(1);
        grid->addWidget(frame, kGroups[g].row, kGroups[g].column);
    }
    // Equal stretch, so the three columns of groups share the width evenly.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);

    const auto& data = instantDisplays();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const InstantDisplay& d = data[i];
        const Placement& place = placementOf(d.name);
        const auto g = static_cast<std::size_t>(place.group);
        QFrame* frame = frames[g];
        auto* led = new LedDisplay(frame);
        // The name's bytes are read as Latin-1 for objectName; display(name) later finds a display
        // by this name.
        led->setObjectName(QString::fromLatin1(d.name.data(), static_cast<qsizetype>(d.name.size())));
        led->setCharacterCount(7);
        led->setMinimumWidth(120);
        kit::styleLed(led, place.total ? kit::ledAmber.color : kit::ledGreen.color);
        // Each display starts with placeholderText in code page 1254. shown_ keeps that text so
        // showTexts can skip values that have not changed.
        shown_[i] = placeholderText(d, state_.decimalSeparator);
        led->setText(fromCp1254(shown_[i]));
        displays_[i] = led;
        // Points the public member (V1, akm1, …) at the same display as displays_[i].
        this->*kMembers[i] = led;

        QGridLayout* rowsGrid = groupGrids[g];
        // Post-increment: the first display of a group takes row 0, the next row 1, and so on.
        const int r = rows[g]++;
        rowsGrid->addWidget(label(place.lead, place.total ? "instantTotal" : "lead", frame), r, 0,
                            Qt::AlignRight | Qt::AlignVCenter);
        // Bottom alignment sets j1..j3 low beside the Cos lead.
        if (*place.subLead) rowsGrid->addWidget(label(place.subLead, "instantSub", frame), r, 1, Qt::AlignBottom);
        rowsGrid->addWidget(led, r, 2);
        if (*place.unit) rowsGrid->addWidget(label(place.unit, "unit", frame), r, 3);
    }
}

// A linear search that dereferences every entry of displays_, so it relies on buildDisplays having
// filled all of them. Returns null for an unknown name.
LedDisplay* InstantValuesPage::display(const QString& name) const {
    for (LedDisplay* d : displays_) {
        if (d->objectName() == name) return d;
    }
    return nullptr;
}

// The row is recorded first so that a later export reads the same row the displays show.
void InstantValuesPage::showRow(int row) {
    shownRow_ = row;
    showTexts(instantValues(table_, row, state_.decimalSeparator));
    // exportRow is null on a page built with the first constructor, so there is nothing to enable
    // there.
    if (exportRow != nullptr) exportRow->setExportable(shownReading(table_, row).has_value());
}

// Compares the code page 1254 text rather than the decoded string, and calls setText only on a
// change. The double bound tolerates too few or too many texts; a display without a text keeps its
// last value.
void InstantValuesPage::showTexts(const std::vector<DisplayText>& texts) {
    for (std::size_t i = 0; i < texts.size() && i < displays_.size(); ++i) {
        if (texts[i].text == shown_[i]) continue;
        shown_[i] = texts[i].text;
        displays_[i]->setText(fromCp1254(shown_[i]));
    }
}

}  // namespace izleme
