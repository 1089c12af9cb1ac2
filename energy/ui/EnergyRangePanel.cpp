// The date-range panel: its controls laid out on a dark panel, its request,
// and the reply's counters, ratios and classes (the core reads the reply).
#include "energy/ui/EnergyRangePanel.h"

#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "registers/ui/PageContext.h"
#include "registers/ui/PageExport.h"
#include "server/core/Keywords.h"
#include "server/core/SharedState.h"
#include "server/ui/DeviceSelection.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "server/ui/StatusLines.h"
#include "toolkit/core/DateTimeText.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/ExportRow.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// One panel's settings: the object names of its widgets, the request keyword, the reply source it
// accepts, the divisor for the counters it shows, and its export naming. There is one instance per
// RangePanelKind.
struct PanelNames {
    const char* title;
    const char* timeBox;
    const char* button;
    const char* buttonText;  // UTF-8
    const char* firstDateBox;
    const char* lastDateBox;
    std::array<const char*, 6> counters;
    std::array<const char*, 2> ratios;
    std::array<const char*, 2> classes;
    std::string_view requestKeyword;
    DateRangeReply::Source replySource;
    // 1000 for the consumption panel, whose received counters are shown in kilo units, and 1 for
    // the meter panel, whose counters are shown as received.
    double displayDivisor;
    const char* exportSuffix;
    const char* exportTitle;  // UTF-8
    const char* exportStem;
};

const PanelNames consumptionNames{"Label3",
                                  "Edit4",
                                  "VrShadowButton9",
                                  "İki Tarih Arası Oranları Hesapla",
                                  "Edit222",
                                  "Edit333",
                                  {"ak1", "ak2", "in1", "in2", "kap1", "kap2"},
                                  {"indoran", "kaporan"},
                                  {"inddurum", "Kapdurum"},
                                  kw::reaktifener,
                                  DateRangeReply::Source::Relay,
                                  1000,
                                  "TuketimOran",
                                  "Analizör-Tüketim Değerleri - Reaktif Enerji Oranı",
                                  "tuketim-oranlari"};

const PanelNames meterNames{"Label266",
                            "Edit6",
                            "VrShadowButton12",
                            "Tarih Arası Oranları Hesapla",
                            "Edit2",
                            "Edit3",
                            {"RzLEDak1", "RzLEDak2", "RzLEDin1", "RzLEDin2", "RzLEDkap1", "RzLEDkap2"},
                            {"RzLEDsycinoran", "RzLEDsyckaporan"},
                            {"lblsycindurum", "lblsyckapdurum"},
                            kw::sycreaktfener,
                            DateRangeReply::Source::Meter,
                            1,
                            "SayacOran",
                            "Sayaç Okuma - Reaktif Enerji Oranı",
                            "sayac-oranlari"};

// Every kind other than Consumption gets the meter names.
const PanelNames& namesOf(RangePanelKind kind) {
    return kind == RangePanelKind::Consumption ? consumptionNames : meterNames;
}

// The meter page's half is black with lime texts; the consumption page's
// panel is the dark group of the instantaneous values page.
QString styleOf(RangePanelKind kind) {
    // The %1 selector carries the container's object name, so the frame rule applies to that frame
    // only.
    const bool meter = kind == RangePanelKind::Meter;
    const QString lead = meter ? QStringLiteral("#00ff00") : QStringLiteral("#e8e8e8");
    const QString background = meter ? QStringLiteral("black") : QStringLiteral("#080a0d");
    return QStringLiteral(
               "QFrame#%1 { background: %2; border: 1px solid #2c3642; border-radius: 4px; }"
               "QLabel { color: %3; font-weight: bold; }"
               "QLabel[role=\"rangeTitle\"] { color: #ffc040; font-size: 14px; padding: 2px 0; }"
               "QLabel[role=\"rangeUnit\"] { color: #80d8ff; }"
               "QLabel[role=\"rangeRatio\"] { color: #ffc040; }"
               "QLineEdit { background: #151b22; color: %3; border: 1px solid #2c3642; padding: 1px 3px; }"
               "QDateEdit { background: #151b22; color: %3; }")
        .arg(meter ? QStringLiteral("meterRange") : QStringLiteral("consumptionRange"), background, lead);
}

