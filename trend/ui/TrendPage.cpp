// The trend page: controls above, the series list beside the plot, the
// pointer's reading and the markers' statistics below.
#include "trend/ui/TrendPage.h"

#include <qcustomplot.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <limits>

#include "registers/ui/ClientModel.h"
#include "registers/ui/PageContext.h"
#include "server/core/DeviceEntry.h"
#include "server/ui/DeviceSelection.h"
#include "toolkit/core/Csv.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/PageKit.h"
#include "trend/core/TrendExport.h"
#include "trend/core/TrendStats.h"
#include "trend/ui/TrendPlot.h"

namespace izleme {
namespace {

// Series ticked when the page opens: the three voltages.
constexpr int kDefaultShown[] = {0, 1, 2};

// A sliding window moves on by itself: redrawn this often without new readings.
constexpr std::int64_t kSlideMs = 5000;

// Rules with @-names that pass through kit::sheet and are appended to the kit's common sheet. The
// object names match those set in build().
const char* const kStyle = R"(
QWidget#TrendPage { background: @pageFace; }
QListWidget#trendSeries, QTableWidget#trendStats { background: @groupFace; color: @light; border: 1px solid @edge;
                                                   gridline-color: @edge; }
QHeaderView::section { background: @captionFace; color: @amber; border: 1px solid @edge; padding: 1px 4px; }
QTableWidget#trendStats QTableCornerButton::section { background: @captionFace; border: 1px solid @edge; }
QListWidget#trendSeries::indicator { width: 11px; height: 11px; border: 1px solid @light; background: @groupFace; }
QListWidget#trendSeries::indicator:checked { background: @amber; border-color: @amber; }
QLabel#trendPointer { color: @sky; }
QPushButton { background: @captionFace; color: @light; border: 1px solid @edge; padding: 3px 10px; }
QPushButton:checked { background: @edge; color: @amber; border-color: @amber; }
QPushButton:pressed { background: @edge; }
QComboBox { background: @captionFace; color: @light; border: 1px solid @edge; padding: 2px 6px; }
QComboBox QAbstractItemView { background: @captionFace; color: @light; selection-background-color: @edge; }
)";

// Takes the explicit length, because a string_view need not end in a null character.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Returns the caption with its unit in parentheses, or the caption alone when unitText gives an
// empty unit. The series index goes into readingSeries unchecked, so callers pass 0 to
// kReadingSeriesCount - 1.
QString seriesCaption(int series) {
    const ReadingSeries& s = readingSeries()[static_cast<std::size_t>(series)];
    const std::string_view unit = unitText(s.unit);
    return unit.empty() ? utf8(s.caption) : QStringLiteral("%1 (%2)").arg(utf8(s.caption), utf8(unit));
}

// A missing value shows as "-". Otherwise the default QLocale formats it with the series'
// decimals, so the decimal separator follows the locale.
QString valueText(int series, std::optional<double> value) {
    if (!value) return QStringLiteral("-");
    const ReadingSeries& s = readingSeries()[static_cast<std::size_t>(series)];
    return QLocale().toString(*value, 'f', s.decimals);
}

// Local time of an instant given in ms since the epoch, as QDateTime converts it.
QString timeText(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// The columns of the statistics table.
enum StatsColumn {
    // SeriesColumn is 0 and the rest follow in header order. The values index both the table
    // columns and the cells array in fillStats, and AtFirstColumn and AtSecondColumn equal the
    // marker numbers 1 and 2.
    SeriesColumn,
    AtFirstColumn,
    AtSecondColumn,
    DifferenceColumn,
    MinimumColumn,
    MaximumColumn,
    MeanColumn
};

}  // namespace

// Delegates to the full constructor with default TrendLimits.
TrendPage::TrendPage(const PageContext& context, QWidget* sheet) : TrendPage(context.model, context.selection, sheet) {}

