// The page "Eğilim" in the real main window: readings that reach the model
// become points of the selected device's lines (gaps stay gaps), another
// device shows its own history, the time windows, the zoom dragged on the
// plot and the markers' statistics, the export byte by byte under a Turkish
// and an English locale, and a file that cannot be written.
#include <qcustomplot.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

#include "app/core/PageRegistry.h"
#include "app/ui/PageControl.h"
#include "registers/ui/ClientModel.h"
#include "server/ui/DeviceSelection.h"
#include "shell_fixture.h"
#include "support/ModalQuestion.h"
#include "toolkit/core/Csv.h"
#include "trend/ui/TrendPage.h"
#include "trend/ui/TrendPlot.h"

using namespace izleme;

namespace {

// NaN marks a value that did not come. Checks use std::isnan because NaN never compares equal, not
// even to itself.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
// 2023-11-14T22:13:20Z, 2023-11-15T01:13:20 in Istanbul (the tests' time zone).
constexpr std::int64_t kBase = 1'700'000'000'000;
constexpr std::int64_t kMinute = 60'000;

// Every series starts as a gap and only the listed pairs get values, so {{0, 230.0}} gives a
// reading with V1 alone. The series index must lie inside values.
Reading readingAt(std::int64_t ms, std::initializer_list<std::pair<int, double>> values) {
    Reading r;
    r.arrivalMs = ms;
    r.values.fill(kGap);
    for (const auto& [series, value] : values) r.values[static_cast<std::size_t>(series)] = value;
    return r;
}

// The last point of a series' line.
QCPGraphData lastPoint(TrendPage& page, int series) {
    const auto data = page.plot().graph(series)->data();
    // An empty line gives a NaN key and value, so a later QCOMPARE on the key fails instead of
    // reading past the end.
    return data->isEmpty() ? QCPGraphData(kGap, kGap) : *(data->constEnd() - 1);
}

// Presses, drags and releases the left button on the plot from x1 to x2.
void drag(QWidget* plot, int x1, int x2) {
    // The press, four moves with the left button held and the release all happen at half the
    // plot's height. The release reports that no buttons are still held.
    const int y = plot->height() / 2;
    const auto send = [plot](QEvent::Type type, int x, int yy, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(x, yy), plot->mapToGlobal(QPointF(x, yy)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(plot, &e);
    };
    send(QEvent::MouseButtonPress, x1, y, Qt::LeftButton, Qt::LeftButton);
    // The steps are x1 + (x2 − x1) × i / 4 in integer arithmetic. For 200 to 201 they give 200,
    // 200, 200 and 201.
    for (int i = 1; i <= 4; ++i) send(QEvent::MouseMove, x1 + (x2 - x1) * i / 4, y, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, x2, y, Qt::LeftButton, Qt::NoButton);
}

int pixelOf(TrendPage& page, std::int64_t ms) {
    // The time goes through plotKeyOf and the axis's current range, rounded to the nearest pixel,
    // so the result is valid only after a redraw has set that range.
    return static_cast<int>(std::lround(page.plot().widget()->xAxis->coordToPixel(plotKeyOf(ms))));
}

QString cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    // An absent item reads as an empty string, which is how a cleared statistics table is checked.
    return item != nullptr ? item->text() : QString();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so the comparison fails instead of the test
    // stopping here.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

class TrendPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theTabIsAppendedForCompensationRelays();
    void lastPointsAreTheReadingAndGapsStayGaps();
    void anotherDeviceShowsItsOwnHistory();
    void timeWindowsAndTheDraggedZoom();
    void markersGiveTheStatisticsBetweenThem();
    void linesHoldWhatTheHistoryHoldsWhileHidden();
    void redrawsFollowTheTimer();
    void exportIsByteExactUnderTurkishAndEnglishLocales();
    void exportWhenZoomedWritesTheZoomedReadings();
    void aFileThatCannotBeWrittenIsSaidAndTheTrendKept();
    void thePageFitsTheScreens();

private:
    // The default 1366×768 is one of the two screen sizes thePageFitsTheScreens checks.
    TrendPage* open(int width = 1366, int height = 768);
    // Emitting readingArrived on the model hands a reading to the page directly, without a
    // register reply.
    void feed(const QString& serial, const Reading& r) { emit shell_->ana().model().readingArrived(serial, r); }

    // Built anew in init for each test and destroyed in cleanup.
    std::unique_ptr<ShellFixture> shell_;
    TrendPage* page_ = nullptr;
    // now_ is what the page's clock returns. Tests assign it to set "now" for the time windows,
    // the markers and the export time.
    std::int64_t now_ = kBase;
};

void TrendPageTest::init() {
    // The locale is set before the shell is built, so captions and numbers use Turkish formatting,
    // for example "232,0".
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    shell_ = std::make_unique<ShellFixture>();
    QVERIFY(shell_->startWithoutLogin());
    page_ = shell_->ana().findChild<TrendPage*>(QStringLiteral("TrendPage"));
    QVERIFY(page_ != nullptr);
    now_ = kBase;
    // The lambda reads now_ on every call, so later assignments take effect without setting the
    // clock again.
    page_->setClock([this] { return now_; });
}

void TrendPageTest::cleanup() {
    shell_.reset();
    // The locale is reset after the shell is gone because the export test leaves English as the
    // default.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

TrendPage* TrendPageTest::open(int width, int height) {
    TFrmAna& ana = shell_->ana();
    ana.resize(width, height);
    ana.pageControl()->selectPage(pageIndex(Page::Trend));
    // The short wait lets the show and layout events run, so the plot has its size before redraw
    // sets its ranges. The redraw is called directly instead of waiting for the page's timer.
    QTest::qWait(50);
    page_->redraw();
    return page_;
}

void TrendPageTest::theTabIsAppendedForCompensationRelays() {
    // The trend page is the last of kPageCount, and the device info page keeps index 7.
    QCOMPARE(pageIndex(Page::Trend), kPageCount - 1);
    QCOMPARE(QString::fromUtf8(declarationOf(Page::Trend).caption), QStringLiteral("Eğilim"));
    QVERIFY(pageShownFor(Page::Trend, 0));   // KRT100
    QVERIFY(!pageShownFor(Page::Trend, 3));  // KLM200
    QVERIFY(!pageShownFor(Page::Trend, 4));  // ZDN100
    QCOMPARE(pageIndex(Page::DeviceInfo), 7);
    // The page fills its own sheet.
    QCOMPARE(page_->parentWidget(), shell_->ana().pages().sheet(Page::Trend));
    // The three voltages are ticked at first.
    for (int s = 0; s < kReadingSeriesCount; ++s)
        QCOMPARE(page_->trendSeries->item(s)->checkState() == Qt::Checked, s < 3);
}

void TrendPageTest::lastPointsAreTheReadingAndGapsStayGaps() {
    ClientModel& model = shell_->ana().model();
    model.setActiveSerialText(QStringLiteral("12001"));
    // A stored instantaneous values reply: V1 230.4 V and V2 229.0 V came, V3 did not.
    model.table().setClock([] { return kBase; });
    model.table().setCursor(0);
    model.storeRegisterReply("1$3$8$0$0$0$2304$0$0$0$2290$", true);
    // One stored reply becomes one reading in the device's history.
    QCOMPARE(page_->history().of("12001").size(), std::size_t{1});
    QCOMPARE(lastPoint(*page_, 0).key, plotKeyOf(kBase));
    QCOMPARE(lastPoint(*page_, 0).value, 230.4);
    QCOMPARE(lastPoint(*page_, 1).value, 229.0);
    QVERIFY2(std::isnan(lastPoint(*page_, 2).value), "a value that did not come is a gap, never a zero");
    // A gap keeps its key, so the line breaks at that time instead of losing it.
    QCOMPARE(lastPoint(*page_, 2).key, plotKeyOf(kBase));

    // Ticking a series fills its line from the history; each reading adds to it.
    page_->trendSeries->item(15)->setCheckState(Qt::Checked);  // P toplam
    QVERIFY(page_->plot().graph(15)->visible());
    // The newly shown line takes the one earlier reading, as a gap, because that reading had no P
    // total.
    QCOMPARE(page_->plot().graph(15)->data()->size(), 1);
    QVERIFY(std::isnan(lastPoint(*page_, 15).value));
    feed(QStringLiteral("12001"), readingAt(kBase + 5000, {{0, 231.1}, {2, 228.7}, {15, 2000.1234}}));
    QCOMPARE(lastPoint(*page_, 0).value, 231.1);
    // V2 was not in the second reading, so its last point is a gap.
    QVERIFY(std::isnan(lastPoint(*page_, 1).value));
    QCOMPARE(lastPoint(*page_, 2).value, 228.7);
    QCOMPARE(lastPoint(*page_, 15).value, 2000.1234);
    QCOMPARE(lastPoint(*page_, 15).key, plotKeyOf(kBase + 5000));
    // Unticked: the line is hidden and holds nothing.
    page_->trendSeries->item(15)->setCheckState(Qt::Unchecked);
    QVERIFY(!page_->plot().graph(15)->visible());
    QCOMPARE(page_->plot().graph(15)->data()->size(), 0);
}

void TrendPageTest::anotherDeviceShowsItsOwnHistory() {
    ClientModel& model = shell_->ana().model();
    model.setActiveSerialText(QStringLiteral("12001"));
    // 12001 gets readings at 0, 5, …, 25 s with V1 from 230 to 235. 12002 gets one for each even
    // i, 1 s later: at 1, 11 and 21 s with 220, 222 and 224.
    for (int i = 0; i < 6; ++i) {
        feed(QStringLiteral("12001"), readingAt(kBase + i * 5000, {{0, 230.0 + i}}));
        if (i % 2 == 0) feed(QStringLiteral("12002"), readingAt(kBase + i * 5000 + 1000, {{0, 220.0 + i}}));
    }
    QCOMPARE(page_->plot().graph(0)->data()->size(), 6);
    shell_->ana().selection().announce(ActiveDevice{0, QStringLiteral("12002"), false, false, QStringLiteral("Depo")});
    model.setActiveSerialText(QStringLiteral("12002"));
    // The shown device follows the model's active serial.
    QCOMPARE(page_->shownSerial(), std::string("12002"));
    const auto data = page_->plot().graph(0)->data();
    QCOMPARE(data->size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Point i lies at kBase + i × 10000 + 1000 with 220 + 2i. For example, i = 2 gives 21 s
        // and 224.
        QCOMPARE((data->constBegin() + i)->key, plotKeyOf(kBase + i * 10000 + 1000));
        QCOMPARE((data->constBegin() + i)->value, 220.0 + 2 * i);
    }
    // A reading of the device not shown adds to its history only.
    feed(QStringLiteral("12001"), readingAt(kBase + 40000, {{0, 240.0}}));
    QCOMPARE(page_->plot().graph(0)->data()->size(), 3);
    // Seven readings: the six earlier ones plus this one.
    QCOMPARE(page_->history().of("12001").size(), std::size_t{7});
    model.setActiveSerialText(QStringLiteral("12001"));
    QCOMPARE(page_->plot().graph(0)->data()->size(), 7);
    QCOMPARE(lastPoint(*page_, 0).value, 240.0);
    // A device that never replied shows nothing.
    model.setActiveSerialText(QStringLiteral("77777"));
    // A serial with no history gives empty lines.
    QCOMPARE(page_->plot().graph(0)->data()->size(), 0);
}

void TrendPageTest::timeWindowsAndTheDraggedZoom() {
    shell_->ana().model().setActiveSerialText(QStringLiteral("12001"));
    // Two hours of readings every 5 s; now is the last.
    const int count = 2 * 60 * 12 + 1;
    for (int i = 0; i < count; ++i)
        feed(QStringLiteral("12001"), readingAt(kBase + i * 5000, {{0, 220.0 + (i % 100) / 10.0}}));
    now_ = kBase + (count - 1) * 5000;
    open();
    QCPAxis* x = page_->plot().widget()->xAxis;
    struct Case {
        const char* caption;
        std::int64_t from;
    };
    // Each window ends at now and starts a fixed time before it, even when that lies before the
    // first reading, as for 8 and 24 hours. "Tümü" starts at the first reading.
    const Case cases[] = {{"Son 15 dk", now_ - 15 * kMinute},
                          {"Son 1 saat", now_ - 60 * kMinute},
                          {"Son 8 saat", now_ - 8 * 60 * kMinute},
                          {"Son 24 saat", now_ - 24 * 60 * kMinute},
                          {"Tümü", kBase}};
    for (const Case& c : cases) {
        const int index = page_->trendWindow->findText(QString::fromUtf8(c.caption));
        QVERIFY2(index >= 0, c.caption);
        page_->trendWindow->setCurrentIndex(index);
        page_->redraw();
        QCOMPARE(x->range().lower, plotKeyOf(c.from));
        QCOMPARE(x->range().upper, plotKeyOf(now_));
    }
    // The value axis fits the values in view: 220.0 .. 229.9 V.
    QVERIFY(page_->plot().widget()->yAxis->range().contains(220.0));
    QVERIFY(page_->plot().widget()->yAxis->range().contains(229.9));
    // The value axis fits the data: the values span 9.9 V, and the axis must be narrower than 20
    // V.
    QVERIFY(page_->plot().widget()->yAxis->range().size() < 20.0);

    // Dragging over the plot zooms the time axis to the dragged times.
    page_->trendWindow->setCurrentIndex(page_->trendWindow->findText(QStringLiteral("Son 1 saat")));
    page_->redraw();
    QWidget* plot = page_->plot().widget();
    // 40 to 20 minutes ago lies inside the one-hour window.
    const std::int64_t from = now_ - 40 * kMinute, to = now_ - 20 * kMinute;
    drag(plot, pixelOf(*page_, from), pixelOf(*page_, to));
    QVERIFY(page_->view().zoomed());
    page_->redraw();
    // This is milliseconds per pixel of the one-hour axis. Each bound may miss the dragged time by
    // two pixels because pixelOf rounds and the drag lands on whole pixels. The key differences
    // are multiplied by 1000 to compare with it.
    const double pixelMs = 60.0 * kMinute / page_->plot().widget()->axisRect()->width();
    QVERIFY(std::abs(x->range().lower - plotKeyOf(from)) * 1000 <= 2 * pixelMs);
    QVERIFY(std::abs(x->range().upper - plotKeyOf(to)) * 1000 <= 2 * pixelMs);
    // A click is no drag; the zoom stays.
    drag(plot, 200, 201);
    page_->redraw();
    QVERIFY(std::abs(x->range().lower - plotKeyOf(from)) * 1000 <= 2 * pixelMs);
    // "Tümünü Göster" goes back with one click.
    QTest::mouseClick(page_->trendShowAll, Qt::LeftButton);
    QVERIFY(!page_->view().zoomed());
    page_->redraw();
    QCOMPARE(x->range().lower, plotKeyOf(now_ - 60 * kMinute));
    // So does a double click on the plot.
    drag(plot, pixelOf(*page_, from), pixelOf(*page_, to));
    QVERIFY(page_->view().zoomed());
    // A double click in the middle of the plot drops the zoom without any drag.
    QTest::mouseDClick(plot, Qt::LeftButton, {}, QPoint(plot->width() / 2, plot->height() / 2));
    QVERIFY(!page_->view().zoomed());

    // The pointer shows the time and the value of the reading under it.
    page_->redraw();
    const std::int64_t at = now_ - 30 * kMinute;  // reading (count - 1) - 360
    // (1440 − 360) % 100 = 80, so the value is 228.0, shown as "228,0" with one decimal in the
    // Turkish locale.
    const double value = 220.0 + ((count - 1 - 360) % 100) / 10.0;
    // The y pixel of that value puts the pointer on the reading itself.
    const int py = static_cast<int>(page_->plot().widget()->yAxis->coordToPixel(value));
    QMouseEvent move(QEvent::MouseMove, QPointF(pixelOf(*page_, at), py),
                     plot->mapToGlobal(QPointF(pixelOf(*page_, at), py)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    const QString shownText = page_->trendPointer->text();
    // The time is checked as HH:mm in local time, so it depends on the time zone set in main.
    QVERIFY2(shownText.contains(QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("HH:mm"))),
             qPrintable(shownText));
    QVERIFY2(shownText.contains(QStringLiteral("V1: ")), qPrintable(shownText));
    QVERIFY2(shownText.contains(QLocale().toString(value, 'f', 1)), qPrintable(shownText));
}

void TrendPageTest::markersGiveTheStatisticsBetweenThem() {
    shell_->ana().model().setActiveSerialText(QStringLiteral("12001"));
    // V1: 230, 232, gap, 236, 238, 240 every 10 s; V2 never came.
    const double v1[] = {230.0, 232.0, kGap, 236.0, 238.0, 240.0};
    // The gap reading at 20 s still arrives, with V1 as a gap.
    for (int i = 0; i < 6; ++i) feed(QStringLiteral("12001"), readingAt(kBase + i * 10000, {{0, v1[i]}}));
    now_ = kBase + 50000;
    // "Tümü" is chosen before open, so all 50 s are in view.
    page_->trendWindow->setCurrentIndex(page_->trendWindow->findText(QStringLiteral("Tümü")));
    open();
    QWidget* plot = page_->plot().widget();
    // "İşaret 1", then a click near reading 1 (the marker goes onto it).
    QTest::mouseClick(page_->trendMarker1, Qt::LeftButton);
    QVERIFY(page_->trendMarker1->isChecked());
    // A click 3 s after reading 1 puts marker 1 on reading 1 itself. The marker button unchecks
    // after use, and the click does not zoom.
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(pixelOf(*page_, kBase + 10000 + 3000), plot->height() / 2));
    QCOMPARE(page_->marker(1), std::optional<std::int64_t>(kBase + 10000));
    QVERIFY(!page_->trendMarker1->isChecked());
    QVERIFY(!page_->view().zoomed());
    // Marker 2 on reading 4.
    QTest::mouseClick(page_->trendMarker2, Qt::LeftButton);
    // A click 2 s before reading 4 puts marker 2 on reading 4, at 40 s.
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(pixelOf(*page_, kBase + 40000 - 2000), plot->height() / 2));
    QCOMPARE(page_->marker(2), std::optional<std::int64_t>(kBase + 40000));
    page_->redraw();

    const QTableWidget* t = page_->trendStats;
    QCOMPARE(t->rowCount(), 3);  // the shown series
    // The columns, as the checks use them, are the series with its unit, the value at marker 1,
    // the value at marker 2, their difference, the minimum, the maximum and the mean.
    QCOMPARE(cell(t, 0, 0), QStringLiteral("V1 (V)"));
    // Between the markers: 232, gap, 236, 238.
    QCOMPARE(cell(t, 0, 1), QStringLiteral("232,0"));
    QCOMPARE(cell(t, 0, 2), QStringLiteral("238,0"));
    // 238 − 232 = 6.0.
    QCOMPARE(cell(t, 0, 3), QStringLiteral("6,0"));
    QCOMPARE(cell(t, 0, 4), QStringLiteral("232,0"));
    QCOMPARE(cell(t, 0, 5), QStringLiteral("238,0"));
    QCOMPARE(cell(t, 0, 6), QStringLiteral("235,3"));  // (232 + 236 + 238) / 3: the gap is left out
    for (int c = 1; c < 7; ++c) QCOMPARE(cell(t, 1, c), QStringLiteral("-"));  // V2: nothing came
    QVERIFY(t->horizontalHeaderItem(1)->text().startsWith(QStringLiteral("İşaret 1 (")));

    // A reading between the markers is not possible (they are in the past), but
    // marker 2 moved onto the newest reading takes it in.
    page_->placeMarker(2, kBase + 50000);
    page_->redraw();
    // The maximum becomes 240, and the difference 240 − 232 = 8.0.
    QCOMPARE(cell(t, 0, 5), QStringLiteral("240,0"));
    QCOMPARE(cell(t, 0, 3), QStringLiteral("8,0"));
    // Another device: its markers start over.
    shell_->ana().model().setActiveSerialText(QStringLiteral("12002"));
    QVERIFY(!page_->marker(1).has_value());
    page_->redraw();
    // Without markers the statistics cells are empty.
    QCOMPARE(cell(t, 0, 1), QString());
}

void TrendPageTest::linesHoldWhatTheHistoryHoldsWhileHidden() {
    // A page of its own with room for five readings per device, never shown.
    ClientModel model;
    DeviceSelection selection;
    QWidget sheet;
    // The first limit gives each device room for five readings. The second is set to the largest
    // size_t.
    TrendPage page(model, selection, &sheet, TrendLimits{5, std::numeric_limits<std::size_t>::max()});
    model.setActiveSerialText(QStringLiteral("12001"));
    // Eight readings, 230..237, one second apart.
    for (int i = 0; i < 8; ++i)
        emit model.readingArrived(QStringLiteral("12001"), readingAt(kBase + i * 1000, {{0, 230.0 + i}}));
    QVERIFY(!page.isVisible());
    const DeviceHistory& h = page.history().of("12001");
    // Only the last five are kept, readings 3 to 7. The first point lies at kBase + 3000 with 233
    // and the last has 237, even though the page was never shown.
    QCOMPARE(h.size(), std::size_t{5});
    const auto data = page.plot().graph(0)->data();
    QCOMPARE(data->size(), 5);
    QCOMPARE(data->constBegin()->key, plotKeyOf(kBase + 3000));
    QCOMPARE(data->constBegin()->value, 233.0);
    QCOMPARE(lastPoint(page, 0).value, 237.0);
}

void TrendPageTest::redrawsFollowTheTimer() {
    shell_->ana().model().setActiveSerialText(QStringLiteral("12001"));
    open();
    QCPAxis* y = page_->plot().widget()->yAxis;
    // The reading comes 1 s before now with 500 V, outside the range of the empty plot.
    feed(QStringLiteral("12001"), readingAt(now_ - 1000, {{0, 500.0}}));
    // Not at once: the reading waits for the next redraw.
    QVERIFY(!y->range().contains(500.0));
    // The check waits up to four redraw intervals for the page's timer.
    QTRY_VERIFY_WITH_TIMEOUT(y->range().contains(500.0), 4 * TrendPage::kRedrawIntervalMs);
}

void TrendPageTest::exportIsByteExactUnderTurkishAndEnglishLocales() {
    ClientModel& model = shell_->ana().model();
    // The announced device gives the name row and, through index 0, the type row "KRT100".
    shell_->ana().selection().announce(
        ActiveDevice{0, QStringLiteral("12001"), false, true, QStringLiteral("Fabrika Ana Pano")});
    model.setActiveSerialText(QStringLiteral("12001"));
    // The first reading fills series 0, 3, 15, 18 and 21 (V1, I1, P total, cos φ1 and frequency).
    // The second fills 1 and 22 (V2 and temperature).
    feed(QStringLiteral("12001"),
         readingAt(kBase, {{0, 230.4}, {3, 12.345}, {15, -1234.5678}, {18, 0.998}, {21, 49.98}}));
    feed(QStringLiteral("12001"), readingAt(kBase + 5000, {{1, 229.0}, {22, 31.0}}));
    // Now lies one minute after the first reading, so the header shows the export time 01:14:20.
    now_ = kBase + kMinute;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Case {
        QLocale locale;
        char separator;
        QByteArray row1;
        QByteArray row2;
    };
    // Only the decimal separator changes with the locale, and fields are split by ';' in both.
    // Gaps write empty fields. Series format differently: 229.0 keeps one decimal while 31.0 has
    // none.
    const Case cases[] = {
        {QLocale(QLocale::Turkish, QLocale::Turkey), ',',
         "2023-11-15T01:13:20+03:00;230,4;;;12,345;;;;;;;;;;;;-1234,5678;;;0,998;;;49,98;\r\n",
         "2023-11-15T01:13:25+03:00;;229,0;;;;;;;;;;;;;;;;;;;;;31\r\n"},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.',
         "2023-11-15T01:13:20+03:00;230.4;;;12.345;;;;;;;;;;;;-1234.5678;;;0.998;;;49.98;\r\n",
         "2023-11-15T01:13:25+03:00;;229.0;;;;;;;;;;;;;;;;;;;;;31\r\n"},
    };
    for (const Case& c : cases) {
        // The default locale changes per case, and cleanup restores Turkish.
        QLocale::setDefault(c.locale);
        const QString path = dir.filePath(QStringLiteral("egilim-%1.csv").arg(c.separator == ',' ? 1 : 2));
        // An empty string means the export succeeded.
        QCOMPARE(page_->exportTo(path), QString());
        // The file is UTF-8 with a byte order mark and CRLF line ends: six header lines, the
        // column header, then one row per reading. The Program line takes the version set in main.
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") + "Başlık;Eğilim\r\n" + "Seri No;12001\r\n" + "Cihaz Türü;KRT100\r\n" +
            "Cihaz Adı;Fabrika Ana Pano\r\n" + "Dışa aktarma zamanı;2023-11-15T01:14:20+03:00\r\n" +
            "Program;izleme 8.2.1\r\n" +
            "Zaman;V1 (V);V2 (V);V3 (V);I1 (A);I2 (A);I3 (A);P1 (kW);P2 (kW);P3 (kW);Q1 (kVAr);Q2 (kVAr);Q3 (kVAr);"
            "S1 (kVA);S2 (kVA);S3 (kVA);P toplam (kW);Q toplam (kVAr);S toplam (kVA);cos φ1;cos φ2;cos φ3;"
            "Frekans (Hz);Sıcaklık (°C)\r\n" +
            c.row1 + c.row2;
        const QByteArray written = readAll(path);
        QCOMPARE(written, expected);
        // Read back into the numbers the history holds.
        const QList<QByteArray> lines = written.split('\n');
        const DeviceHistory& h = page_->history().of("12001");
        for (int r = 0; r < 2; ++r) {
            const std::vector<std::string> fields = parseCsvLine(lines[7 + r].toStdString());
            // One time field plus one field per series.
            QCOMPARE(fields.size(), std::size_t{kReadingSeriesCount + 1});
            for (int s = 0; s < kReadingSeriesCount; ++s) {
                const auto v = parseCsvNumber(fields[static_cast<std::size_t>(s + 1)], c.separator);
                const double held = h.valueAt(s, static_cast<std::size_t>(r));
                // An empty field must match a NaN in the history, and a present number must read
                // back exactly.
                QCOMPARE(v.has_value(), !std::isnan(held));
                if (v) QCOMPARE(*v, held);
            }
        }
    }
}

