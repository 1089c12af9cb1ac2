/*
 * Draws the trend in a QCustomPlot: a date-time key axis, one value axis per unit (alternately
 * left and right), one graph per reading series bound to its unit's axis, and two dashed marker
 * lines with number tags. The shown_ flags are the shared state: setShown fills or empties a graph
 * from DeviceHistory and recomputes which unit axes are visible. refill, appendNewest and trimTo
 * keep only the shown graphs in step with history. setRange fits only the axes that setShown left
 * visible, so shown series must be set before fitting. replot draws the result.
 */
#include "trend/ui/TrendPlot.h"

#include <qcustomplot.h>

#include <QVector>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// Must match the size of unitAxes_; each SeriesUnit is cast straight to an index below this.
constexpr std::size_t kUnits = 8;

// The line of each series: the colours of the palette in turn, then dashed
// and dotted for the next rounds, so that lines of one unit differ.
QPen seriesPen(int series) {
    const QColor colours[] = {kit::ledGreen.color, kit::amber.color,    kit::sky.color,
                              kit::light.color,    kit::ledAmber.color, kit::edge.color.lighter(250)};
    // With six colours, series 7 gets colours[1] and styles[(7/6)%4] = dashed; from series 24 on,
    // colour and style repeat.
    constexpr int n = static_cast<int>(std::size(colours));
    QPen pen(colours[series % n]);
    pen.setWidthF(1.0);
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    pen.setStyle(styles[(series / n) % 4]);
    return pen;
}

QString axisLabel(SeriesUnit unit) {
    // Power factor gets its own label instead of its unitText.
    if (unit == SeriesUnit::PowerFactor) return QStringLiteral("cos φ");
    const std::string_view text = unitText(unit);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void styleAxis(QCPAxis* axis) {
    const QPen line(kit::light.color);
    axis->setBasePen(line);
    axis->setTickPen(line);
    axis->setSubTickPen(line);
    axis->setTickLabelColor(kit::light.color);
    axis->setLabelColor(kit::sky.color);
    axis->grid()->setPen(QPen(kit::edge.color, 0, Qt::DotLine));
    // With no zero-line pen, the zero line is drawn like any other grid line.
    axis->grid()->setZeroLinePen(Qt::NoPen);
}

}  // namespace

