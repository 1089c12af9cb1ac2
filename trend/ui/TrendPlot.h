// The plot of the trend: one line per series of a reading against its arrival
// time, series of one unit on one value axis named by the unit, and the two
// markers as vertical lines. Only the lines shown hold their points; the
// plot thins them to the screen's pixels when it draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "registers/core/Reading.h"
#include "trend/core/DeviceHistory.h"
#include "trend/core/TrendView.h"

class QCustomPlot;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;
class QCPItemText;
class QWidget;

namespace izleme {

// Plot keys are seconds since 1970 (the date-time axis' unit).
inline double plotKeyOf(std::int64_t ms) { return static_cast<double>(ms) / 1000.0; }
inline std::int64_t msOfPlotKey(double key) {
    return static_cast<std::int64_t>(key * 1000.0 + (key >= 0 ? 0.5 : -0.5));
}

class TrendPlot {
public:
    explicit TrendPlot(QWidget* parent);

    QCustomPlot* widget() const { return plot_; }
    QCPGraph* graph(int series) const { return graphs_[static_cast<std::size_t>(series)]; }
    bool isShown(int series) const { return shown_[static_cast<std::size_t>(series)]; }

    // Shows or hides a series' line; a shown line takes every point of history.
    void setShown(int series, bool shown, const DeviceHistory& history);
    // Every shown line again from history (another device, or one emptied).
    void refill(const DeviceHistory& history);
    // Appends the newest reading of history to the shown lines.
    void appendNewest(const DeviceHistory& history);
    // Drops points that history no longer holds (its oldest went).
    void trimTo(const DeviceHistory& history);

    // The times shown, and every shown unit's axis fitted to its lines' values
    // there (history holds the same points as the lines).
    void setRange(const TimeRange& range, const DeviceHistory& history);
    // Marker 1 or 2 at a time, or taken away.
    void setMarker(int which, std::optional<std::int64_t> ms);

    // Draws now.
    void replot();

private:
    QCPAxis* axisOf(SeriesUnit unit) const;

    QCustomPlot* plot_;
    std::array<QCPGraph*, kReadingSeriesCount> graphs_{};
    std::array<bool, kReadingSeriesCount> shown_{};
    std::array<QCPAxis*, 8> unitAxes_{};  // by SeriesUnit
    std::array<QCPItemStraightLine*, 2> markerLines_{};
    std::array<QCPItemText*, 2> markerTags_{};
};

}  // namespace izleme
