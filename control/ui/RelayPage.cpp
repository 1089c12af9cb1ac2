/*
 * Builds the over-current relay page inside panel8 and keeps its displays in step with the relay's
 * replies. The constructor lays out the widgets first, then wires the three command buttons, the
 * device selection, the RelayValuesReply handler and the model's register changes. Two paths fill
 * the same seven displays: showRegisters reads row 1 of the register table, and showCurrentValues
 * reads a values reply. Both format numbers with state_.decimalSeparator and convert the relay's
 * CP1254 text for display. The requests take their serial from the Sno display. If that text does
 * not convert to CP1254, the request is dropped without a message.
 */
#include "control/ui/RelayPage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "control/core/RelayValues.h"
#include "registers/ui/PageContext.h"
#include "server/core/DeviceEntry.h"
#include "server/core/Keywords.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PageKit.h"
#include "toolkit/ui/PowerButton.h"
#include "toolkit/ui/YesNoQuestion.h"

namespace izleme {
namespace {

// Beyond the shared roles: the page's face, its command buttons and power buttons.
const char* const kStyle = R"(
QWidget#Panel8Values { background: @pageFace; }
QPushButton[role="relayCommand"] { font-weight: bold; padding: 6px 14px; }
izleme--PowerButton { color: @light; }
)";

QLabel* label(const QString& text, const char* role, QWidget* parent) { return kit::roleLabel(text, role, parent); }

// A framed group with its caption bar; the body layout is returned.
QFrame* group(const QString& caption, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setProperty("role", "group");
    // The body is a QVBoxLayout set on the frame. Callers reach it through frame->layout() and
    // static_cast it, which holds only for frames made here.
    auto* column = new QVBoxLayout(frame);
    // Only a bottom margin, so the caption bar sits flush against the top and sides of the frame.
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(6);
    column->addWidget(label(caption, "groupCaption", frame));
    return frame;
}

}  // namespace

