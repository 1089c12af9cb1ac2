/*
 * Shows a summary tab of the device list: filter controls over a FleetModel table, a date-range
 * ratio scan driven by RatioScanRunner, and CSV export. subscribe wires the ReplyRouter so that
 * device entries fill the table and a login starts a new list. Every date-range reply, "Hattayok",
 * time-out and other answer updates a row's classes or line state, whether the operator or the
 * scan asked for it. Scan progress arrives through deviceDone, which emits one signal per penalty,
 * off-line or unanswered device. scanFinished writes the totals and raises one alarm that lists
 * the penalty serials.
 */
#include "fleet/ui/TFrmOzet.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "energy/core/EnergyRange.h"
#include "fleet/core/FleetCsv.h"
#include "fleet/core/FleetTable.h"
#include "fleet/ui/FleetModel.h"
#include "fleet/ui/RatioScanRunner.h"
#include "server/core/DeviceEntry.h"
#include "server/core/EnerjialRoute.h"
#include "server/core/SharedState.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "server/ui/ServerSession.h"
#include "toolkit/core/DateTimeText.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/Named.h"

namespace izleme {
namespace {

using fleet::ScanOutcome;

// The serials the alarm names before it says there are more.
constexpr int kAlarmSerials = 5;

// The date in formatShortDate's text, which the scan sends as its first and last dates.
QString wireDate(const QDate& d) { return QString::fromStdString(formatShortDate(d.year(), d.month(), d.day())); }

// Rounds up to whole seconds and shows mm:ss, with an hour prefix from one hour on. For example,
// 61001 ms becomes 62 s, shown as "01:02", and 3725000 ms becomes "1:02:05".
QString duration(std::int64_t ms) {
    const std::int64_t s = (ms + 999) / 1000;
    const QString mmss =
        QStringLiteral("%1:%2").arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return s >= 3600 ? QStringLiteral("%1:").arg(s / 3600) + mmss : mmss;
}

// Device-entry fields arrive in cp1254; the fleet table holds them in UTF-8.
std::string utf8(std::string_view cp1254) { return cp1254::toUtf8(cp1254); }

}  // namespace

// runner_ reads p_.requests, so p_ must be declared before runner_, and requests must not be null.
TFrmOzet::TFrmOzet(FleetPorts ports, QWidget* parent)
    : QWidget(parent),
      p_(std::move(ports)),
      model_(new FleetModel(this)),
      runner_(new RatioScanRunner(*p_.requests, this)) {
    setObjectName(QStringLiteral("FrmOzet"));
    setWindowTitle(QStringLiteral("Cihaz Özeti"));
    resize(1240, 620);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    pcOzet = named(new QTabWidget(this), "pcOzet");
    pcOzet->addTab(buildSummaryTab(), QStringLiteral("Cihaz Özeti"));
    layout->addWidget(pcOzet);
    subscribe();
    // The default chooser proposes a name stamped with the current date and minute. It can be
    // replaced, and an empty path from it cancels the export.
    askExportPath = [this] {
        const QString name = QStringLiteral("cihaz-ozeti-%1.csv")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
        return askCsvPath(this, QStringLiteral("Dışa Aktar"), name);
    };
}

TFrmOzet::~TFrmOzet() = default;

QWidget* TFrmOzet::buildSummaryTab() {
    auto* tab = named(new QWidget(this), "tsOzet");
    auto* column = new QVBoxLayout(tab);

    auto* filters = new QHBoxLayout;
    cbOzetGrup = named(new QComboBox(tab), "cbOzetGrup");
    // Index 0 means "no group filter"; filterChanged and fillGroups both test for an index above
    // 0.
    cbOzetGrup->addItem(QStringLiteral("Tüm gruplar"));
    cbOzetGrup->setMinimumContentsLength(14);
    cbOzetTur = named(new QComboBox(tab), "cbOzetTur");
    // The order after the first item must match the kinds table in filterChanged.
    cbOzetTur->addItems(
        {QStringLiteral("Tüm türler"), QStringLiteral("KRT100"), QStringLiteral("KLM200"), QStringLiteral("ZDN100")});
    cbOzetSinif = named(new QComboBox(tab), "cbOzetSinif");
    // The index is cast straight to FleetFilter::Class, so this order must follow that enum.
    cbOzetSinif->addItems({QStringLiteral("Tüm sınıflar"), QStringLiteral("NORMAL"), QStringLiteral("KRİTİK"),
                           QStringLiteral("ALARM"), QStringLiteral("CEZA"), QStringLiteral("Oran yok")});
    edtOzetAra = named(new QLineEdit(tab), "edtOzetAra");
    edtOzetAra->setPlaceholderText(QStringLiteral("Cihaz adı, seri no ya da grup"));
    edtOzetAra->setClearButtonEnabled(true);
    btnDisaAktar = named(new QPushButton(QStringLiteral("Dışa Aktar..."), tab), "btnDisaAktar");
    filters->addWidget(new QLabel(QStringLiteral("Grup:"), tab));
    filters->addWidget(cbOzetGrup);
    filters->addWidget(new QLabel(QStringLiteral("Tür:"), tab));
    filters->addWidget(cbOzetTur);
    filters->addWidget(new QLabel(QStringLiteral("Sınıf:"), tab));
    filters->addWidget(cbOzetSinif);
    filters->addWidget(new QLabel(QStringLiteral("Ara:"), tab));
    filters->addWidget(edtOzetAra, 1);
    filters->addWidget(btnDisaAktar);
    column->addLayout(filters);

    tblOzet = named(new QTableView(tab), "tblOzet");
    tblOzet->setModel(model_);
    tblOzet->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblOzet->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblOzet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblOzet->setAlternatingRowColors(true);
    tblOzet->verticalHeader()->setDefaultSectionSize(22);
    tblOzet->verticalHeader()->hide();
    tblOzet->horizontalHeader()->setStretchLastSection(true);
    // The device list's order until the operator sorts by a column.
    tblOzet->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblOzet->setSortingEnabled(true);
    // One width per column. A column beyond these twelve would get 0, and more than columnCount
    // values would not compile.
    const int widths[fleet::columnCount] = {100, 160, 75, 65, 85, 135, 80, 80, 100, 110, 95, 105};
    for (int c = 0; c < fleet::columnCount; ++c) tblOzet->setColumnWidth(c, widths[c]);
    column->addWidget(tblOzet, 1);

    auto* scan = new QHBoxLayout;
    dtOzetIlk = named(new QDateEdit(tab), "dtOzetIlk");
    dtOzetSon = named(new QDateEdit(tab), "dtOzetSon");
    const QDate today = QDate::currentDate();
    for (QDateEdit* d : {dtOzetIlk, dtOzetSon}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    // The default range runs from the first of this month to today.
    dtOzetIlk->setDate(QDate(today.year(), today.month(), 1));
    dtOzetSon->setDate(today);
    btnTara = named(new QPushButton(QStringLiteral("Tara"), tab), "btnTara");
    btnDurdur = named(new QPushButton(QStringLiteral("Durdur"), tab), "btnDurdur");
    btnDurdur->setEnabled(false);
    pbTarama = named(new QProgressBar(tab), "pbTarama");
    // An empty 0..1 bar until a scan sets its range and text.
    pbTarama->setRange(0, 1);
    pbTarama->setValue(0);
    pbTarama->setFormat(QString());
    pbTarama->setTextVisible(true);
    scan->addWidget(new QLabel(QStringLiteral("İlk Tarih"), tab));
    scan->addWidget(dtOzetIlk);
    scan->addWidget(new QLabel(QStringLiteral("Son Tarih"), tab));
    scan->addWidget(dtOzetSon);
    scan->addWidget(btnTara);
    scan->addWidget(btnDurdur);
    scan->addWidget(pbTarama, 1);
    column->addLayout(scan);

    lblOzetSonuc = named(new QLabel(tab), "lblOzetSonuc");
    lblOzetSonuc->setWordWrap(true);
    lblOzetSonuc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(lblOzetSonuc);

    connect(cbOzetGrup, &QComboBox::currentIndexChanged, this, &TFrmOzet::filterChanged);
    connect(cbOzetTur, &QComboBox::currentIndexChanged, this, &TFrmOzet::filterChanged);
    connect(cbOzetSinif, &QComboBox::currentIndexChanged, this, &TFrmOzet::filterChanged);
    connect(edtOzetAra, &QLineEdit::textChanged, this, &TFrmOzet::filterChanged);
    connect(tblOzet, &QTableView::doubleClicked, this, &TFrmOzet::tblOzetDblClick);
    connect(btnTara, &QPushButton::clicked, this, &TFrmOzet::btnTaraClick);
    connect(btnDurdur, &QPushButton::clicked, this, &TFrmOzet::btnDurdurClick);
    connect(btnDisaAktar, &QPushButton::clicked, this, &TFrmOzet::btnDisaAktarClick);
    // A new list or a new group refills the group box.
    connect(model_, &FleetModel::groupsChanged, this, &TFrmOzet::fillGroups);
    return tab;
}

void TFrmOzet::subscribe() {
    ReplyRouter& replies = *p_.replies;
    replies.on<DeviceEntryReply>(
        [this](const DeviceEntryReply& r) {
            // Each entry goes into the table at once, but devicesAdded delays rebuilding the view
            // to the event loop, so a long list rebuilds once.
            model_->table().addDevice(utf8(r.group), utf8(r.model), utf8(r.name), utf8(r.serial));
            model_->devicesAdded();
        },
        this);
    // A login begins a new list, so the old rows go; this happens only when a session is given.
    if (p_.session) connect(p_.session, &ServerSession::loginSent, model_, &FleetModel::beginList);

    // Every date-range reply and "Hattayok" the pages get, the operator's clicks included.
    replies.on<DateRangeReply>([this](const DateRangeReply& r) { rangeArrived(r); }, this);
    replies.on<NotOnLineReply>(
        [this](const NotOnLineReply& r) { lineArrived(fromCp1254(r.serial), int(fleet::LineState::OffLine)); }, this);
    // Other replies that tell their device answered.
    replies.on<RelayValuesReply>(
        [this](const RelayValuesReply& r) { lineArrived(fromCp1254(r.serial), int(fleet::LineState::OnLine)); }, this);
    // These replies are not matched to a serial here, so they count as an answer from the device
    // now active, when there is one.
    const auto activeAnswered = [this] {
        if (p_.activeSerial) lineArrived(p_.activeSerial(), int(fleet::LineState::OnLine));
    };
    replies.on<MeterReadoutReply>([activeAnswered](const MeterReadoutReply&) { activeAnswered(); }, this);
    // Only data routes parsed by the register parser or for the waveform count as an answer.
    for (const EnerjialRoute& route : dataRequests()) {
        if (route.target != EnerjialTarget::RegisterParser && route.target != EnerjialTarget::Waveform) continue;
        replies.subscribeData(
            route.id, [activeAnswered](const DataReply&) { activeAnswered(); }, this);
    }
    connect(p_.requests, &Requests::unanswered, this,
            [this](const QString& serial) { lineArrived(serial, int(fleet::LineState::NoAnswer)); });

    // The scan's own replies: the rows, and the scan's counts.
    runner_->onRange = [this](const DateRangeReply& r) { return rangeArrived(r); };
    runner_->onOffLine = [this](const QString& s) { lineArrived(s, int(fleet::LineState::OffLine)); };
    runner_->onNoAnswer = [this](const QString& s) { lineArrived(s, int(fleet::LineState::NoAnswer)); };
    connect(runner_, &RatioScanRunner::deviceDone, this, &TFrmOzet::deviceDone);
    connect(runner_, &RatioScanRunner::finished, this, &TFrmOzet::scanFinished);
}

// Updates the rows of the reply's serial and returns the worst class, which the scan uses for its
// outcome. The decimal separator comes from the shared state, or ',' without it.
std::optional<energy::PenaltyClass> TFrmOzet::rangeArrived(const DateRangeReply& r) {
    const energy::RangeFields fields{r.serial, r.firstDate, r.lastDate, r.a1, r.a2, r.i1, r.i2, r.c1, r.c2};
    const char separator = p_.state ? p_.state->decimalSeparator : ',';
    const std::vector<int>& rows = model_->table().rangeReply(fields, separator, QDateTime::currentMSecsSinceEpoch());
    if (rows.empty()) {
        // A device not in the list: its class still counts for the scan.
        const auto ratios = energy::readRangeReply(fields, 1.0, separator).ratios;
        if (!ratios) return std::nullopt;
        return std::max((*ratios)[0].penalty, (*ratios)[1].penalty);
    }
    // The first row of the serial stands for the reply; it is read before rowsChanged moves the
    // rows in the view.
    const std::optional<energy::PenaltyClass> worst = fleet::worstClass(model_->table().row(rows.front()));
    model_->rowsChanged(rows);
    return worst;
}

// setLine returns the core rows it changed, and each one moves to its place in the view.
void TFrmOzet::lineArrived(const QString& serial, int state) {
    model_->rowsChanged(model_->table().setLine(serial.toStdString(), static_cast<fleet::LineState>(state),
                                                QDateTime::currentMSecsSinceEpoch()));
}

void TFrmOzet::fillGroups() {
    // The selected group's text, empty for "all groups". The blocker stops clear and addItem from
    // calling filterChanged once per change.
    const QString current = cbOzetGrup->currentIndex() > 0 ? cbOzetGrup->currentText() : QString();
    QSignalBlocker block(cbOzetGrup);
    cbOzetGrup->clear();
    cbOzetGrup->addItem(QStringLiteral("Tüm gruplar"));
    for (const std::string& g : model_->table().groups()) cbOzetGrup->addItem(QString::fromStdString(g));
    const int again = current.isEmpty() ? 0 : cbOzetGrup->findText(current);
    cbOzetGrup->setCurrentIndex(again > 0 ? again : 0);
    // A group that has vanished falls back silently to "all groups" under the blocker, so the
    // filter is rebuilt explicitly. A group that is still there keeps the filter as it was.
    if (!current.isEmpty() && again <= 0) filterChanged();
}

void TFrmOzet::filterChanged() {
    fleet::FleetFilter f;
    if (cbOzetGrup->currentIndex() > 0) f.group = cbOzetGrup->currentText().toStdString();
    // In the order of cbOzetTur's items after "Tüm türler".
    static const int kinds[] = {device::kindKrt100, device::kindKlm200, device::kindZdn100};
    if (cbOzetTur->currentIndex() > 0) f.kind = kinds[cbOzetTur->currentIndex() - 1];
    f.penalty = static_cast<fleet::FleetFilter::Class>(cbOzetSinif->currentIndex());
    f.text = edtOzetAra->text().toStdString();
    model_->setFilter(std::move(f));
}

// Finds the device-list entry of the clicked row. It must be in the row's group, its caption must
// hold the row's serial, and its caption must begin with the row's name followed by " No:".
// Nothing happens when no entry matches.
void TFrmOzet::tblOzetDblClick(const QModelIndex& index) {
    const int r = model_->coreRow(index.row());
    if (r < 0 || p_.deviceList == nullptr) return;
    const fleet::FleetRow& row = model_->table().row(r);
    GroupBarGroup* group = p_.deviceList->findGroup(QString::fromStdString(row.group));
    if (group == nullptr) return;
    const QString name = QString::fromStdString(row.name);
    for (int i = 0; i < group->entryCount(); ++i) {
        GroupBarEntry* entry = group->entry(i);
        const std::string serial = device::serialText(toCp1254Lossy(entry->caption()));
        // Row serials are in UTF-8 and entry captions in cp1254. A serial that cannot be converted
        // is compared as it is.
        if (std::string(device::trimBlanks(serial)) != cp1254::fromUtf8(row.serial).value_or(row.serial)) continue;
        if (!entry->caption().startsWith(name + QStringLiteral(" No:"))) continue;
        // As a click on the entry: the main window selects the device and shows it.
        entry->click();
        if (QWidget* main = p_.deviceList->window()) {
            main->raise();
            main->activateWindow();
        }
        return;
    }
}

void TFrmOzet::btnTaraClick() {
    if (runner_->running()) return;
    // Entries still waiting are shown first, so shown() and coreRow see the whole list.
    model_->flush();
    const QDate first = dtOzetIlk->date();
    const QDate last = dtOzetSon->date();
    const QDate today = QDate::currentDate();
    // rangeRefusal gives a text when the dates are not accepted; it is shown and nothing is sent.
    if (const auto refusal =
            energy::rangeRefusal({first.year(), first.month(), first.day()}, {last.year(), last.month(), last.day()},
                                 {today.year(), today.month(), today.day()})) {
        lblOzetSonuc->setText(fromCp1254(*refusal));
        return;
    }
    // The selected rows, or every row shown when none is selected.
    std::vector<int> rows;
    const QModelIndexList selected = tblOzet->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        rows = model_->table().shown();
    } else {
        // In the order the table shows them.
        std::vector<int> places;
        places.reserve(static_cast<std::size_t>(selected.size()));
        for (const QModelIndex& i : selected) places.push_back(i.row());
        // selectedRows comes in selection order; sorting the view rows makes the targets follow
        // the table's order.
        std::sort(places.begin(), places.end());
        for (int place : places) rows.push_back(model_->coreRow(place));
    }
    std::vector<fleet::ScanTarget> targets;
    // Only KRT100 rows, scanned as relays, and ZDN100 rows, scanned as meters, are taken; KLM200
    // rows and rows outside the view are skipped.
    for (int r : rows) {
        if (r < 0) continue;
        const fleet::FleetRow& row = model_->table().row(r);
        if (row.kind == device::kindKrt100)
            targets.push_back({cp1254::fromUtf8(row.serial).value_or(row.serial), fleet::ScanKind::Relay});
        else if (row.kind == device::kindZdn100)
            targets.push_back({cp1254::fromUtf8(row.serial).value_or(row.serial), fleet::ScanKind::Meter});
    }
    if (targets.empty()) {
        lblOzetSonuc->setText(QStringLiteral("Taranacak kompanzasyon rölesi ya da sayaç yok."));
        return;
    }
    if (!runner_->start(std::move(targets), wireDate(first), wireDate(last))) {
        lblOzetSonuc->setText(QStringLiteral("Sunucuya bağlı değil: tarama başlamadı."));
        return;
    }
    // The scan ended inside start, so finished has already reached scanFinished, which set the
    // buttons and text.
    if (!runner_->running()) return;  // ended at once
    btnTara->setEnabled(false);
    btnDurdur->setEnabled(true);
    lblOzetSonuc->setText(QStringLiteral("Tarama sürüyor..."));
    showProgress();
}

void TFrmOzet::btnDurdurClick() { runner_->stop(); }

void TFrmOzet::showProgress() {
    const fleet::RatioScan* scan = runner_->scan();
    if (scan == nullptr) return;
    // At least 1, because a 0..0 range makes QProgressBar show a busy indicator.
    pbTarama->setRange(0, std::max(1, scan->total()));
    pbTarama->setValue(scan->done());
    // No estimate yet while too little is known; the text then says "hesaplanıyor".
    const std::optional<std::int64_t> left = scan->estimateLeftMs(runner_->elapsedMs());
    pbTarama->setFormat(QStringLiteral("%1 tarandı, %2 kaldı, kalan süre %3")
                            .arg(scan->done())
                            .arg(scan->left())
                            .arg(left ? duration(*left) : QStringLiteral("hesaplanıyor")));
}

// The name of the serial's first row, or empty for a device not in the list.
QString TFrmOzet::deviceName(const QString& serial) const {
    const auto& rows = model_->table().rowsOf(serial.toStdString());
    return rows.empty() ? QString() : QString::fromStdString(model_->table().row(rows.front()).name);
}

// Alarm texts only for the sides whose class is Penalty, joined by three spaces; empty when the
// row holds no ratios.
QString TFrmOzet::penaltyText(const QString& serial) const {
    const auto& rows = model_->table().rowsOf(serial.toStdString());
    if (rows.empty()) return {};
    const fleet::FleetRow& row = model_->table().row(rows.front());
    if (!row.range || !row.range->ratios) return {};
    QStringList texts;
    const energy::RatioSide sides[] = {energy::RatioSide::Inductive, energy::RatioSide::Capacitive};
    for (std::size_t i = 0; i < 2; ++i) {
        const energy::RatioShown& r = (*row.range->ratios)[i];
        if (r.penalty == energy::PenaltyClass::Penalty)
            texts << fromCp1254(energy::penaltyAlarmText(toCp1254Lossy(serial), sides[i], r.text));
    }
    return texts.join(QStringLiteral("   "));
}

void TFrmOzet::deviceDone(int outcome, const QString& serial) {
    showProgress();
    // Other outcomes only move the progress bar.
    switch (static_cast<ScanOutcome>(outcome)) {
        case ScanOutcome::Penalty:
            emit penaltyFound(serial, deviceName(serial), penaltyText(serial));
            break;
        case ScanOutcome::OffLine:
            emit offLineFound(serial, deviceName(serial), serial + QStringLiteral(" Seri Nolu cihaz hatta değil."));
            break;
        case ScanOutcome::NoAnswer:
            emit noAnswerFound(serial, deviceName(serial), Requests::unansweredText(serial));
            break;
        default:
            break;
    }
}

void TFrmOzet::scanFinished() {
    // The buttons come back even when no scan exists.
    btnTara->setEnabled(true);
    btnDurdur->setEnabled(false);
    const fleet::RatioScan* scan = runner_->scan();
    if (scan == nullptr) return;
    showProgress();
    QString head;
    // A failed connection is reported before a stop.
    if (runner_->connectionFailed())
        head = QStringLiteral("Sunucu bağlantısı yok: tarama durdu, %1 / %2 cihaz tarandı.");
    else if (scan->stopped())
        head = QStringLiteral("Tarama durduruldu: %1 / %2 cihaz tarandı.");
    else
        head = QStringLiteral("Tarama bitti: %1 / %2 cihaz tarandı.");
    head = head.arg(scan->done()).arg(scan->total());
    const auto n = [scan](ScanOutcome o) { return scan->count(o); };
    lblOzetSonuc->setText(head + QStringLiteral(" NORMAL: %1, KRİTİK: %2, ALARM: %3, CEZA: %4, oran yok: %5; "
                                                "hatta değil: %6, yanıt yok: %7.")
                                     .arg(n(ScanOutcome::Normal))
                                     .arg(n(ScanOutcome::Critical))
                                     .arg(n(ScanOutcome::Alarm))
                                     .arg(n(ScanOutcome::Penalty))
                                     .arg(n(ScanOutcome::NoRatio))
                                     .arg(n(ScanOutcome::OffLine))
                                     .arg(n(ScanOutcome::NoAnswer)));
    const std::vector<std::string>& penalties = scan->serials(ScanOutcome::Penalty);
    if (penalties.empty()) return;
    QStringList first;
    // At most kAlarmSerials serials are named. For example, seven penalty devices give the count
    // 7, five serials and " ...".
    for (std::size_t i = 0; i < penalties.size() && i < kAlarmSerials; ++i) first << fromCp1254(penalties[i]);
    QString text =
        QStringLiteral("Taramada %1 cihaz CEZA sınırında: ").arg(penalties.size()) + first.join(QStringLiteral(", "));
    if (penalties.size() > kAlarmSerials) text += QStringLiteral(" ...");
    emit scanPenaltyAlarm(text);
}

void TFrmOzet::btnDisaAktarClick() {
    // Entries still waiting enter the table before it is written.
    model_->flush();
    const QString path = askExportPath ? askExportPath() : QString();
    if (path.isEmpty()) return;
    CsvHeading heading;
    heading.title = "Cihaz Özeti";
    if (p_.state) heading.operatorName = cp1254::toUtf8(p_.state->loginUserName);
    heading.exportTime = csvTimeOf(QDateTime::currentDateTime());
    heading.programVersion = csvProgramVersion();
    const std::string text = fleet::fleetCsv(model_->table(), heading, csvDecimalSeparator(), [](std::int64_t ms) {
        return csvTimeOf(QDateTime::fromMSecsSinceEpoch(ms));
    });
    // writeCsvFile returns an empty text on success, or otherwise the reason, which is shown in
    // the label and a dialog.
    if (const QString why = writeCsvFile(path, text); !why.isEmpty()) {
        lblOzetSonuc->setText(why);
        showFileError(this, why);
        return;
    }
    lblOzetSonuc->setText(
        QStringLiteral("%1 satır %2 dosyasına yazıldı.").arg(model_->table().shown().size()).arg(path));
}

void TFrmOzet::setAlarmTab(QWidget* tab) {
    // Added once, as the second tab; null and later calls are ignored.
    if (tab == nullptr || alarmTab_ != nullptr) return;
    alarmTab_ = tab;
    pcOzet->insertTab(1, tab, QStringLiteral("Alarm Geçmişi"));
}

// Brings the window forward on the alarm tab; does nothing before setAlarmTab.
void TFrmOzet::showAlarmTab() {
    if (alarmTab_ == nullptr) return;
    pcOzet->setCurrentWidget(alarmTab_);
    show();
    raise();
    activateWindow();
}

}  // namespace izleme
