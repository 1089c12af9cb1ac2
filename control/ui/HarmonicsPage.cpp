/*
 * Builds a page of three phase columns. Each column has a request button, a waveform picture, and
 * a voltage and a current bar chart, each chart with an order selector, a read-only value box and
 * a THD label beside it. request() sends a phase's data request, and its reply comes back through
 * the subscription to readWaveform. That method draws the waveform, stores the samples in
 * buffers_, and analyses both quantities into harmonic lists, charts and texts. buffers_ is one
 * store shared by all phases: each reply overwrites it and it is read at once for that reply's
 * phase. selectOrder shows a stored list's text for the chosen order, exportTable turns the stored
 * lists into CSV, and a change of device selection clears it all.
 */
#include "control/ui/HarmonicsPage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <span>
#include <vector>

#include "control/core/HarmonicsCsv.h"
#include "control/ui/HarmonicDrawing.h"
#include "control/ui/ImageCanvas.h"
#include "registers/ui/PageContext.h"
#include "registers/ui/PageExport.h"
#include "server/ui/DeviceSelection.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/ExportRow.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// Width in pixels of every waveform and chart canvas.
constexpr int kWidth = 254;
// Height of every bar chart; each waveform takes its height from kNames.
constexpr int kChartHeight = 171;
constexpr int kSideWidth = 104;  // order selector, value box and distortion beside a chart

// Per phase: request kind, caption, waveform image height and the names of its controls.
struct PhaseNames {
    RequestKind kind;
    const char* button;
    const char* caption;
    int waveHeight;
    const char* wave;
    const char* voltageChart;
    const char* currentChart;
    const char* voltageSelector;
    const char* voltageBox;
    const char* currentSelector;
    const char* currentBox;
    const char* analysisButton;
};

constexpr PhaseNames kNames[3] = {
    {RequestKind::HarmonicsPhase1, "VrShadowButton5", "Faz1 Harmonik İste", 254, "Image1", "Image4", "Image5", "SpinEdit2", "EditH22",
     "SpinEdit1", "EditH2", "Button2"},
    {RequestKind::HarmonicsPhase2, "VrShadowButton6", "Faz2 Harmonik İste", 252, "Image2", "Image6", "Image7", "SpinEdit3", "EditH11",
     "SpinEdit4", "EditH12", "Button3"},
    {RequestKind::HarmonicsPhase3, "VrShadowButton7", "Faz3 Harmonik İste", 253, "Image3", "Image8", "Image9", "SpinEdit5", "EditH31",
     "SpinEdit6", "EditH32", "Button4"},
};