TrendPage::TrendPage(ClientModel& model, DeviceSelection& selection, QWidget* sheet, TrendLimits limits)
    : QWidget(sheet), history_(limits), now_([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    setObjectName(QStringLiteral("TrendPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(kit::styleSheet() + kit::sheet(kStyle));
    // build() must come before listen(), because listen connects to the widgets that build
    // creates.
    build();
    // The page adds itself to the sheet's box layout, or creates a margin-free vertical one when
    // the sheet has no box layout.
    auto* outer = qobject_cast<QBoxLayout*>(sheet->layout());
    if (outer == nullptr) {
        outer = new QVBoxLayout(sheet);
        outer->setContentsMargins(0, 0, 0, 0);
    }
    outer->addWidget(this);
    listen(model, selection);
    // The page starts on the model's current active serial; later changes arrive through
    // activeSerialTextChanged.
    shownSerial_ = model.activeSerialText().toStdString();

    redrawTimer_ = new QTimer(this);
    redrawTimer_->setInterval(kRedrawIntervalMs);
    // On each kRedrawIntervalMs tick, a visible page redraws when something changed. It also
    // redraws a sliding window (not zoomed, not Tümü) once kSlideMs have passed: a tick 5000 ms
    // after the last redraw redraws even with no new readings, so the window moves on.
    connect(redrawTimer_, &QTimer::timeout, this, [this] {
        // A hidden page skips the redraw and dirty_ stays set, so showEvent catches up.
        if (!isVisible()) return;
        const bool slides = !view_.zoomed() && view_.window() != TrendWindow::All;
        if (dirty_ || (slides && now_() - lastRedrawMs_ >= kSlideMs)) redraw();
    });
    redrawTimer_->start();
}

TrendPage::~TrendPage() = default;

void TrendPage::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(kit::leadLabel(QStringLiteral("Süre:"), this));
    trendWindow = new QComboBox(this);
    trendWindow->setObjectName(QStringLiteral("trendWindow"));
    // Items are added in trendWindows() order, so a combo index is an index into trendWindows();
    // windowChosen relies on this.
    for (const TrendWindowChoice& choice : trendWindows()) trendWindow->addItem(utf8(choice.caption));
    // Selecting the starting window here does not reach windowChosen, because listen() connects
    // the combo only after build returns.
    for (std::size_t i = 0; i < trendWindows().size(); ++i)
        if (trendWindows()[i].window == view_.window()) trendWindow->setCurrentIndex(static_cast<int>(i));
    bar->addWidget(trendWindow);
    // The buttons take focus only by Tab, so clicking one leaves keyboard focus where it was.
    const auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    trendShowAll = button("Tümünü Göster", "trendShowAll");
    trendShowAll->setToolTip(QStringLiteral("Yakınlaştırmadan çıkar (grafiğe çift tıklamak da çıkarır)"));
    trendMarker1 = button("İşaret 1", "trendMarker1");
    trendMarker2 = button("İşaret 2", "trendMarker2");
    // Checked means the marker waits for a click on the plot; see markerArmed.
    for (QPushButton* m : {trendMarker1, trendMarker2}) {
        m->setCheckable(true);
        m->setToolTip(QStringLiteral("Sonra grafikte işaretin konacağı yere tıklayın"));
    }
    trendExport = button("Dışa Aktar...", "trendExport");
    trendSaveImage = button("Resmi Kaydet...", "trendSaveImage");
    bar->addWidget(trendShowAll);
    bar->addSpacing(10);
    bar->addWidget(trendMarker1);
    bar->addWidget(trendMarker2);
    bar->addStretch(1);
    bar->addWidget(trendExport);
    bar->addWidget(trendSaveImage);
    column->addLayout(bar);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    trendSeries = new QListWidget(this);
    trendSeries->setObjectName(QStringLiteral("trendSeries"));
    // Adds one unchecked row per series, so a row index equals its series index, which
    // seriesTicked relies on.
    for (int s = 0; s < kReadingSeriesCount; ++s) {
        auto* item = new QListWidgetItem(seriesCaption(s), trendSeries);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    middle->addWidget(trendSeries);
    // The plot is created before the icons because they copy its graph pens.
    plot_ = std::make_unique<TrendPlot>(this);
    // Each row shows its line as the plot draws it.
    for (int s = 0; s < kReadingSeriesCount; ++s) {
        QPixmap line(18, 10);
        line.fill(Qt::transparent);
        QPainter painter(&line);
        // Each icon keeps the graph's pen colour and style but widens it to 2.
        QPen pen = plot_->graph(s)->pen();
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawLine(0, 5, 18, 5);
        painter.end();
        trendSeries->item(s)->setIcon(QIcon(line));
    }
    // As wide as its longest row, with room for a scroll bar on a low screen.
    trendSeries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed width is the widest row, plus the frame on both sides, plus the scroll bar extent,
    // plus 4 px.
    trendSeries->setFixedWidth(trendSeries->sizeHintForColumn(0) + 2 * trendSeries->frameWidth() +
                               trendSeries->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    plot_->widget()->setMinimumSize(300, 200);
    middle->addWidget(plot_->widget(), 1);
    column->addLayout(middle, 1);

    trendPointer = new QLabel(this);
    trendPointer->setObjectName(QStringLiteral("trendPointer"));
    trendPointer->setText(QStringLiteral("Grafiğin üzerinde sürükleyerek yakınlaştırın."));
    column->addWidget(trendPointer);

    // Seven columns, one per StatsColumn; fillStats sets the rows.
    trendStats = new QTableWidget(0, 7, this);
    trendStats->setObjectName(QStringLiteral("trendStats"));
    trendStats->setHorizontalHeaderLabels({QStringLiteral("Seri"), QStringLiteral("İşaret 1"),
                                           QStringLiteral("İşaret 2"), QStringLiteral("Fark"), QStringLiteral("En Az"),
                                           QStringLiteral("En Çok"), QStringLiteral("Ortalama")});
    trendStats->verticalHeader()->setVisible(false);
    trendStats->verticalHeader()->setDefaultSectionSize(20);
    trendStats->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The marker columns carry the markers' times in their captions.
    trendStats->horizontalHeader()->setSectionResizeMode(AtFirstColumn, QHeaderView::ResizeToContents);
    trendStats->horizontalHeader()->setSectionResizeMode(AtSecondColumn, QHeaderView::ResizeToContents);
    trendStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trendStats->setSelectionMode(QAbstractItemView::NoSelection);
    trendStats->setFocusPolicy(Qt::NoFocus);
    // The header and four series; more scroll.
    trendStats->setFixedHeight(trendStats->horizontalHeader()->sizeHint().height() + 4 * 20 +
                               2 * trendStats->frameWidth());
    column->addWidget(trendStats);

    // These ticks come before listen() connects itemChanged, so seriesTicked does not run for them
    // and the plot is told directly instead.
    for (const int s : kDefaultShown) trendSeries->item(s)->setCheckState(Qt::Checked);
    for (const int s : kDefaultShown) plot_->setShown(s, true, shown());
}

void TrendPage::listen(ClientModel& model, DeviceSelection& selection) {
    connect(&model, &ClientModel::readingArrived, this, &TrendPage::readingArrived);
    connect(&model, &ClientModel::activeSerialTextChanged, this,
            [this](const QString& serial) { showSerial(serial.toStdString()); });
    connect(&selection, &DeviceSelection::changed, this, &TrendPage::deviceSelected);
    // The combo index goes to windowChosen as the index into trendWindows().
    connect(trendWindow, &QComboBox::currentIndexChanged, this, &TrendPage::windowChosen);
    connect(trendShowAll, &QPushButton::clicked, this, &TrendPage::trendShowAllClick);
    connect(trendExport, &QPushButton::clicked, this, &TrendPage::trendExportClick);
    connect(trendSaveImage, &QPushButton::clicked, this, &TrendPage::trendSaveImageClick);
    connect(trendMarker1, &QPushButton::toggled, this, [this](bool on) { markerArmed(1, on); });
    connect(trendMarker2, &QPushButton::toggled, this, [this](bool on) { markerArmed(2, on); });
    // The changed item's row is its series index.
    connect(trendSeries, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { seriesTicked(trendSeries->row(item), item->checkState() == Qt::Checked); });
    QCustomPlot* p = plot_->widget();
    // A finished rubber-band drag arrives as the accepted rectangle, and only its horizontal pixel
    // edges are used.
    connect(p->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent*) { rubberBand(rect.left(), rect.right()); });
    connect(p, &QCustomPlot::mouseRelease, this, &TrendPage::plotReleased);
    connect(p, &QCustomPlot::mouseMove, this, &TrendPage::pointerMoved);
    // A double click leaves the zoom, as the Tümünü Göster button does.
    connect(p, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { trendShowAllClick(); });
}

// Uses the clock at call time, so a sliding window's range moves between calls.
TimeRange TrendPage::shownRange() const { return view_.range(shown(), now_()); }

std::optional<std::int64_t> TrendPage::marker(int which) const {
    // Only 1 and 2 name markers; any other number gives nothing.
    if (which != 1 && which != 2) return std::nullopt;
    return markers_[static_cast<std::size_t>(which - 1)];
}

void TrendPage::setClock(std::function<std::int64_t()> nowMs) {
    now_ = std::move(nowMs);
    // A new clock moves the shown range, so the next tick redraws.
    dirty_ = true;
}

void TrendPage::readingArrived(const QString& serial, const Reading& reading) {
    const std::string key = serial.toStdString();
    // Each device's reading goes into the history, not only the shown device's, so a device
    // switched to already has its past.
    history_.add(key, reading);
    if (key != shownSerial_) return;
    // Only the shown device's lines take the new reading.
    plot_->appendNewest(shown());
    // The lines hold what the history holds, also while the page is hidden.
    plot_->trimTo(shown());
    dirty_ = true;
    // A reading between the markers changes their statistics.
    if (markers_[0] && markers_[1]) statsDirty_ = true;
}

void TrendPage::deviceSelected(const ActiveDevice& device) {
    // Kind and name are only kept for the CSV heading written by exportTo.
    deviceKind_ = utf8(device::modelOfKind(device.kind));
    deviceName_ = device.name;
}

void TrendPage::showSerial(const std::string& serial) {
    // The same serial again changes nothing, so the zoom and markers stay.
    if (serial == shownSerial_) return;
    shownSerial_ = serial;
    // A new device starts unzoomed and without markers, with the lines refilled from its own
    // history. Both flags make the next redraw rebuild the plot and the statistics.
    view_.showAll();
    markers_ = {};
    plot_->setMarker(1, std::nullopt);
    plot_->setMarker(2, std::nullopt);
    plot_->refill(shown());
    statsDirty_ = dirty_ = true;
}

void TrendPage::windowChosen(int index) {
    // Rejects -1, the combo's index when nothing is selected, and any index past the table.
    if (index < 0 || static_cast<std::size_t>(index) >= trendWindows().size()) return;
    view_.setWindow(trendWindows()[static_cast<std::size_t>(index)].window);
    dirty_ = true;
}

void TrendPage::seriesTicked(int series, bool on) {
    // Ignores rows outside the series, and ticks that match what the plot already shows.
    if (series < 0 || series >= kReadingSeriesCount || plot_->isShown(series) == on) return;
    plot_->setShown(series, on, shown());
    // The statistics table has one row per shown series, so it is rebuilt as well.
    statsDirty_ = dirty_ = true;
}

void TrendPage::markerArmed(int which, bool armed) {
    if (armed) {
        // One marker waits at a time; a drag does not zoom while it does.
        QPushButton* other = which == 1 ? trendMarker2 : trendMarker1;
        // Blocks the other button's toggled signal while unchecking it, so its markerArmed call
        // does not run; armedMarker_ is simply overwritten.
        const QSignalBlocker quiet(other);
        other->setChecked(false);
        armedMarker_ = which;
    } else if (armedMarker_ == which) {
        armedMarker_ = 0;
    }
    // While a marker is armed the selection rectangle is off, so a drag cannot zoom. Otherwise
    // srmCustom lets the rectangle's accepted signal reach rubberBand.
    plot_->widget()->setSelectionRectMode(armedMarker_ != 0 ? QCP::srmNone : QCP::srmCustom);
}

void TrendPage::plotReleased(QMouseEvent* event) {
    // Only a left-button release while a marker waits places that marker.
    if (armedMarker_ == 0 || event->button() != Qt::LeftButton) return;
    // which is copied first, because unchecking the button afterwards calls markerArmed, which
    // clears armedMarker_ and turns zooming back on.
    const int which = armedMarker_;
    placeMarker(which, msOfPlotKey(plot_->widget()->xAxis->pixelToCoord(event->position().x())));
    (which == 1 ? trendMarker1 : trendMarker2)->setChecked(false);
}

void TrendPage::placeMarker(int which, std::int64_t ms) {
    if (which != 1 && which != 2) return;
    // The marker snaps to the time of the nearest reading. A click at 12:00:02.600, with readings
    // at :02 and :03, gives before 600 and later 400, so it lands on :03. With an empty history
    // the marker stays at ms.
    const auto nearest = nearestReading(shown(), ms);
    const std::int64_t at = nearest ? shown().timeAt(*nearest) : ms;
    markers_[static_cast<std::size_t>(which - 1)] = at;
    plot_->setMarker(which, at);
    statsDirty_ = dirty_ = true;
}

void TrendPage::rubberBand(int fromPixel, int toPixel) {
    // A drag under 4 pixels wide counts as a click and does not zoom.
    if (std::abs(toPixel - fromPixel) < 4) return;  // a click, not a drag
    const QCPAxis* x = plot_->widget()->xAxis;
    zoomTo(msOfPlotKey(x->pixelToCoord(fromPixel)), msOfPlotKey(x->pixelToCoord(toPixel)));
}

bool TrendPage::zoomTo(std::int64_t a, std::int64_t b) {
    // A rejected zoom, too narrow or outside the shown range, leaves the view and dirty_ as they
    // were.
    if (!view_.zoomTo(a, b, shown(), now_())) return false;
    dirty_ = true;
    return true;
}

void TrendPage::trendShowAllClick() {
    // When not zoomed there is nothing to undo, so no redraw is requested.
    if (!view_.zoomed()) return;
    view_.showAll();
    dirty_ = true;
}

void TrendPage::pointerMoved(QMouseEvent* event) {
    const QCustomPlot* p = plot_->widget();
    // Moves outside the axis rectangle leave the label unchanged.
    if (!p->axisRect()->rect().contains(event->position().toPoint())) return;
    const DeviceHistory& h = shown();
    const auto nearest = nearestReading(h, msOfPlotKey(p->xAxis->pixelToCoord(event->position().x())));
    // An empty history gives no reading, so only the time under the pointer is shown.
    if (!nearest) {
        trendPointer->setText(timeText(msOfPlotKey(p->xAxis->pixelToCoord(event->position().x()))));
        return;
    }
    // The shown line nearest the pointer at that reading.
    int best = -1;
    double bestDistance = 0;
    for (int s = 0; s < kReadingSeriesCount; ++s) {
        if (!plot_->isShown(s)) continue;
        const double v = h.valueAt(s, *nearest);
        if (std::isnan(v)) continue;
        // The distance is in pixels on each graph's own value axis, so series on different axes
        // compare as they appear on screen.
        const double d = std::abs(plot_->graph(s)->valueAxis()->coordToPixel(v) - event->position().y());
        if (best < 0 || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    QString text = timeText(h.timeAt(*nearest));
    // When no shown series has a value at that reading, the label holds only the time.
    if (best >= 0) {
        const ReadingSeries& s = readingSeries()[static_cast<std::size_t>(best)];
        text += QStringLiteral("   %1: %2 %3")
                    .arg(utf8(s.caption), valueText(best, h.valueAt(best, *nearest)), utf8(unitText(s.unit)));
    }
    // trimmed drops the trailing space left by an empty unit.
    trendPointer->setText(text.trimmed());
}

void TrendPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (dirty_)
        QTimer::singleShot(0, this, [this] {
            if (dirty_ && isVisible()) redraw();
        });
}

void TrendPage::redraw() {
    const DeviceHistory& h = shown();
    // Trims the lines to the history, then sets the axis range from the view at the current clock.
    plot_->trimTo(h);
    plot_->setRange(view_.range(h, now_()), h);
    // The table is rebuilt only when markers, shown series, the device, or readings between two
    // set markers changed.
    if (statsDirty_) fillStats();
    plot_->replot();
    // Both flags clear only after a full redraw. lastRedrawMs_ is the start point that the slide
    // test in the timer measures from.
    dirty_ = statsDirty_ = false;
    lastRedrawMs_ = now_();
}

void TrendPage::fillStats() {
    const DeviceHistory& h = shown();
    std::vector<int> rows;
    // One row per shown series, in series order. setRowCount drops the rows of unticked series and
    // adds empty ones.
    for (int s = 0; s < kReadingSeriesCount; ++s)
        if (plot_->isShown(s)) rows.push_back(s);
    trendStats->setRowCount(static_cast<int>(rows.size()));
    // A placed marker's caption adds its time, for example "İşaret 1 (14:05:30)".
    const auto markerHeader = [this](int which) {
        const auto& m = markers_[static_cast<std::size_t>(which - 1)];
        const QString name = QStringLiteral("İşaret %1").arg(which);
        return m ? QStringLiteral("%1 (%2)").arg(
                       name, QDateTime::fromMSecsSinceEpoch(*m).toString(QStringLiteral("HH:mm:ss")))
                 : name;
    };
    trendStats->horizontalHeaderItem(AtFirstColumn)->setText(markerHeader(1));
    trendStats->horizontalHeaderItem(AtSecondColumn)->setText(markerHeader(2));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int s = rows[r];
        std::array<QString, 7> cells;
        cells[SeriesColumn] = seriesCaption(s);
        // Full statistics need both markers. With one marker, only its column is filled and the
        // other cells stay empty strings.
        if (markers_[0] && markers_[1]) {
            const SeriesStats st = seriesStats(h, s, *markers_[0], *markers_[1]);
            // Minimum, maximum and mean show "-" when no non-gap reading lies between the markers.
            const auto some = [&st](double v) { return st.count > 0 ? std::optional<double>(v) : std::nullopt; };
            cells[AtFirstColumn] = valueText(s, st.atFirst);
            cells[AtSecondColumn] = valueText(s, st.atSecond);
            cells[DifferenceColumn] = valueText(s, st.difference);
            cells[MinimumColumn] = valueText(s, some(st.minimum));
            cells[MaximumColumn] = valueText(s, some(st.maximum));
            cells[MeanColumn] = valueText(s, some(st.mean));
        } else {
            for (int which = 1; which <= 2; ++which) {
                const auto& m = markers_[static_cast<std::size_t>(which - 1)];
                // which equals AtFirstColumn or AtSecondColumn (1 or 2), so it indexes cells
                // directly.
                if (m) cells[static_cast<std::size_t>(which)] = valueText(s, valueAtMarker(h, s, *m));
            }
        }
        for (int c = 0; c < 7; ++c) {
            QTableWidgetItem* item = trendStats->item(static_cast<int>(r), c);
            // Each cell's item is created once, with its alignment; later fills only change the
            // text.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(c == SeriesColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
                trendStats->setItem(static_cast<int>(r), c, item);
            }
            item->setText(cells[static_cast<std::size_t>(c)]);
        }
    }
}

QString TrendPage::exportTo(const QString& path) const {
    const DeviceHistory& h = shown();
    // When zoomed, only the readings in the zoomed range are written. Otherwise the shown device's
    // whole history is written, whatever window is chosen.
    const IndexRange readings = view_.zoomed() ? readingsIn(h, shownRange()) : IndexRange{0, h.size()};
    CsvHeading heading;
    heading.deviceSerial = shownSerial_;
    heading.deviceKind = deviceKind_.toStdString();
    heading.deviceName = deviceName_.toStdString();
    heading.exportTime = csvTimeOf(QDateTime::fromMSecsSinceEpoch(now_()));
    heading.programVersion = csvProgramVersion();
    // The local offset looked up once per quarter hour (offsets change on
    // quarter hours at the earliest), not once per reading.
    std::int64_t quarter = std::numeric_limits<std::int64_t>::min();
    int offset = 0;
    const auto timeText = [&](std::int64_t ms) {
        // Floor division, so negative times fall in the right quarter: ms -1 gives (-1 - 899999) /
        // 900000 = -1, not 0.
        const std::int64_t q = ms >= 0 ? ms / 900'000 : (ms - 899'999) / 900'000;
        // quarter starts at the int64 minimum so that the first reading looks its offset up.
        if (q != quarter) {
            quarter = q;
            offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
        }
        return csvTime(ms, offset);
    };
    // trendCsv receives the heading, the decimal separator and the time formatter, and builds the
    // whole file text.
    const std::string text = trendCsv(h, readings, heading, csvDecimalSeparator(), timeText);
    // The result is the writer's message, empty on success.
    return writeCsvFile(path, text);
}

// grab() renders the page as it is on screen.
QString TrendPage::saveImageTo(const QString& path) { return writePngFile(path, grab().toImage()); }

void TrendPage::trendExportClick() {
    // The suggested file name carries the shown serial.
    const QString suggested = QStringLiteral("egilim-%1.csv").arg(QString::fromStdString(shownSerial_));
    const QString path = askCsvPath(this, QStringLiteral("Dışa Aktar"), suggested);
    // An empty path writes nothing.
    if (!path.isEmpty()) exportFile(path);
}

void TrendPage::exportFile(const QString& path) {
    const QString error = exportTo(path);
    if (!error.isEmpty()) showFileError(this, error);
}

void TrendPage::trendSaveImageClick() {
    // The suggested name follows the same pattern as the CSV export, with .png.
    const QString suggested = QStringLiteral("egilim-%1.png").arg(QString::fromStdString(shownSerial_));
    const QString path = askPngPath(this, QStringLiteral("Resmi Kaydet"), suggested);
    if (!path.isEmpty()) saveImageFile(path);
}

void TrendPage::saveImageFile(const QString& path) {
    const QString error = saveImageTo(path);
    if (!error.isEmpty()) showFileError(this, error);
}

}  // namespace izleme