TrendPlot::TrendPlot(QWidget* parent) : plot_(new QCustomPlot(parent)) {
    plot_->setObjectName(QStringLiteral("trendPlot"));
    plot_->setBackground(QBrush(kit::pageFace.color));
    plot_->axisRect()->setBackground(QBrush(kit::groupFace.color));
    // Drawing is cheapened for the many points of long histories.
    plot_->setNoAntialiasingOnDrag(true);
    plot_->setPlottingHint(QCP::phFastPolylines, true);
    // A dragged rectangle neither zooms nor selects on its own; its outcome is left to whoever
    // listens to the selection rect.
    plot_->setSelectionRectMode(QCP::srmCustom);
    plot_->selectionRect()->setPen(QPen(kit::amber.color, 1, Qt::DashLine));
    // An alpha of 40 out of 255 gives a faint amber fill.
    plot_->selectionRect()->setBrush(
        QBrush(QColor(kit::amber.color.red(), kit::amber.color.green(), kit::amber.color.blue(), 40)));

    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    // The newline puts the time above the date on each tick label.
    ticker->setDateTimeFormat(QStringLiteral("HH:mm:ss\ndd.MM.yyyy"));
    ticker->setTickCount(6);
    plot_->xAxis->setTicker(ticker);
    styleAxis(plot_->xAxis);
    plot_->xAxis2->setVisible(false);

    // One value axis per unit, left and right in turn; shown while one of its series is.
    QCPAxisRect* rect = plot_->axisRect();
    // Axes 0 and 1 reuse the built-in left and right axes; from 2 on they are added alternately: 2
    // left, 3 right, 4 left, and so on.
    for (std::size_t u = 0; u < kUnits; ++u) {
        QCPAxis* axis = nullptr;
        if (u == 0)
            axis = plot_->yAxis;
        else if (u == 1)
            axis = plot_->yAxis2;
        else
            axis = rect->addAxis(u % 2 == 0 ? QCPAxis::atLeft : QCPAxis::atRight);
        axis->setLabel(axisLabel(static_cast<SeriesUnit>(u)));
        styleAxis(axis);
        // Only the first unit's grid is drawn, so the grids of several axes do not overlap.
        axis->grid()->setVisible(u == 0);
        axis->setVisible(false);
        unitAxes_[u] = axis;
    }

    for (int s = 0; s < kReadingSeriesCount; ++s) {
        const ReadingSeries& series = readingSeries()[static_cast<std::size_t>(s)];
        // The graph stays on its unit's axis; setRange finds a unit's graphs again by comparing
        // valueAxis().
        QCPGraph* g = plot_->addGraph(plot_->xAxis, axisOf(series.unit));
        g->setName(QString::fromUtf8(series.caption.data(), static_cast<qsizetype>(series.caption.size())));
        g->setPen(seriesPen(s));
        // Adaptive sampling thins the points to the screen's pixels when drawing.
        g->setAdaptiveSampling(true);
        g->setVisible(false);
        graphs_[static_cast<std::size_t>(s)] = g;
    }

    for (std::size_t m = 0; m < 2; ++m) {
        auto* line = new QCPItemStraightLine(plot_);
        line->setPen(QPen(kit::amber.color, 1, Qt::DashLine));
        // X is in plot seconds, but Y is a fraction of the axis rect, so the line spans the full
        // height whatever the value axes show.
        for (QCPItemPosition* end : {line->point1, line->point2}) {
            end->setTypeX(QCPItemPosition::ptPlotCoords);
            end->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        line->setVisible(false);
        auto* tag = new QCPItemText(plot_);
        tag->position->setTypeX(QCPItemPosition::ptPlotCoords);
        tag->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        tag->setPositionAlignment(Qt::AlignTop | Qt::AlignLeft);
        tag->setColor(kit::amber.color);
        tag->setText(QString::number(m + 1));
        tag->setPadding(QMargins(3, 1, 3, 1));
        tag->setVisible(false);
        markerLines_[m] = line;
        markerTags_[m] = tag;
    }
}

QCPAxis* TrendPlot::axisOf(SeriesUnit unit) const { return unitAxes_[static_cast<std::size_t>(unit)]; }

// The series must lie in 0 to kReadingSeriesCount-1.
void TrendPlot::setShown(int series, bool shown, const DeviceHistory& history) {
    const auto s = static_cast<std::size_t>(series);
    shown_[s] = shown;
    QCPGraph* g = graphs_[s];
    g->setVisible(shown);
    if (!shown) {
        // A hidden line holds no points, so it costs nothing to keep up to date.
        g->data()->clear();
    } else {
        QVector<QCPGraphData> points(static_cast<qsizetype>(history.size()));
        for (std::size_t i = 0; i < history.size(); ++i) {
            points[static_cast<qsizetype>(i)] = QCPGraphData(plotKeyOf(history.timeAt(i)), history.valueAt(series, i));
        }
        // Passing true means the points are taken as already sorted, which relies on history times
        // ascending.
        g->data()->set(points, true);
    }
    // An axis shows while one of its series does.
    for (std::size_t u = 0; u < kUnits; ++u) {
        bool used = false;
        for (std::size_t k = 0; k < shown_.size(); ++k)
            used = used || (shown_[k] && static_cast<std::size_t>(readingSeries()[k].unit) == u);
        unitAxes_[u]->setVisible(used);
    }
}

void TrendPlot::refill(const DeviceHistory& history) {
    for (int s = 0; s < kReadingSeriesCount; ++s) {
        if (shown_[static_cast<std::size_t>(s)]) setShown(s, true, history);
    }
}

void TrendPlot::appendNewest(const DeviceHistory& history) {
    if (history.empty()) return;
    // The newest reading is the last index of history.
    const std::size_t i = history.size() - 1;
    const double key = plotKeyOf(history.timeAt(i));
    for (int s = 0; s < kReadingSeriesCount; ++s) {
        if (shown_[static_cast<std::size_t>(s)])
            graphs_[static_cast<std::size_t>(s)]->addData(key, history.valueAt(s, i));
    }
}

void TrendPlot::trimTo(const DeviceHistory& history) {
    for (int s = 0; s < kReadingSeriesCount; ++s) {
        QCPGraph* g = graphs_[static_cast<std::size_t>(s)];
        if (!shown_[static_cast<std::size_t>(s)] || g->data()->isEmpty()) continue;
        if (history.empty()) {
            g->data()->clear();
            continue;
        }
        const double first = plotKeyOf(history.firstTime());
        // removeBefore only runs when the oldest point is older than history's first time.
        if (g->data()->constBegin()->key < first) g->data()->removeBefore(first);
    }
}

void TrendPlot::setRange(const TimeRange& range, const DeviceHistory& history) {
    plot_->xAxis->setRange(plotKeyOf(range.fromMs), plotKeyOf(range.toMs));
    // The readings inside the time range are given as an index range for valueSpan.
    const IndexRange shown = readingsIn(history, range);
    for (std::size_t u = 0; u < kUnits; ++u) {
        QCPAxis* axis = unitAxes_[u];
        // Hidden axes are skipped; they are not refitted until a series on them is shown again.
        if (!axis->visible()) continue;
        std::optional<ValueSpan> values;
        for (std::size_t s = 0; s < graphs_.size(); ++s) {
            if (!shown_[s] || axis != graphs_[s]->valueAxis()) continue;
            const auto span = history.valueSpan(static_cast<int>(s), shown.first, shown.last);
            if (!span) continue;
            if (!values) {
                values = span;
            } else {
                values->low = std::min(values->low, span->low);
                values->high = std::max(values->high, span->high);
            }
        }
        if (!values) continue;  // nothing in view: the axis keeps its last range
        const double size = values->high - values->low;
        // For values 220 to 230 the margin is 0.8, giving 219.2 to 230.8. For a flat 230 it is
        // max(4.6, 0.5) = 4.6. For a flat 0 it is 0.5, giving -0.5 to 0.5.
        const double margin = size > 0 ? size * 0.08 : std::max(std::abs(values->low) * 0.02, 0.5);
        axis->setRange(values->low - margin, values->high + margin);
    }
}

void TrendPlot::setMarker(int which, std::optional<std::int64_t> ms) {
    // Marker 1 or 2 maps to index 0 or 1; 0 wraps to a huge unsigned value and any other number is
    // also out of range, so both return below.
    const auto m = static_cast<std::size_t>(which - 1);
    if (m >= 2) return;
    markerLines_[m]->setVisible(ms.has_value());
    markerTags_[m]->setVisible(ms.has_value());
    if (!ms) return;
    const double key = plotKeyOf(*ms);
    // Ratios 0 and 1 are the top and bottom of the axis rect.
    markerLines_[m]->point1->setCoords(key, 0);
    markerLines_[m]->point2->setCoords(key, 1);
    // Ratio 0 puts the tag at the top, and the top-left alignment keeps its text just to the right
    // of the line.
    markerTags_[m]->position->setCoords(key, 0.0);
}

// The repaint happens immediately rather than on a queued widget update.
void TrendPlot::replot() { plot_->replot(QCustomPlot::rpImmediateRefresh); }

}  // namespace izleme