// With a role, the label carries the role that the rangeTitle, rangeUnit and rangeRatio selectors
// in styleOf match.
QLabel* label(const QString& text, QWidget* parent, const char* role = nullptr) {
    return role ? kit::roleLabel(text, role, parent) : new QLabel(text, parent);
}

LedDisplay* led(const char* name, QWidget* parent, int characters) {
    auto* d = named(new LedDisplay(QString(), characters, parent), name);
    d->setMinimumHeight(26);
    return d;
}

// Replaces the label's whole style sheet, so each call overrides the previous class colour.
void setClassColour(QLabel* label, energy::Rgb c) {
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(%1, %2, %3); font-weight: bold; font-size: 13px; }")
                             .arg(c.red)
                             .arg(c.green)
                             .arg(c.blue));
}

QString wireDate(const QDateEdit* picker) {
    const QDate d = picker->date();
    return QString::fromStdString(formatShortDate(d.year(), d.month(), d.day()));
}

energy::CivilDay civilDay(const QDate& d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

// serialBox, firstDate, lastDate and lastDateBox come from the sheet; lastDateBox may be null, in
// which case build creates one.
EnergyRangePanel::EnergyRangePanel(const PageContext& ctx, RangePanelKind kind, const RangePanelSheet& sheet)
    : QObject(sheet.container),
      serialBox(sheet.serialBox),
      firstDate(sheet.firstDate),
      lastDate(sheet.lastDate),
      lastDateBox(sheet.lastDateBox),
      kind_(kind),
      state_(ctx.state),
      requests_(ctx.requests),
      status_(ctx.status) {
    setObjectName(kind == RangePanelKind::Consumption ? QStringLiteral("consumptionRangePanel")
                                                      : QStringLiteral("meterRangePanel"));
    // build must run before the connects below, because it creates button and buttonRow_.
    build(sheet.container);

    const PanelNames& n = namesOf(kind);
    if (kind == RangePanelKind::Consumption) {
        // Two click handlers: the consumption panel only needs a serial text, while the meter
        // panel also checks readiness and clears its displays even when no serial is there to
        // send.
        connect(button, &QPushButton::clicked, this, &EnergyRangePanel::BitBtn1Click);
    } else {
        connect(button, &QPushButton::clicked, this, &EnergyRangePanel::VrShadowButton12Click);
    }
    connect(&ctx.selection, &DeviceSelection::changed, this, &EnergyRangePanel::deviceSelected);

    // The export starts disabled. showReply enables it, and forgetShownReply disables it again.
    exportRow = makePageExport(
        ctx, sheet.container,
        {QString::fromLatin1(n.exportSuffix), QString::fromUtf8(n.exportTitle), QString::fromLatin1(n.exportStem),
         nullptr, [this](char separator) { return exportTable(separator); }});
    exportRow->setExportable(false);
    // Beside the request button, so the panel grows no taller than before.
    buttonRow_->addWidget(exportRow);
    // Both panels receive every DateRangeReply and each shows only replies of its own source. The
    // QPointer skips replies that arrive after the panel is gone.
    ctx.replies.on<DateRangeReply>(
        [self = QPointer<EnergyRangePanel>(this), source = n.replySource](const DateRangeReply& r) {
            if (self && r.source == source) self->showReply(r);
        },
        this);
}

void EnergyRangePanel::build(QWidget* container) {
    const PanelNames& n = namesOf(kind_);
    container->setStyleSheet(styleOf(kind_));
    // Deleting a layout leaves its widgets alive as children of container; they are placed again
    // in the new layout below.
    delete container->layout();  // the shell's own arrangement of its boxes, if any
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(6);

    title = named(label(QStringLiteral("REAKTİF ENERJİ ORANI HESAPLA"), container, "rangeTitle"), n.title);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);

    // The request: serial, reading time, the two dates and the button.
    timeBox = named(new QLineEdit(container), n.timeBox);
    timeBox->setReadOnly(true);
    button = named(new QPushButton(QString::fromUtf8(n.buttonText), container), n.button);
    button->setCursor(Qt::PointingHandCursor);
    auto* request = new QGridLayout;
    request->setHorizontalSpacing(6);
    request->setVerticalSpacing(4);
    request->addWidget(label(QStringLiteral("Seri No"), container), 0, 0);
    // serialBox, firstDate and lastDate belong to the sheet and are only moved into this grid.
    request->addWidget(serialBox, 0, 1);
    request->addWidget(label(QStringLiteral("R. Saati:"), container), 0, 2);
    request->addWidget(timeBox, 0, 3);
    request->addWidget(label(QStringLiteral("İlk Tarih"), container), 1, 0);
    request->addWidget(firstDate, 1, 1);
    request->addWidget(label(QStringLiteral("Son Tarih"), container), 1, 2);
    request->addWidget(lastDate, 1, 3);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(6);
    buttonRow_->addWidget(button, 1);
    request->addLayout(buttonRow_, 2, 0, 1, 4);
    request->setColumnStretch(1, 1);
    request->setColumnStretch(3, 1);
    column->addLayout(request);

    // The two dated columns: the date box, then active, inductive, capacitive.
    firstDateBox = named(new QLineEdit(container), n.firstDateBox);
    // A lastDateBox handed in by the sheet is reused; otherwise the panel makes its own.
    if (!lastDateBox) lastDateBox = named(new QLineEdit(container), n.lastDateBox);
    auto* dated = new QGridLayout;
    dated->setHorizontalSpacing(6);
    dated->setVerticalSpacing(4);
    int c = 1;
    for (QLineEdit* box : {firstDateBox, lastDateBox}) {
        box->setReadOnly(true);
        auto* head = new QHBoxLayout;
        head->addWidget(box, 1);
        head->addWidget(label(QStringLiteral("tarihli"), container));
        dated->addLayout(head, 0, c++);
    }
    const char* leads[] = {"Aktif", "İndüktif", "Kapasitif"};
    const char* units[] = {"kWh", "kVArLh", "kVArCh"};
    for (int q = 0; q < 3; ++q) {
        dated->addWidget(label(QString::fromUtf8(leads[q]), container), q + 1, 0);
        for (int column2 = 0; column2 < 2; ++column2) {
            // Index 2q + column gives A1, A2, I1, I2, C1, C2, the order of RangeShown::counters,
            // e.g. q = 1 with column 0 gives 2, which is I1.
            const auto i = static_cast<std::size_t>(2 * q + column2);
            counters[i] = led(n.counters[i], container, 10);
            dated->addWidget(counters[i], q + 1, column2 + 1);
        }
        dated->addWidget(label(QString::fromUtf8(units[q]), container, "rangeUnit"), q + 1, 3);
    }
    dated->setColumnStretch(1, 1);
    dated->setColumnStretch(2, 1);
    column->addLayout(dated);

    // The two ratios, each with its class.
    auto* ratioGrid = new QGridLayout;
    ratioGrid->setHorizontalSpacing(6);
    const char* ratioLeads[] = {"İNDÜKTİF ORAN", "KAPASİTİF ORAN"};
    for (int r = 0; r < 2; ++r) {
        const auto i = static_cast<std::size_t>(r);
        ratios[i] = led(n.ratios[i], container, 7);
        classes[i] = named(new QLabel(QStringLiteral("DURUM"), container), n.classes[i]);
        classes[i]->setMinimumWidth(80);
        // Classes start as "DURUM" in the Normal colour until a reply sets them.
        setClassColour(classes[i], energy::penaltyColour(energy::PenaltyClass::Normal));
        ratioGrid->addWidget(label(QString::fromUtf8(ratioLeads[r]), container, "rangeRatio"), r, 0);
        ratioGrid->addWidget(ratios[i], r, 1);
        ratioGrid->addWidget(label(QStringLiteral("%"), container, "rangeUnit"), r, 2);
        ratioGrid->addWidget(classes[i], r, 3);
    }
    ratioGrid->setColumnStretch(1, 1);
    column->addLayout(ratioGrid);
}