// The rules select on the "role" property that the builders set with setProperty, and on the
// page's object name.
const char* const kStyle = R"(
QWidget#HarmonicsPage { background: @pageFace; }
QFrame[role="harmonicColumn"] { background: #002828; border: 1px solid @edge; }
QFrame[role="harmonicHeader"] { background: #004040; }
QLabel[role="voltageTag"] { background: #000040; color: #00ff00; font-weight: bold; padding: 2px 8px; }
QLabel[role="currentTag"] { background: #400000; color: #00ff00; font-weight: bold; padding: 2px 8px; }
QFrame[role="harmonicSide"] { background: #101820; }
QLabel[role="thd"] { color: @sky; font-weight: bold; }
QLabel[role="orderCaption"] { color: @light; font-weight: bold; }
QLabel[role="voltageKey"] { color: #ffff00; font-weight: bold; }
QLabel[role="currentKey"] { color: #00ff00; font-weight: bold; }
QLabel[role="percent"] { color: #ffff00; font-weight: bold; }
QLineEdit[role="harmonicValue"] { background: #000000; color: #00ff00; font-weight: bold; border: 1px solid @edge; }
QFrame[role="separator"] { background: @edge; }
)";

// A three-pixel rule spanning both grid columns, placed between the waveform and the two charts.
QFrame* separator(QWidget* parent) {
    auto* s = new QFrame(parent);
    s->setProperty("role", "separator");
    s->setFixedHeight(3);
    return s;
}

}  // namespace

// Order matters: the columns create the controls before the named member pointers are copied from
// phases_, and the buttons and selectors exist before their signals are connected.
HarmonicsPage::HarmonicsPage(const PageContext& context, QWidget* sheet)
    : QWidget(sheet), state_(context.state), requests_(context.requests), status_(context.status) {
    setObjectName(QStringLiteral("HarmonicsPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(kit::sheet(kStyle));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(8);
    row->addStretch(1);
    std::array<QPushButton**, 3> buttons{&VrShadowButton5, &VrShadowButton6, &VrShadowButton7};
    for (int p = 0; p < 3; ++p) {
        Phase& phase = phases_[static_cast<std::size_t>(p)];
        phase.number = p + 1;
        // Marks the second quantity as the current one; analyse and exportTable pass this flag on
        // to tell the two apart.
        phase.current.current = true;
        row->addWidget(buildColumn(phase, *buttons[static_cast<std::size_t>(p)]), 0, Qt::AlignTop);
    }
    row->addStretch(1);

    // These members point at the same widgets that phases_ holds, all of them children of the
    // page; neither set owns them separately.
    Image1 = phases_[0].wave;
    Image2 = phases_[1].wave;
    Image3 = phases_[2].wave;
    Image4 = phases_[0].voltage.chart;
    Image5 = phases_[0].current.chart;
    Image6 = phases_[1].voltage.chart;
    Image7 = phases_[1].current.chart;
    Image8 = phases_[2].voltage.chart;
    Image9 = phases_[2].current.chart;
    SpinEdit2 = phases_[0].voltage.selector;
    SpinEdit1 = phases_[0].current.selector;
    SpinEdit3 = phases_[1].voltage.selector;
    SpinEdit4 = phases_[1].current.selector;
    SpinEdit5 = phases_[2].voltage.selector;
    SpinEdit6 = phases_[2].current.selector;
    EditH22 = phases_[0].voltage.box;
    EditH2 = phases_[0].current.box;
    EditH11 = phases_[1].voltage.box;
    EditH12 = phases_[1].current.box;
    EditH31 = phases_[2].voltage.box;
    EditH32 = phases_[2].current.box;
    LblTHDV1 = phases_[0].voltage.thd;
    LblTHDI1 = phases_[0].current.thd;
    LblTHDV2 = phases_[1].voltage.thd;
    LblTHDI2 = phases_[1].current.thd;
    LblTHDV3 = phases_[2].voltage.thd;
    LblTHDI3 = phases_[2].current.thd;

    // The hidden buttons that carry the analyses.
    std::array<QPushButton**, 3> analysisButtons{&Button2, &Button3, &Button4};
    // The analysis buttons take no place in any layout; they are created hidden and only their
    // clicked signals are used.
    for (int p = 0; p < 3; ++p) {
        const QString name = QString::fromLatin1(kNames[p].analysisButton);
        auto* b = named(new QPushButton(name, this), kNames[p].analysisButton);
        b->hide();
        *analysisButtons[static_cast<std::size_t>(p)] = b;
    }
    connect(Button2, &QPushButton::clicked, this, &HarmonicsPage::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &HarmonicsPage::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &HarmonicsPage::Button4Click);

    connect(VrShadowButton5, &QPushButton::clicked, this, &HarmonicsPage::VrShadowButton5Click);
    connect(VrShadowButton6, &QPushButton::clicked, this, &HarmonicsPage::VrShadowButton6Click);
    connect(VrShadowButton7, &QPushButton::clicked, this, &HarmonicsPage::VrShadowButton7Click);
    // textChanged fires on every change of a selector's text, whether typed or stepped.
    connect(SpinEdit1, &QSpinBox::textChanged, this, &HarmonicsPage::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::textChanged, this, &HarmonicsPage::SpinEdit2Change);
    connect(SpinEdit3, &QSpinBox::textChanged, this, &HarmonicsPage::SpinEdit3Change);
    connect(SpinEdit4, &QSpinBox::textChanged, this, &HarmonicsPage::SpinEdit4Change);
    connect(SpinEdit5, &QSpinBox::textChanged, this, &HarmonicsPage::SpinEdit5Change);
    connect(SpinEdit6, &QSpinBox::textChanged, this, &HarmonicsPage::SpinEdit6Change);

    // Selecting another device clears every phase through forgetDevice.
    connect(&context.selection, &DeviceSelection::changed, this, &HarmonicsPage::forgetDevice);

    // At the foot of phase 3's current side, the page's bottom right corner,
    // where the side has room to spare: the page grows neither taller nor wider.
    QWidget* corner = phases_[2].current.thd->parentWidget();
    // The export starts disabled and is enabled by the first analysis. The lambda captures this,
    // so the table is built from the lists the page holds at the moment of export.
    exportRow = makePageExport(context, corner,
                               {QStringLiteral("Harmonik"), QStringLiteral("Harmonikler"), QStringLiteral("harmonikler"),
                                nullptr, [this](char separator) { return exportTable(separator); }, Qt::Vertical});
    exportRow->setExportable(false);
    // The row is added only when the corner has a box layout, which buildChartSide gives it.
    if (auto* column = qobject_cast<QBoxLayout*>(corner->layout())) column->addWidget(exportRow);

    // p is captured by value, so each subscription keeps its own phase index after the loop moves
    // on.
    for (int p = 0; p < 3; ++p) {
        context.replies.subscribeData(
            kNames[p].kind, [this, p](const DataReply& reply) { return readWaveform(p, reply); }, this);
    }

    // The page fills its sheet: the sheet's box layout is reused if it has one, otherwise a
    // margin-free vertical layout is made.
    auto* outer = qobject_cast<QBoxLayout*>(sheet->layout());
    if (outer == nullptr) {
        outer = new QVBoxLayout(sheet);
        outer->setContentsMargins(0, 0, 0, 0);
    }
    outer->addWidget(this);
}

// Grid rows: 0 the header across both columns, 1 the waveform and legend, 2 a separator, 3 the
// voltage chart and its side, 4 a separator, 5 the current chart and its side. Column 0 holds the
// pictures, column 1 the sides.
QWidget* HarmonicsPage::buildColumn(Phase& phase, QPushButton*& requestButton) {
    const PhaseNames& n = kNames[phase.number - 1];
    auto* column = new QFrame(this);
    column->setProperty("role", "harmonicColumn");
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);

    auto* header = new QFrame(column);
    header->setProperty("role", "harmonicHeader");
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 3, 4, 3);
    auto* v = new QLabel(QStringLiteral("V%1").arg(phase.number), header);
    v->setProperty("role", "voltageTag");
    auto* i = new QLabel(QStringLiteral("I%1").arg(phase.number), header);
    i->setProperty("role", "currentTag");
    // requestButton refers to the member pointer the constructor passed in, so this assignment
    // sets VrShadowButton5, 6 or 7 directly.
    requestButton = named(new QPushButton(QString::fromUtf8(n.caption), header), n.button);
    headerRow->addWidget(v);
    headerRow->addWidget(requestButton, 1);
    headerRow->addWidget(i);
    grid->addWidget(header, 0, 0, 1, 2);

    // Beside the traces, what their colours stand for.
    auto* legend = new QFrame(column);
    legend->setProperty("role", "harmonicSide");
    auto* legendColumn = new QVBoxLayout(legend);
    legendColumn->setContentsMargins(8, 8, 6, 8);
    auto* voltageKey = new QLabel(QString::fromUtf8("━ Gerilim"), legend);
    voltageKey->setProperty("role", "voltageKey");
    auto* currentKey = new QLabel(QString::fromUtf8("━ Akım"), legend);
    currentKey->setProperty("role", "currentKey");
    legendColumn->addWidget(voltageKey);
    legendColumn->addWidget(currentKey);
    legendColumn->addStretch(1);

    phase.wave = named(new ImageCanvas(kWidth, n.waveHeight, Qt::black, column), n.wave);
    grid->addWidget(phase.wave, 1, 0);
    grid->addWidget(legend, 1, 1);
    grid->addWidget(separator(column), 2, 0, 1, 2);
    phase.voltage.chart = named(new ImageCanvas(kWidth, kChartHeight, Qt::black, column), n.voltageChart);
    grid->addWidget(phase.voltage.chart, 3, 0);
    // The THD label's name follows the phase number, 1 to 3; any other number would take the phase
    // 3 name.
    grid->addWidget(buildChartSide(phase.voltage, n.voltageSelector, n.voltageBox,
                                   phase.number == 1   ? "LblTHDV1"
                                   : phase.number == 2 ? "LblTHDV2"
                                                       : "LblTHDV3",
                                   column),
                    3, 1);
    grid->addWidget(separator(column), 4, 0, 1, 2);
    phase.current.chart = named(new ImageCanvas(kWidth, kChartHeight, Qt::black, column), n.currentChart);
    grid->addWidget(phase.current.chart, 5, 0);
    grid->addWidget(buildChartSide(phase.current, n.currentSelector, n.currentBox,
                                   phase.number == 1   ? "LblTHDI1"
                                   : phase.number == 2 ? "LblTHDI2"
                                                       : "LblTHDI3",
                                   column),
                    5, 1);
    return column;
}

// Fills the quantity's selector, box and thd pointers, so it must run before anything reads them.
QWidget* HarmonicsPage::buildChartSide(Quantity& q, const char* selectorName, const char* boxName, const char* thdName,
                                       QWidget* parent) {
    auto* side = new QFrame(parent);
    side->setProperty("role", "harmonicSide");
    side->setFixedWidth(kSideWidth);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(5);
    auto* order = new QHBoxLayout;
    order->setSpacing(4);
    auto* caption = new QLabel(QStringLiteral("H"), side);
    caption->setProperty("role", "orderCaption");
    q.selector = named(new QSpinBox(side), selectorName);
    q.selector->setRange(1, kHarmonicOrders);
    // Stepping by 2 from 1 walks the odd orders 1, 3, 5 and on; typing can still pick an even
    // order within the range.
    q.selector->setSingleStep(2);
    q.selector->setValue(1);
    auto* percent = new QLabel(QStringLiteral("%"), side);
    percent->setProperty("role", "percent");
    order->addWidget(caption);
    order->addWidget(q.selector, 1);
    order->addWidget(percent);
    column->addLayout(order);
    q.box = named(new QLineEdit(side), boxName);
    q.box->setProperty("role", "harmonicValue");
    // Read-only: the box only shows texts taken from the analysed list.
    q.box->setReadOnly(true);
    column->addWidget(q.box);
    q.thd = named(new QLabel(QStringLiteral("THD: -"), side), thdName);
    q.thd->setProperty("role", "thd");
    column->addWidget(q.thd);
    column->addStretch(1);
    return side;
}

void HarmonicsPage::forgetDevice() {
    // The page names no device: what it drew for the previous one would pass
    // for the newly selected device's analysis, so every phase starts blank.
    buffers_ = SampleBuffers{};
    for (Phase& p : phases_) {
        p.wave->image().fill(Qt::black);
        p.wave->update();
        for (Quantity* q : {&p.voltage, &p.current}) {
            // With the list gone, selectOrder does nothing and exportTable leaves this quantity
            // out until a new reply is analysed.
            q->list.reset();
            q->chart->image().fill(Qt::black);
            q->chart->update();
            q->box->clear();
            q->thd->setText(QStringLiteral("THD: -"));
        }
    }
    // No list is left, so an export would give an empty table.
    exportRow->setExportable(false);
}

// Rows come phase by phase, voltage before current, and only for quantities analysed since the
// last device change; a phase that has not been analysed adds nothing.
std::string HarmonicsPage::exportTable(char decimalSeparator) const {
    std::vector<HarmonicsRow> rows;
    for (const Phase& p : phases_) {
        for (const Quantity* q : {&p.voltage, &p.current}) {
            if (q->list) rows.push_back({p.number, q->current, q->list->values});
        }
    }
    return harmonicsCsvTable(rows, decimalSeparator);
}

// phase is the 0-based index into kNames, not the 1-based phase number.
void HarmonicsPage::request(int phase) { requests_.data(kNames[phase].kind); }

ReplyOutcome HarmonicsPage::readWaveform(int phase, const DataReply& reply) {
    const WaveformRead read = izleme::readWaveform(reply.text);
    if (read.broken) {
        // Neither the buffers nor the pictures take a broken reply: what the
        // phase showed stays, and so does the error, which the heading of the
        // route does not cover.
        status_.setHeading(QStringLiteral("Harmonik alırken bir hata oluştu"));
        return ReplyOutcome::NotShown;
    }
    // A sound reply replaces the waveform picture, then the shared buffers, then both analyses.
    // analyse reads buffers_, so the store must come first.
    Phase& p = phases_[static_cast<std::size_t>(phase)];
    drawWaveform(p.wave->image(), read.samples);
    p.wave->update();
    buffers_.store(read.samples);
    analyse(phase);
    return ReplyOutcome::Shown;
}

void HarmonicsPage::analyse(int phase) {
    Phase& p = phases_[static_cast<std::size_t>(phase)];
    analyse(p, p.voltage, buffers_.voltage);
    analyse(p, p.current, buffers_.current);
}

// Only the first 64 of the 66 stored samples go into the magnitudes. The list's values and texts
// are indexed by order minus one, so index 0 is the first order; its value heads the chart and its
// text fills the box.
void HarmonicsPage::analyse(const Phase& phase, Quantity& q, const std::array<double, 66>& samples) {
    // The separator is read at every analysis, so a changed setting applies from the next reply
    // on.
    const char separator = state_.decimalSeparator;
    const Magnitudes m = harmonicMagnitudes(std::span<const double, 64>(samples.data(), 64));
    q.list = harmonicList(m, separator);
    const QString headline =
        fromCp1254(headlineText(headlinePrefix(phase.number, q.current), q.list->values[0], separator));
    drawBarChart(q.chart->image(), *q.list, headline, fromCp1254(cornerLabel(phase.number, q.current)));
    q.chart->update();
    q.box->setText(fromCp1254(q.list->texts[0]));
    // Moving the cursor to the start keeps the leading digits in view when the text is longer than
    // the box.
    q.box->setCursorPosition(0);  // the leading digits, where a long text would be cut
    q.thd->setText(fromCp1254(thdText(thdPercent(q.list->values), separator)));
    // Any successful analysis makes the page exportable again, including after forgetDevice.
    exportRow->setExportable(true);
}

// Does nothing before the quantity's first analysis or when the selector's text gives no order;
// order 3 shows texts[2].
void HarmonicsPage::selectOrder(Quantity& q) {
    if (!q.list) return;
    // The selector's text goes through CP1254, the same encoding that every harmonics text on this
    // page is read from.
    const std::optional<int> order = selectedOrder(toCp1254Lossy(q.selector->cleanText()));
    if (!order) return;
    q.box->setText(fromCp1254(q.list->texts[static_cast<std::size_t>(*order - 1)]));
    q.box->setCursorPosition(0);
}

}  // namespace izleme
