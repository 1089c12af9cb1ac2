// The page "Eğilim": every instantaneous value of the selected compensation
// relay against the time its reading arrived, from the history that every
// reading of every device adds to. The operator ticks the series shown,
// chooses the time window, zooms by dragging over the plot ("Tümünü Göster"
// or a double click goes back), places two markers ("İşaret 1", "İşaret 2",
// then a click on the plot) for the statistics under the plot, exports the
// readings ("Dışa Aktar...") and saves the page as a picture ("Resmi Kaydet...").
// Redraws follow a timer, apart from the rate at which readings arrive.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "registers/core/Reading.h"
#include "trend/core/TrendHistory.h"
#include "trend/core/TrendView.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QShowEvent;
class QTableWidget;
class QTimer;

namespace izleme {

class ClientModel;
class DeviceSelection;
class TrendPlot;
struct ActiveDevice;
struct PageContext;

class TrendPage : public QWidget {
    Q_OBJECT
public:
    TrendPage(const PageContext& context, QWidget* sheet);
    // The page on its own: the model's readings, the device selection.
    TrendPage(ClientModel& model, DeviceSelection& selection, QWidget* sheet, TrendLimits limits = {});
    ~TrendPage() override;

    // Time between redraws, at most.
    static constexpr int kRedrawIntervalMs = 250;

    QComboBox* trendWindow;       // "Son 15 dk" .. "Tümü"
    QPushButton* trendShowAll;    // "Tümünü Göster": out of the zoom
    QPushButton* trendMarker1;    // "İşaret 1": the next click on the plot places marker 1
    QPushButton* trendMarker2;    // "İşaret 2"
    QPushButton* trendExport;     // "Dışa Aktar..."
    QPushButton* trendSaveImage;  // "Resmi Kaydet..."
    QListWidget* trendSeries;     // one checkable row per series
    QLabel* trendPointer;         // time and value under the pointer
    QTableWidget* trendStats;     // per shown series: markers, difference, minimum, maximum, mean

    TrendPlot& plot() { return *plot_; }
    const TrendHistory& history() const { return history_; }
    // The serial whose history the page shows (the active device's).
    const std::string& shownSerial() const { return shownSerial_; }
    const TrendView& view() const { return view_; }
    TimeRange shownRange() const;
    std::optional<std::int64_t> marker(int which) const;

    // The clock of the time windows and of the export time (ms since 1970 UTC).
    void setClock(std::function<std::int64_t()> nowMs);
    // Draws what changed since the last redraw (the redraw timer calls it).
    void redraw();
    // Zooms the time axis to a..b; false when too narrow.
    bool zoomTo(std::int64_t a, std::int64_t b);
    // Places marker 1 or 2 on the reading nearest ms.
    void placeMarker(int which, std::int64_t ms);
    // Writes the shown device's readings (the zoomed range when zoomed) to
    // path. Empty on success, else why not.
    QString exportTo(const QString& path) const;
    // Saves the page as on screen to path as PNG. Empty on success, else why not.
    QString saveImageTo(const QString& path);
    // What the two buttons do once the operator chose the path: write, and
    // say in a message box when the file could not be written.
    void exportFile(const QString& path);
    void saveImageFile(const QString& path);

public slots:
    void trendExportClick();
    void trendSaveImageClick();
    void trendShowAllClick();

protected:
    // A page brought to the front shows what came while it was hidden at once.
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void listen(ClientModel& model, DeviceSelection& selection);
    void readingArrived(const QString& serial, const Reading& reading);
    void deviceSelected(const ActiveDevice& device);
    void showSerial(const std::string& serial);
    void windowChosen(int index);
    void seriesTicked(int series, bool shown);
    void markerArmed(int which, bool armed);
    void plotReleased(QMouseEvent* event);
    void pointerMoved(QMouseEvent* event);
    void rubberBand(int fromPixel, int toPixel);
    void fillStats();
    const DeviceHistory& shown() const { return history_.of(shownSerial_); }

    TrendHistory history_;
    std::unique_ptr<TrendPlot> plot_;
    QTimer* redrawTimer_ = nullptr;
    std::function<std::int64_t()> now_;
    std::string shownSerial_;
    QString deviceKind_;
    QString deviceName_;
    TrendView view_;
    std::array<std::optional<std::int64_t>, 2> markers_{};
    int armedMarker_ = 0;  // 1 or 2 while a marker waits for its click
    bool dirty_ = true;
    bool statsDirty_ = true;
    std::int64_t lastRedrawMs_ = 0;
};

}  // namespace izleme