void TrendPageTest::exportWhenZoomedWritesTheZoomedReadings() {
    shell_->ana().model().setActiveSerialText(QStringLiteral("12001"));
    // Ten readings 10 s apart, with V1 from 230 to 239.
    for (int i = 0; i < 10; ++i) feed(QStringLiteral("12001"), readingAt(kBase + i * 10000, {{0, 230.0 + i}}));
    now_ = kBase + 90000;
    open();
    page_->trendWindow->setCurrentIndex(page_->trendWindow->findText(QStringLiteral("Tümü")));
    // 25 s to 55 s holds readings 3, 4 and 5, at 30, 40 and 50 s.
    QVERIFY(page_->zoomTo(kBase + 25000, kBase + 55000));  // readings 3, 4, 5
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("z.csv"));
    QCOMPARE(page_->exportTo(path), QString());
    // The rows after the header row: readings 3, 4 and 5, nothing after the last line end.
    const auto rowsOf = [](const QByteArray& file) {
        // Everything up to and including the column header is dropped, leaving only the rows.
        QList<QByteArray> lines = file.split('\n');
        while (!lines.isEmpty() && !lines.front().startsWith("Zaman;")) lines.removeFirst();
        if (!lines.isEmpty()) lines.removeFirst();
        return lines;
    };
    const QList<QByteArray> rows = rowsOf(readAll(path));
    // The split leaves one empty element after the final line end, hence 3 + 1.
    QCOMPARE(rows.size(), 3 + 1);
    // Reading 3 comes 30 s after kBase, which is 01:13:50 local time, with 233.
    QVERIFY(rows[0].startsWith("2023-11-15T01:13:50+03:00;233,0;"));
    QVERIFY(rows[2].startsWith("2023-11-15T01:14:10+03:00;235,0;"));
    QCOMPARE(rows[3], QByteArray());
    QTest::mouseClick(page_->trendShowAll, Qt::LeftButton);
    QCOMPARE(page_->exportTo(path), QString());
    // After "Tümünü Göster" the export covers all ten readings.
    QCOMPARE(rowsOf(readAll(path)).size(), 10 + 1);
}