// A refused range or an empty serial sends nothing and leaves every display as it was.
void EnergyRangePanel::BitBtn1Click() {
    if (refuseRange()) return;
    if (requests_.activeSerialText().isEmpty()) return;
    sendRequest();
}

// After a refusal, or when requests are not ready, nothing changes. Otherwise the displays are
// cleared even when there was no serial and nothing was sent.
void EnergyRangePanel::VrShadowButton12Click() {
    if (refuseRange()) return;
    if (!requests_.readyToSend()) return;
    if (!requests_.activeSerialText().isEmpty()) sendRequest();
    clearForReading(true);
}

// The server answers a range that holds no readings with equal readings,
// which would pass for a range without reactive energy: such a range is
// not asked for, and what the panel shows stays as it was.
bool EnergyRangePanel::refuseRange() {
    // Today is the machine's current date; equal first and last dates are allowed.
    const std::optional<std::string> refusal =
        energy::rangeRefusal(civilDay(firstDate->date()), civilDay(lastDate->date()), civilDay(QDate::currentDate()));
    if (!refusal) return false;
    status_.setStatusLine(fromCp1254(*refusal));
    // Remembered so that the next accepted send clears this text, and only this text, from the
    // status line.
    refusalShown_ = true;
    return true;
}

void EnergyRangePanel::sendRequest() {
    // A serial that the code page cannot carry is not sent at all.
    const std::optional<std::string> serial = toCp1254(requests_.activeSerialText());
    // Nothing is sent and the status line is left unchanged.
    if (!serial) return;
    // The range is right now: the refusal of an earlier one no longer holds.
    if (refusalShown_) status_.setStatusLine(QString());
    refusalShown_ = false;
    // Dates travel as the server reads them, whatever the machine's locale.
    requests_.send(namesOf(kind_).requestKeyword,
                   {*serial, wireDate(firstDate).toStdString(), wireDate(lastDate).toStdString()});
}

