/*
 * Builds the capacitor stages page and its stage summary strip, and keeps both in step with the
 * register table. The constructor lays out two groups of six stage rows, each row holding a power
 * display, a phase display, a state box and a switch. It then wires the two read buttons, the
 * switches, the pace timer, the device selection, the data replies and two refresh updates. A
 * switch click sends a stage command, disables every switch and starts the single-shot pace; when
 * the pace ends the switches come back and the stage states are asked for again.
 */
#include "control/ui/StagesPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include "registers/ui/PageContext.h"
#include "server/core/Keywords.h"
#include "server/ui/RequestSender.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PageKit.h"
#include "toolkit/ui/PowerButton.h"

namespace izleme {
namespace {

// The rules are keyed on the "role" property, so only the groups and labels that set it take these
// looks; the check box rules reach every box under the page.
const char* const kStyle = R"(
QGroupBox[role="stageGroup"] { background: @groupFace; border: 1px solid @edge; border-radius: 4px;
                               margin-top: 18px; padding-top: 6px; color: @amber; font-weight: bold; }
QGroupBox[role="stageGroup"]::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }
QLabel[role="stageName"] { color: @amber; font-weight: bold; font-size: 14px; }
QLabel[role="stageHeading"] { color: @sky; font-weight: bold; }
QLabel[role="summaryHeading"] { color: @sky; font-weight: bold; font-size: 11px; }
QLabel[role="summaryName"] { color: @amber; font-weight: bold; font-size: 11px; }
QLabel[role="stageHint"] { color: #00ff00; background: #000; padding: 6px; font-weight: bold; }
QCheckBox { color: #d8d8d8; }
QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #5a6470; background: #1a1d22; }
QCheckBox::indicator:checked { background: #2ee64a; border-color: #9cff9c; }
)";

using kit::roleLabel;

// A stage state box: a box without a state the device sent is unchecked and
// dimmed, so that "out" and "not known" never look alike. The dim look is
// painted here rather than picked by a style sheet rule on the "known"
// property: every selection forgets and every reply brings back the states of
// all boxes, and a style sheet re-polish of each box each time costs more
// than the whole reply.
class StateBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Unknown boxes skip the check mark entirely: only a dark indicator with a dotted edge and the
    // label are drawn, so a checked but unknown box still looks empty.
    void paintEvent(QPaintEvent* event) override {
        if (property("known").toBool()) {
            QCheckBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        painter.fillRect(indicator, QColor(0x0b, 0x0c, 0x0e));
        QPen edge(QColor(0x3c, 0x44, 0x4e));
        edge.setStyle(Qt::DotLine);
        painter.setPen(edge);
        painter.drawRect(indicator.adjusted(0, 0, -1, -1));
        if (!option.text.isEmpty()) {
            option.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
            painter.drawControl(QStyle::CE_CheckBoxLabel, option);
        }
    }
};

// Returning early when nothing changed spares a repaint of every box on every reply. Null is
// allowed because the `durum` boxes stay null when no summary was built.
void setKnown(QCheckBox* box, bool known) {
    if (box == nullptr || box->property("known").toBool() == known) return;
    box->setProperty("known", known);
    box->update();
}

// A display-only state box: it follows the registers, not the operator. No
// state is known before the device's first reply.
QCheckBox* stateBox(const QString& name, QWidget* parent) {
    // Disabled so the operator cannot toggle it; only showStates and forgetStates change it.
    auto* box = new StateBox(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setProperty("known", false);
    return box;
}

}  // namespace

StagesPage::StagesPage(const PageContext& context, QWidget* sheet, QWidget* summary)
    : QWidget(sheet),
      table_(context.table),
      state_(context.state),
      requests_(context.requests),
      status_(context.status) {
    setObjectName(QStringLiteral("StagesPage"));
    setStyleSheet(kit::sheet(kStyle));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(12);
    Grup1 = buildGroup(QStringLiteral("Grup1"), 1);
    Grup2 = buildGroup(QStringLiteral("Grup2"), 7);
    groups->addWidget(Grup1, 1);
    groups->addWidget(Grup2, 1);
    column->addLayout(groups);

    hint = named(new QLabel(QStringLiteral("Kondansatör Güçlerinin Tam olarak hesaplanabilmesi için AYARLAR sayfasında "
                                           "Akım Trafosu Oranının Geldiğinden Emin Olun."),
                            this),
                 "hint");
    hint->setProperty("role", "stageHint");
    hint->setWordWrap(true);
    column->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    BitBtn2 = named(new QPushButton(QStringLiteral("Kondansatör güç değerlerini oku"), this), "BitBtn2");
    Kondansatorcek = named(new QPushButton(QStringLiteral("Kondansatör Durum Oku"), this), "Kondansatorcek");
    buttons->addWidget(BitBtn2);
    buttons->addWidget(Kondansatorcek);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    // The sheet's own layout is reused when it has one; zero margins let the page fill the sheet.
    auto* sheetLayout = sheet->layout() != nullptr ? sheet->layout() : new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(this);
    // Without a summary the `durum` array keeps its null entries, which forgetStates and
    // showStates skip.
    if (summary != nullptr) buildSummary(summary);

    stagePace = named(new QTimer(this), "stagePace");
    stagePace->setSingleShot(true);
    // Single-shot, so one command gives one pace; a new click restarts it.
    stagePace->setInterval(kStagePaceMs);
    connect(stagePace, &QTimer::timeout, this, &StagesPage::stagePaceOver);

    connect(BitBtn2, &QPushButton::clicked, this, &StagesPage::BitBtn2Click);
    connect(Kondansatorcek, &QPushButton::clicked, this, &StagesPage::KondansatorcekClick);
    // All twelve switches share one slot, which reads the stage back from the sender's objectName.
    for (PowerButton* b : C) connect(b, &PowerButton::clicked, this, &StagesPage::C1Click);

    // A meter selection leaves the stage boxes and switches as they are.
    connect(&context.selection, &DeviceSelection::changed, this, [this](const ActiveDevice& device) {
        // The selection empties the relay's registers: its stage states are not known yet.
        if (!device.isMeter) forgetStates();
    });
    // Subscribed after the register replies (the pages are built in that
    // order): the table already holds the states a reply brought.
    for (RequestKind kind : {RequestKind::InstantValues, RequestKind::StageStates}) {
        context.replies.subscribeData(
            kind, [this](const DataReply&) { switchesFollowStates(); }, this);
    }

    // The QPointer makes the update a no-op once the page is destroyed, since the refresh keeps
    // the callback.
    context.refresh.add(kStageWordRegister, [self = QPointer<StagesPage>(this)](int row) {
        if (self) self->showStates(row);
    });
    context.refresh.add(kStagePowerRegister, [self = QPointer<StagesPage>(this)](int row) {
        if (self) self->showPowersAndPhases(row);
    });
}

QGroupBox* StagesPage::buildGroup(const QString& title, int firstStage) {
    // The group's objectName is its title, "Grup1" or "Grup2".
    auto* group = named(new QGroupBox(title, this), title.toLatin1().constData());
    group->setProperty("role", "stageGroup");
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    const char* const headings[] = {"Güç (kVAr)", "Bağlı Olduğu Faz", "Durum", "Devreye al"};
    for (int h = 0; h < 4; ++h) {
        QLabel* heading = roleLabel(QString::fromUtf8(headings[h]), "stageHeading", group);
        heading->setWordWrap(true);  // two short lines keep both groups side by side
        heading->setAlignment(Qt::AlignCenter);
        heading->setMaximumWidth(78);
        grid->addWidget(heading, 0, h + 1, Qt::AlignCenter);
    }
    // Stage n sits at index n-1 and grid row n-firstStage+1. For example, with firstStage 7, stage
    // 9 goes to index 8 and row 3; row 0 holds the headings.
    for (int n = firstStage; n < firstStage + 6; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const int r = n - firstStage + 1;
        grid->addWidget(roleLabel(QStringLiteral("C%1").arg(n), "stageName", group), r, 0);

        ca[i] = new LedDisplay(QStringLiteral("000.00"), 5, group);
        // The first group's powers are named `CA1`..`CA6`, the second's `ca7`..`ca12`.
        ca[i]->setObjectName(n <= 6 ? QStringLiteral("CA%1").arg(n) : QStringLiteral("ca%1").arg(n));
        ca[i]->setMinimumWidth(88);
        ca[i]->setMaximumHeight(40);
        grid->addWidget(ca[i], r, 1);

        ca_faz[i] = new LedDisplay(QString(), 3, group);
        ca_faz[i]->setObjectName(QStringLiteral("ca%1_faz").arg(n));
        ca_faz[i]->setDigitColor(kit::ledAmber.color);
        ca_faz[i]->setMinimumWidth(58);
        ca_faz[i]->setMaximumHeight(40);
        grid->addWidget(ca_faz[i], r, 2);

        Kondrm[i] = stateBox(QStringLiteral("Kondrm%1").arg(n), group);
        grid->addWidget(Kondrm[i], r, 3, Qt::AlignCenter);

        C[i] = new PowerButton(group);
        C[i]->setObjectName(QStringLiteral("C%1").arg(n));
        C[i]->setOnColor(QColor(0x00, 0xff, 0x00));  // lime when on
        grid->addWidget(C[i], r, 4, Qt::AlignCenter);
    }
    // Extra width goes mostly to the power column, then to the phase column.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    return group;
}

void StagesPage::buildSummary(QWidget* summary) {
    // A narrow strip under the instantaneous values: each stage name above its box.
    auto* grid = new QGridLayout(summary);
    grid->setContentsMargins(8, 1, 8, 1);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    // The heading spans both rows of column 0; stage n takes column n, its name above its box.
    grid->addWidget(roleLabel(QStringLiteral("Kondansatörler"), "summaryHeading", summary), 0, 0, 2, 1);
    for (int n = 1; n <= kStageCount; ++n) {
        grid->addWidget(roleLabel(QStringLiteral("C%1").arg(n), "summaryName", summary), 0, n, Qt::AlignCenter);
        durum[static_cast<std::size_t>(n - 1)] = stateBox(QStringLiteral("durum%1").arg(n), summary);
        grid->addWidget(durum[static_cast<std::size_t>(n - 1)], 1, n, Qt::AlignCenter);
    }
    // The stretch in the column after the last stage keeps the boxes packed to the left.
    grid->setColumnStretch(kStageCount + 1, 1);
    // The summary is not built inside this page, so the role rules reach it only through a sheet
    // set on the summary itself.
    summary->setStyleSheet(kit::sheet(kStyle));
}

void StagesPage::KondansatorcekClick() { requests_.data(RequestKind::StageStates); }

void StagesPage::BitBtn2Click() { requests_.data(RequestKind::StagePowers); }

// The stage comes from the clicked switch's objectName, for example "C9" gives "9", so stage 9 is
// sent as index 8. The switch's checked state is sent as the state asked for.
void StagesPage::C1Click() {
    auto* button = qobject_cast<PowerButton*>(sender());
    if (button == nullptr) return;
    bool ok = false;
    const int stage = button->objectName().mid(1).toInt(&ok);
    if (!ok || stage < 1 || stage > kStageCount) return;
    // With no serial text convertible to Windows-1254, the && skips the send and the refusal text
    // goes to the status line.
    const std::optional<std::string> serial = toCp1254(requests_.activeSerialText());
    const bool sent =
        serial && requests_.send(kw::kondansatorcek, stageCommandFields(*serial, stage - 1, button->isChecked()));
    if (!serial) status_.setStatusLine(RequestSender::refusedText());
    // This also covers a send that returned false with a serial present; in that case no status
    // line is set here.
    if (!sent) {
        // Nothing went out: the switch goes back to what the relay was last told.
        button->setChecked(!button->isChecked());
        return;
    }
    status_.setRequestLine(QStringLiteral("Kondansatör Çekiliyor Lütfen bekleyin..."));
    // The switches stay disabled until stagePaceOver, so a second command cannot follow within
    // kStagePaceMs.
    setSwitchesEnabled(false);
    stagePace->start();
}

void StagesPage::setSwitchesEnabled(bool enabled) {
    for (PowerButton* b : C) b->setEnabled(enabled);
}

void StagesPage::stagePaceOver() {
    setSwitchesEnabled(true);
    // A relay in automatic mode ignores a stage command: what it did shows
    // only in its own stage states, so they are asked for again.
    KondansatorcekClick();
}

// This follows both instant-value and stage-state replies, so the switches track the relay's own
// changes as well.
void StagesPage::switchesFollowStates() {
    // While a command is under way the relay has not answered it yet; its
    // states are asked for when the pace is over.
    if (stagePace->isActive()) return;
    // Reads the active device's row in the table, not a refreshed row.
    const auto states = stageStates(table_, table_.deviceRow());
    // Without states in the row, the switches keep their positions.
    if (!states) return;
    for (std::size_t i = 0; i < states->size(); ++i) C[i]->setChecked((*states)[i]);
}

// Resets both sets of state boxes to unchecked and unknown, and turns every switch off without
// sending anything. A running pace still asks the new relay for its states when it ends.
void StagesPage::forgetStates() {
    for (std::size_t i = 0; i < C.size(); ++i) {
        for (QCheckBox* box : {Kondrm[i], durum[i]}) {
            if (box == nullptr) continue;
            box->setChecked(false);
            setKnown(box, false);
        }
        C[i]->setChecked(false);
    }
}

// Only this update marks the boxes known; the switches are handled separately by
// switchesFollowStates.
void StagesPage::showStates(int row) {
    const auto states = stageStates(table_, row);
    if (!states) return;
    for (std::size_t i = 0; i < states->size(); ++i) {
        for (QCheckBox* box : {Kondrm[i], durum[i]}) {
            if (box == nullptr) continue;
            box->setChecked((*states)[i]);
            setKnown(box, true);
        }
    }
}

// Each power is written on every update, using the shared decimal separator; a phase is written
// only when stagePhaseText returns one, otherwise the previous phase stays.
void StagesPage::showPowersAndPhases(int row) {
    for (int n = 1; n <= kStageCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const QString power = fromCp1254(stagePowerText(table_, row, n, state_.decimalSeparator));
        ca[i]->setText(power);
        if (const std::optional<std::string> phase = stagePhaseText(table_, row, n)) {
            ca_faz[i]->setText(fromCp1254(*phase));
        }
    }
}

}  // namespace izleme