void TrendPageTest::aFileThatCannotBeWrittenIsSaidAndTheTrendKept() {
    shell_->ana().model().setActiveSerialText(QStringLiteral("12001"));
    feed(QStringLiteral("12001"), readingAt(kBase, {{0, 230.4}}));
    open();
    QTemporaryDir dir;
    // The folder "yok" is never created in the temporary directory, so both writes must fail.
    const QString missing = dir.filePath(QStringLiteral("yok/egilim.csv"));
    {
        // The helper answers the message box with Ok and records whether one was shown and its
        // text.
        test::ModalQuestion answer(QMessageBox::Ok);
        page_->exportFile(missing);
        QVERIFY(answer.asked);
        // The path appears in the message with native separators.
        QCOMPARE(answer.text, QStringLiteral("%1 yazılamadı: klasör yok.").arg(QDir::toNativeSeparators(missing)));
    }
    {
        const QString picture = dir.filePath(QStringLiteral("yok/egilim.png"));
        test::ModalQuestion answer(QMessageBox::Ok);
        page_->saveImageFile(picture);
        QVERIFY(answer.asked);
        QCOMPARE(answer.text, QStringLiteral("%1 yazılamadı: klasör yok.").arg(QDir::toNativeSeparators(picture)));
    }
    // The failed export leaves no file, and the history and the line are unchanged.
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(page_->history().of("12001").size(), std::size_t{1});
    QCOMPARE(lastPoint(*page_, 0).value, 230.4);
    // A folder that exists takes the picture.
    const QString picture = dir.filePath(QStringLiteral("egilim.png"));
    // saveImageTo returns an empty string on success.
    QCOMPARE(page_->saveImageTo(picture), QString());
    QImage saved(picture);
    // The picture is the page at its device pixel ratio.
    QCOMPARE(saved.size(), page_->size() * page_->devicePixelRatio());
}