RelayPage::RelayPage(const PageContext& context, QFrame* panel8)
    : QWidget(panel8),
      state_(context.state),
      table_(context.table),
      requests_(context.requests),
      status_(context.status) {
    // The object name is the selector of the first rule in kStyle. WA_StyledBackground lets a
    // plain QWidget paint that background.
    setObjectName(QStringLiteral("Panel8Values"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(kit::styleSheet() + kit::sheet(kStyle));
    // The widgets must exist before the connects below, which read the button pointers.
    buildWidgets();
    QLayout* outer = panel8->layout();
    // The page joins panel8's existing layout, or a new vertical one when panel8 has none.
    if (outer == nullptr) outer = new QVBoxLayout(panel8);
    outer->addWidget(this);

    connect(VrShadowButton1, &QPushButton::clicked, this, &RelayPage::VrShadowButton1Click);
    connect(VrShadowButton2, &QPushButton::clicked, this, &RelayPage::VrShadowButton2Click);
    connect(VrShadowButton3, &QPushButton::clicked, this, &RelayPage::VrShadowButton3Click);

    connect(&context.selection, &DeviceSelection::changed, this, [this](const ActiveDevice& device) {
        // Only a non-meter selection writes its serial here. A meter selection leaves the serial
        // that was shown before.
        if (!device.isMeter) Sno->setText(device.serialText);
    });
    context.replies.on<RelayValuesReply>([this](const RelayValuesReply& reply) { showCurrentValues(reply); }, this);
    // The relay's register reply to its selection, once the model has stored it.
    connect(&context.model, &ClientModel::registersChanged, this, [this](int row, int first, int /*count*/) {
        // Only row 1 triggers, and only when the change starts inside the first
        // kRelayRegisterCount registers. A change starting at register kRelayRegisterCount or
        // later is ignored; the count is not looked at.
        if (row == 1 && first < kRelayRegisterCount) showRegisters();
    });
}

void RelayPage::buildWidgets() {
    // The page is three stacked sections: identity, the four currents, then the outputs with their
    // commands. The final stretch keeps them at the top.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(10);

    // Makes an LED display with its starting text and cell count, and gives it an object name.
    auto display = [](const char* name, const char* text, int cells, QWidget* parent) {
        return named(new LedDisplay(QString::fromUtf8(text), cells, parent), name);
    };

    // Identity and clock of the relay.
    QFrame* identity = group(QStringLiteral("Röle"), this);
    auto* idRow = new QHBoxLayout;
    idRow->setContentsMargins(10, 0, 10, 0);
    idRow->setSpacing(8);
    Sno = display("Sno", "0", 10, identity);
    Trh = display("Trh", "0", 10, identity);
    Saat = display("Saat", "0", 8, identity);
    // Each caption is paired with its display, so the loop adds caption, display and spacing for
    // each in turn.
    const std::pair<const char*, LedDisplay*> ids[] = {{"Seri No:", Sno}, {"Tarih:", Trh}, {"Saat:", Saat}};
    for (const auto& [caption, d] : ids) {
        idRow->addWidget(label(QString::fromUtf8(caption), "lead", identity));
        d->setMinimumHeight(40);
        idRow->addWidget(d);
        idRow->addSpacing(14);
    }
    idRow->addStretch(1);
    static_cast<QVBoxLayout*>(identity->layout())->addLayout(idRow);
    page->addWidget(identity);

    // The four currents, each in its own panel.
    auto* currents = new QHBoxLayout;
    currents->setSpacing(10);
    const std::pair<const char*, LedDisplay**> amps[] = {
        {"I 1", &akim1}, {"I 2", &akim2}, {"I 3", &akim3}, {"I t", &akimt}};
    // The names list runs parallel to amps by index, and n advances with the loop. Reordering one
    // list without the other gives displays the wrong object names.
    const char* const names[] = {"akim1", "akim2", "akim3", "akimt"};
    int n = 0;
    for (const auto& [caption, member] : amps) {
        QFrame* g = group(QString::fromUtf8(caption), this);
        // The display is written through the member pointer, so akim1..akimt receive the widgets
        // that were made.
        LedDisplay* d = *member = display(names[n++], "8.88", 7, g);
        d->setMinimumHeight(64);
        d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(10, 4, 10, 0);
        row->addWidget(d, 1);
        row->addWidget(label(QStringLiteral("A"), "unit", g));
        static_cast<QVBoxLayout*>(g->layout())->addLayout(row);
        // Each panel has stretch factor 1, so the four currents share the width equally.
        currents->addWidget(g, 1);
    }
    page->addLayout(currents);

    // Outputs and commands.
    QFrame* outputs = group(QStringLiteral("Röle Çıkışları"), this);
    auto* outRow = new QHBoxLayout;
    outRow->setContentsMargins(10, 4, 10, 0);
    outRow->setSpacing(18);
    role1 = named(new PowerButton(QStringLiteral("Röle 1"), outputs), "role1");
    role2 = named(new PowerButton(QStringLiteral("Röle 2"), outputs), "role2");
    role3 = named(new PowerButton(QStringLiteral("Röle 3"), outputs), "role3");
    for (PowerButton* b : {role1, role2, role3}) {
        // The checked states are what VrShadowButton1Click packs into the outputs to pull.
        b->setCheckable(true);
        outRow->addWidget(b);
    }
    outRow->addSpacing(20);
    auto* commands = new QVBoxLayout;
    VrShadowButton1 = named(new QPushButton(QStringLiteral("Röleleri Çek"), outputs), "VrShadowButton1");
    VrShadowButton2 = named(new QPushButton(QStringLiteral("Değerleri Oku"), outputs), "VrShadowButton2");
    VrShadowButton3 = named(new QPushButton(QStringLiteral("Sabit Değerleri Yaz"), outputs), "VrShadowButton3");
    for (QPushButton* b : {VrShadowButton1, VrShadowButton2, VrShadowButton3}) {
        // This property matches the relayCommand rule in kStyle.
        b->setProperty("role", "relayCommand");
        commands->addWidget(b);
    }
    outRow->addLayout(commands);
    outRow->addStretch(1);
    static_cast<QVBoxLayout*>(outputs->layout())->addLayout(outRow);
    page->addWidget(outputs);
    page->addStretch(1);
}

QString RelayPage::pullQuestionText(const QString& serial) {
    // The serial comes first. For example, "123" gives "123 Seri Nolu rölenin seçili çıkışları
    // çekilsin mi?".
    return serial + QStringLiteral(" Seri Nolu rölenin seçili çıkışları çekilsin mi?");
}

void RelayPage::VrShadowButton1Click() {
    // The serial sent is Sno's text, while the question below names requests_.activeSerialText().
    const std::optional<std::string> serial = toCp1254(Sno->text());
    if (!serial) return;
    // A pull trips the feeder: it goes out only when the operator says "Evet".
    // Without a login nothing could go out, so there is nothing to ask.
    if (state_.loggedIn && !askYesNo(window(), pullQuestionText(requests_.activeSerialText()))) return;
    // relayOutputByte packs the three checked states into one char, which is sent as a
    // one-character field.
    const char outputs = relayOutputByte(role1->isChecked(), role2->isChecked(), role3->isChecked());
    // A pull that could not go out (no connection) claims nothing.
    if (!requests_.send(kw::roleaktif, {*serial, std::string(1, outputs)})) return;
    // The request line is set and the status line cleared only after send returned true.
    status_.setRequestLine(QStringLiteral(" Röle çekme isteği gönderildi"));
    status_.setStatusLine(QString());
}

void RelayPage::VrShadowButton2Click() {
    // Nothing is sent when the serial does not convert. The result of send is not checked, and no
    // status line is set.
    if (const std::optional<std::string> serial = toCp1254(Sno->text())) requests_.send(kw::AARdegerlerioku, {*serial});
}

// Sends with no fields, so there is no serial, no login check and no question.
void RelayPage::VrShadowButton3Click() { requests_.send(kw::sabitleriyaz, {}); }

void RelayPage::showCurrentValues(const RelayValuesReply& reply) {
    // The relay's own texts read like its registers: one decimal in the
    // locale's notation, the date and time in their full form. The serial
    // shows as it came: it is the device field of this page's requests.
    const char sep = state_.decimalSeparator;
    // Each of the four currents goes through relayCurrentText with the same separator.
    akim1->setText(fromCp1254(relayCurrentText(reply.i1, sep)));
    akim2->setText(fromCp1254(relayCurrentText(reply.i2, sep)));
    akim3->setText(fromCp1254(relayCurrentText(reply.i3, sep)));
    akimt->setText(fromCp1254(relayCurrentText(reply.it, sep)));
    Sno->setText(fromCp1254(reply.serial));
    Trh->setText(fromCp1254(relayDateText(reply.date)));
    Saat->setText(fromCp1254(relayTimeText(reply.time)));
}

void RelayPage::showRegisters() {
    // Only the kindKlm200 device kind fills the displays from registers. For any other kind they
    // keep their last text.
    if (state_.activeKind != device::kindKlm200) return;
    std::array<double, kRelayRegisterCount> registers{};
    // Copies registers 0..kRelayRegisterCount-1 of row 1 into a zero-initialised array before
    // formatting.
    for (int r = 0; r < kRelayRegisterCount; ++r) registers[static_cast<std::size_t>(r)] = table_.value(1, r);
    const RelayRegisterTexts t = relayRegisterTexts(registers, state_.decimalSeparator);
    Saat->setText(fromCp1254(t.saat));
    Trh->setText(fromCp1254(t.trh));
    // t.akim is read in the order akim1, akim2, akim3, akimt. Sno is not touched here, since the
    // serial comes from the selection or a values reply.
    const std::array<LedDisplay*, 4> currents{akim1, akim2, akim3, akimt};
    for (std::size_t i = 0; i < currents.size(); ++i) currents[i]->setText(fromCp1254(t.akim[i]));
}

}  // namespace izleme