void EnergyRangePanel::forgetShownReply() {
    shownReply_.reset();
    exportRow->setExportable(false);
}

std::string EnergyRangePanel::exportTable(char decimalSeparator) const {
    // With no reply kept, an empty copy is exported; the export row is disabled in that state.
    energy::RangeReplyCopy nothing;
    // The counters are read with the application's separator, the one the panel shows them with,
    // and written with the file's separator.
    return energy::energyRangeCsvTable(shownReply_ ? *shownReply_ : nothing, namesOf(kind_).displayDivisor,
                                       state_.decimalSeparator, decimalSeparator);
}

void EnergyRangePanel::clearForReading(bool ratiosToo) {
    // What stays shown is no longer one reply's whole: nothing to export.
    forgetShownReply();
    for (LedDisplay* d : counters) d->setText(QString());
    if (ratiosToo) {
        clearRatios();
        return;
    }
    // The class labels lose their text but keep their colour style sheet; the ratio LEDs keep
    // their numbers.
    for (QLabel* l : classes) l->clear();  // the colour stays
}

// Also forgets the shown reply, so clearing the ratios on its own already disables the export.
void EnergyRangePanel::clearRatios() {
    forgetShownReply();
    for (LedDisplay* d : ratios) d->setText(QString());
    for (QLabel* l : classes) l->clear();
}