void TrendPageTest::thePageFitsTheScreens() {
    shell_->ana().model().setActiveSerialText(QStringLiteral("12001"));
    // One hour of readings 5 s apart. V3 is a gap in every fourth block of 50 readings, where (i /
    // 50) % 4 == 1, so its line has breaks.
    for (int i = 0; i < 720; ++i)
        feed(QStringLiteral("12001"),
             readingAt(kBase + i * 5000, {{0, 230 + 3 * std::sin(i / 40.0)},
                                          {1, 229 + 2 * std::sin(i / 30.0)},
                                          {2, (i / 50) % 4 == 1 ? kGap : 231 + 2 * std::cos(i / 35.0)},
                                          {3, 40 + 5 * std::sin(i / 60.0)}}));
    now_ = kBase + 719 * 5000;
    // I1 is ticked as a fourth shown series, so the statistics must fit four rows.
    page_->trendSeries->item(3)->setCheckState(Qt::Checked);
    page_->placeMarker(1, kBase + 200 * 5000);
    page_->placeMarker(2, kBase + 500 * 5000);
    // When this variable names a folder, the window is saved once per size for inspection.
    const QString out = qEnvironmentVariable("IZLEME_TEST_PICTURES");
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        open(size.width(), size.height());
        page_->redraw();
        // Every control shows whole, the plot keeps a useful size, the statistics show each shown series.
        for (QWidget* w :
             std::initializer_list<QWidget*>{page_->trendWindow, page_->trendShowAll, page_->trendMarker1,
                                             page_->trendMarker2, page_->trendExport, page_->trendSaveImage}) {
            // Each control is at least as wide as its size hint and ends inside the page.
            QVERIFY2(w->isVisible() && w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            QVERIFY2(w->geometry().right() < page_->width(), qPrintable(w->objectName()));
        }
        QVERIFY(page_->plot().widget()->width() >= 400);
        QVERIFY(page_->plot().widget()->height() >= 200);
        // The statistics viewport must hold four default rows, one for each shown series.
        QVERIFY(page_->trendStats->viewport()->height() >=
                4 * page_->trendStats->verticalHeader()->defaultSectionSize());
        if (!out.isEmpty())
            shell_->ana().grab().save(
                QStringLiteral("%1/trend-%2x%3.png").arg(out).arg(size.width()).arg(size.height()));
    }
}

int main(int argc, char** argv) {
    // Arrival times are written in local time: the tests' clocks run in Istanbul.
    qputenv("TZ", "Europe/Istanbul");
    QApplication app(argc, argv);
    // The version feeds the export's "Program;izleme 8.2.1" line.
    QCoreApplication::setApplicationVersion(QStringLiteral("8.2.1"));
    TrendPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "trend_page.moc"
