/*
 * Builds the alarm history page over one AlarmTableModel of the shared log: a read-only,
 * row-selecting table, an acknowledge button and an export button. Acknowledging gathers entry ids
 * from the model and hands them to the log, whose signals then update the model and so the table.
 * Exporting builds CSV text from the log's history, its operator and the current time, and writes
 * it to a file.
 */
#include "alarms/ui/AlarmHistoryTab.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "alarms/core/AlarmCsv.h"
#include "alarms/ui/AlarmLog.h"
#include "alarms/ui/AlarmTableModel.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// The table on the pages' dark face, so that the kinds' colours read as on the panels.
constexpr char kRules[] = R"(
QTableView { background: @groupFace; alternate-background-color: @captionFace; color: @light;
             gridline-color: @edge; selection-background-color: @edge; selection-color: @light; }
QHeaderView::section { background: @captionFace; color: @amber; font-weight: bold; border: 1px solid @edge;
                       padding: 3px 6px; }
)";

}  // namespace

AlarmHistoryTab::AlarmHistoryTab(AlarmLog& log, QWidget* parent) : QWidget(parent), log_(log) {
    setObjectName(QStringLiteral("AlarmHistoryTab"));
    model_ = new AlarmTableModel(log_, this);

    tblAlarmlar = named(new QTableView(this), "tblAlarmlar");
    tblAlarmlar->setModel(model_);
    tblAlarmlar->setStyleSheet(kit::sheet(kRules));
    tblAlarmlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblAlarmlar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblAlarmlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblAlarmlar->setAlternatingRowColors(true);
    tblAlarmlar->setWordWrap(false);
    tblAlarmlar->verticalHeader()->hide();
    // Every row is one font line high plus a small margin.
    tblAlarmlar->verticalHeader()->setDefaultSectionSize(tblAlarmlar->fontMetrics().height() + 6);
    QHeaderView* header = tblAlarmlar->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics fm(tblAlarmlar->font());
    // Most columns start as wide as a sample of their longest expected text plus 24 pixels of
    // padding. The last column stretches to fill the rest, and the operator can resize any of
    // them.
    header->resizeSection(AlarmTableModel::Time, fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 24);
    header->resizeSection(AlarmTableModel::Serial, fm.horizontalAdvance(QStringLiteral("0000000000")) + 24);
    header->resizeSection(AlarmTableModel::Device, fm.horizontalAdvance(QStringLiteral("Atölye Kompanzasyon Panosu")));
    header->resizeSection(AlarmTableModel::Kind, fm.horizontalAdvance(QStringLiteral("Hatta değil")) + 24);

    btnOnayla = named(new QPushButton(QStringLiteral("Onayla"), this), "btnOnayla");
    btnOnayla->setToolTip(QStringLiteral("Seçili alarmları, seçim yoksa listedeki bütün alarmları onaylar"));
    connect(btnOnayla, &QPushButton::clicked, this, &AlarmHistoryTab::btnOnaylaClick);

    btnDisaAktar = named(new QPushButton(QStringLiteral("Dışa Aktar..."), this), "btnDisaAktar");
    btnDisaAktar->setToolTip(QStringLiteral("Alarm geçmişini bir CSV dosyasına yazar"));
    connect(btnDisaAktar, &QPushButton::clicked, this, &AlarmHistoryTab::btnDisaAktarClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDisaAktar);
    buttons->addStretch(1);
    buttons->addWidget(btnOnayla);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tblAlarmlar, 1);
    column->addLayout(buttons);
}

void AlarmHistoryTab::btnOnaylaClick() {
    QList<quint64> ids;
    const QModelIndexList selected = tblAlarmlar->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        // With nothing selected, every row the view was told of is acknowledged; with row
        // selection, selectedRows gives one index per selected row.
        for (int row = 0; row < model_->rowCount(); ++row) ids << model_->idAt(row);
    } else {
        for (const QModelIndex& index : selected) ids << model_->idAt(index.row());
    }
    // An id of 0 from idAt matches no history entry, and the log skips ids whose entries went, so
    // rows that vanished in the meantime acknowledge nothing.
    log_.acknowledge(ids);
}

QString AlarmHistoryTab::exportTo(const QString& path) const {
    CsvHeading heading;
    heading.operatorName = log_.operatorName().toStdString();
    heading.exportTime = csvTimeOf(QDateTime::currentDateTime());
    heading.programVersion = csvProgramVersion();
    const std::string text = alarmHistoryCsv(
        log_.history(), heading, [](std::int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc(); });
    return writeCsvFile(path, text);
}

void AlarmHistoryTab::btnDisaAktarClick() {
    const QString suggested = QStringLiteral("alarm-gecmisi-%1.csv")
                                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = askCsvPath(this, QStringLiteral("Alarm Geçmişini Dışa Aktar"), suggested);
    // An empty path means no file was chosen, so nothing is written.
    if (path.isEmpty()) return;
    const QString failure = exportTo(path);
    if (!failure.isEmpty()) showFileError(this, failure);
}

}  // namespace izleme