void EnergyRangePanel::deviceSelected(const ActiveDevice& device) {
    // Each panel reacts only to selections of its own kind: the meter panel to meters and the
    // consumption panel to relays.
    if (kind_ == RangePanelKind::Meter) {
        // The meter's serial, reading time and dates beside the emptied
        // displays would otherwise still name the previous meter's reply.
        if (!device.isMeter) return;
        clearForReading(true);
        // The meter panel also clears serialBox, because showReply fills that box from the reply
        // for meters only.
        for (QLineEdit* box : {serialBox, timeBox, firstDateBox, lastDateBox}) box->clear();
        return;
    }
    // The consumption panel shows one relay's counters beside the serial box
    // that follows the selection: another relay's figures, dates and reading
    // time must not stay there under the new serial number.
    if (device.isMeter) return;
    clearForReading(true);
    for (QLineEdit* box : {timeBox, firstDateBox, lastDateBox}) box->clear();
}

void EnergyRangePanel::showReply(const DateRangeReply& reply) {
    const energy::RangeFields fields{reply.serial, reply.firstDate, reply.lastDate, reply.a1, reply.a2,
                                     reply.i1,     reply.i2,        reply.c1,       reply.c2};
    const energy::RangeShown shown =
        energy::readRangeReply(fields, namesOf(kind_).displayDivisor, state_.decimalSeparator);
    status_.setStatusLine(fromCp1254(shown.statusText));
    // A reply replaces any refusal text, so the next send has no refusal to clear.
    refusalShown_ = false;

    energy::RangeReplyCopy copy;
    // Owned copies, so exportTable can rebuild the table after this handler returns.
    for (std::size_t i = 0; i < fields.size(); ++i) copy.fields[i] = std::string(fields[i]);
    copy.arrival = csvTimeOf(QDateTime::currentDateTime());

    const QTime now = QTime::currentTime();
    timeBox->setText(QString::fromStdString(formatLongTime(now.hour(), now.minute(), now.second())));
    firstDateBox->setText(fromCp1254(reply.firstDate));
    lastDateBox->setText(fromCp1254(reply.lastDate));
    // Only the meter panel takes the serial from the reply; the consumption panel's box follows
    // the selection.
    if (kind_ == RangePanelKind::Meter) serialBox->setText(fromCp1254(reply.serial));

    // Only the counters that converted are written, in order from A1.
    for (std::size_t i = 0; i < shown.counters.size(); ++i) counters[i]->setText(fromCp1254(shown.counters[i]));
    if (!shown.ratios) {
        // A counter failed: no ratio of an earlier reply stays beside these counters.
        clearRatios();
    }
    // Must come after clearRatios, which also forgets the shown reply; the other order would leave
    // this reply unexportable.
    shownReply_ = std::move(copy);
    exportRow->setExportable(true);
    if (!shown.ratios) return;

    QStringList alarms;
    const energy::RatioSide sides[] = {energy::RatioSide::Inductive, energy::RatioSide::Capacitive};
    for (std::size_t i = 0; i < 2; ++i) {
        const energy::RatioShown& r = (*shown.ratios)[i];
        ratios[i]->setText(fromCp1254(r.text));
        classes[i]->setText(fromCp1254(energy::penaltyText(r.penalty)));
        setClassColour(classes[i], energy::penaltyColour(r.penalty));
        // Each side in Penalty adds its own text. With both sides in Penalty the two texts are
        // joined by three spaces into one alarm, and the serial is passed alongside.
        if (r.penalty == energy::PenaltyClass::Penalty) {
            alarms << fromCp1254(energy::penaltyAlarmText(reply.serial, sides[i], r.text));
        }
    }
    // Both ratios in "CEZA": one alarm naming both.
    if (!alarms.isEmpty()) emit penaltyAlarm(alarms.join(QStringLiteral("   ")), fromCp1254(reply.serial));
}

}  // namespace izleme
