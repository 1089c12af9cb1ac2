#include "alarms/ui/AlarmHistoryTab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "alarms/ui/AlarmLog.h"
#include "alarms/ui/AlarmTableModel.h"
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
    tblAlarmlar->verticalHeader()->setDefaultSectionSize(tblAlarmlar->fontMetrics().height() + 6);
    QHeaderView* header = tblAlarmlar->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics fm(tblAlarmlar->font());
    header->resizeSection(AlarmTableModel::Time, fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 24);
    header->resizeSection(AlarmTableModel::Serial, fm.horizontalAdvance(QStringLiteral("0000000000")) + 24);
    header->resizeSection(AlarmTableModel::Device, fm.horizontalAdvance(QStringLiteral("Fabrika Ana Pano Sayacı")));
    header->resizeSection(AlarmTableModel::Kind, fm.horizontalAdvance(QStringLiteral("Hatta değil")) + 24);

    btnOnayla = named(new QPushButton(QStringLiteral("Onayla"), this), "btnOnayla");
    btnOnayla->setToolTip(QStringLiteral("Seçili alarmları, seçim yoksa listedeki bütün alarmları onaylar"));
    connect(btnOnayla, &QPushButton::clicked, this, &AlarmHistoryTab::btnOnaylaClick);

    auto* buttons = new QHBoxLayout;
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
        for (int row = 0; row < model_->rowCount(); ++row) ids << model_->idAt(row);
    } else {
        for (const QModelIndex& index : selected) ids << model_->idAt(index.row());
    }
    log_.acknowledge(ids);
}

}  // namespace izleme
