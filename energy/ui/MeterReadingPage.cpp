/*
 * Builds the reading half of the meter page in two containers: the six index displays and the two
 * request buttons go into indexes, and the banner, readout text box and export row go into
 * readout. Each button checks requests_.readyToSend, sends a MeterReading request, resets the
 * readout and then emits readingRequested. MeterReadoutReply replies arrive through sayacal, which
 * appends their text to readout_. Every redraw goes through showReadout, which copies readout_'s
 * shown indexes and whole text to the widgets and enables export only while text exists. Selecting
 * a device with isMeter set also resets the page.
 */
#include "energy/ui/MeterReadingPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "energy/core/MeterReadoutCsv.h"
#include "energy/ui/EnergyPageStyle.h"
#include "registers/ui/PageContext.h"
#include "registers/ui/PageExport.h"
#include "server/core/Keywords.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/ExportRow.h"
#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/YesNoQuestion.h"

namespace izleme {
namespace {

using energy_style::leadLabel;
using energy_style::unitLabel;

// The selectors match the object names Panel69 and Memo3 set in buildReadout, so renaming either
// widget drops its styling; the sheet is set on the readout container, not on the page.
const char* const kReadoutStyle = R"(
QLabel#Panel69 { color: #ffffff; font-weight: bold; font-size: 13px; padding: 4px 8px;
                 background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2d3a4a, stop:1 #161d26);
                 border: 1px solid #2a2f36; }
QPlainTextEdit#Memo3 { color: #00ff00; background: #000000; border: 1px solid #2a2f36;
                       font-family: monospace; font-size: 12px; }
)";

LedDisplay* indexDisplay(const char* name, QWidget* parent) {
    // Each display starts with meter::kNoIndex as its text, which stays until showReadout writes a
    // value from readout_.
    auto* led = new LedDisplay(QString::fromLatin1(meter::kNoIndex.data(), meter::kNoIndex.size()), 9, parent);
    led->setObjectName(QString::fromLatin1(name));
    kit::styleLed(led);
    led->setMinimumWidth(96);
    return led;
}

// A group of three rows: label, display, unit.
QGroupBox* indexGroup(const char* name, const QString& caption, QWidget* parent,
                      const std::array<std::pair<QString, LedDisplay*>, 3>& rows, const std::array<QString, 3>& units) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    for (int r = 0; r < 3; ++r) {
        const auto& [lead, led] = rows[static_cast<std::size_t>(r)];
        // The display was created with the page as parent; it is moved to the group box before it
        // goes into the grid, so the box owns it.
        led->setParent(box);
        grid->addWidget(leadLabel(lead, box), r, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(led, r, 1);
        grid->addWidget(unitLabel(units[static_cast<std::size_t>(r)], box), r, 2);
    }
    // Only column 1, the displays, takes spare width; the lead labels and unit labels keep their
    // natural size.
    grid->setColumnStretch(1, 1);
    return box;
}

// The display texts keep the readout's line ends as the text box shows them.
QString readoutText(const std::string& bytes) {
    QString text = fromCp1254(bytes);
    // CRLF pairs must be replaced before lone CRs: in the reverse order "A\r\nB" would become
    // "A\n\nB" with an empty line, whereas here "A\r\nB\rC" becomes "A\nB\nC".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Used as the Question when the constructor receives an empty one.
bool askWithDialog(QWidget* parent, const QString& text) { return askYesNo(parent, text); }

}  // namespace

QString MeterReadingPage::utilityQuestionText() {
    return QStringLiteral(
        "DİKKAT\nTedaş Okuma Kaydı ?\nYes tıklanırsa Kayıt işlemi gerçekleşir\n"
        "No tıklanırsa Sadece Okuma yapılır ve oranlar tespit edilir");
}

MeterReadingPage::MeterReadingPage(const PageContext& context, QWidget* indexes, QWidget* readout, Question question)
    : QWidget(indexes),
      requests_(context.requests),
      status_(context.status),
      question_(question ? std::move(question) : Question(askWithDialog)) {
    setObjectName(QStringLiteral("MeterReadingPage"));
    buildIndexes(indexes);
    buildReadout(context, readout);

    // Each reply is appended rather than replacing the readout, so the text of several replies
    // accumulates until the next reset.
    context.replies.on<MeterReadoutReply>([this](const MeterReadoutReply& r) { sayacal(r.text); }, this);
    connect(&context.selection, &DeviceSelection::changed, this, [this](const ActiveDevice& device) {
        // Only a meter selection clears the readout; selecting another kind of device leaves the
        // last readout shown.
        if (device.isMeter) reset();
    });
}

void MeterReadingPage::buildIndexes(QWidget* indexes) {
    setStyleSheet(energy_style::panels());
    // The displays are made before indexGroup, which needs them for its rows and reparents them
    // into its box.
    Rzsycakttop = indexDisplay("Rzsycakttop", this);
    Rzsycindtop = indexDisplay("Rzsycindtop", this);
    Rzsyckaptop = indexDisplay("Rzsyckaptop", this);
    RzsycT1 = indexDisplay("RzsycT1", this);
    RzsycT2 = indexDisplay("RzsycT2", this);
    RzsycT3 = indexDisplay("RzsycT3", this);
    GroupBox26 = indexGroup("GroupBox26", QStringLiteral("    Sayaç Endeks Değerleri   "), this,
                            {{{QStringLiteral("Aktif"), Rzsycakttop},
                              {QStringLiteral("İndüktif"), Rzsycindtop},
                              {QStringLiteral("Kapasitif"), Rzsyckaptop}}},
                            {QStringLiteral("kWh"), QStringLiteral("kVArLh"), QStringLiteral("kVArCh")});
    GroupBox28 = indexGroup(
        "GroupBox28", QStringLiteral("Aktif Değerler"), this,
        {{{QStringLiteral("T1"), RzsycT1}, {QStringLiteral("T2"), RzsycT2}, {QStringLiteral("T3"), RzsycT3}}},
        {QStringLiteral("kWh"), QStringLiteral("kWh"), QStringLiteral("kWh")});

    VrShadowButton11 = new QPushButton(QStringLiteral("Sayaç Oku"), this);
    VrShadowButton11->setObjectName(QStringLiteral("VrShadowButton11"));
    VrShadowButton13 = new QPushButton(QStringLiteral("Tedaş Okuma"), this);
    VrShadowButton13->setObjectName(QStringLiteral("VrShadowButton13"));
    for (QPushButton* b : {VrShadowButton11, VrShadowButton13}) b->setCursor(Qt::PointingHandCursor);
    connect(VrShadowButton11, &QPushButton::clicked, this, &MeterReadingPage::VrShadowButton11Click);
    connect(VrShadowButton13, &QPushButton::clicked, this, &MeterReadingPage::VrShadowButton13Click);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(10);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(8);
    groups->addWidget(GroupBox26, 1);
    groups->addWidget(GroupBox28, 1);
    column->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(VrShadowButton11);
    buttons->addSpacing(16);
    buttons->addWidget(VrShadowButton13);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The page places itself in the container's layout; when the container has none, a margin-less
    // vertical layout is made, while an existing layout keeps its own margins.
    QLayout* outer = indexes->layout();
    if (outer == nullptr) {
        outer = new QVBoxLayout(indexes);
        outer->setContentsMargins(0, 0, 0, 0);
    }
    outer->addWidget(this);
}

void MeterReadingPage::buildReadout(const PageContext& context, QWidget* readout) {
    readout->setStyleSheet(QString::fromUtf8(kReadoutStyle));
    Panel69 = new QLabel(QStringLiteral("Okunan Veriler"), readout);
    Panel69->setObjectName(QStringLiteral("Panel69"));
    Panel69->setAlignment(Qt::AlignCenter);
    Memo3 = new QPlainTextEdit(readout);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    QLayout* outer = readout->layout();
    if (outer == nullptr) {
        auto* box = new QVBoxLayout(readout);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        outer = box;
    }
    outer->addWidget(Panel69);
    outer->addWidget(Memo3);
    // The stretch is set only when the layout is a box layout; it gives the readout text box all
    // spare height below the banner.
    if (auto* box = qobject_cast<QBoxLayout*>(outer)) box->setStretchFactor(Memo3, 1);

    exportRow = makePageExport(context, readout,
                               {QStringLiteral("Sayac"), QStringLiteral("Sayaç Okuma"), QStringLiteral("sayac-okuma"),
                                nullptr, [this](char separator) { return exportTable(separator); }});
    // Export starts disabled because there is no readout yet; showReadout enables it once readout_
    // holds text.
    exportRow->setExportable(false);
    exportRow->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(exportRow);
}

std::string MeterReadingPage::exportTable(char decimalSeparator) const {
    return meter::meterReadoutCsvTable(readout_.text(), decimalSeparator);
}

void MeterReadingPage::VrShadowButton11Click() {
    // If requests_ is not ready, nothing is sent, the readout is kept and no signal goes out.
    if (!requests_.readyToSend()) return;
    requests_.data(RequestKind::MeterReading, {"tdshyr", "kythyr"});
    reset();
    // The signal is emitted after this page has reset, so listeners clear their own displays after
    // the request is already out.
    emit readingRequested(false);
}

void MeterReadingPage::VrShadowButton13Click() {
    if (!requests_.readyToSend()) return;
    // A request goes out whatever the answer: only the record flag follows it.
    const bool record = question_(window(), utilityQuestionText());
    requests_.data(RequestKind::MeterReading, {"tdsEvt", record ? "kytevt" : "kythyr"});
    reset();
    emit readingRequested(true);
}

void MeterReadingPage::sayacal(std::string_view text) {
    // The serial is read for each reply, so the status line and heading name the device that is
    // active when that reply arrives.
    const QString serial = requests_.activeSerialText();
    status_.setStatusLine(serial + QStringLiteral(" Seri Nolu sayaç değerleri alınıyor. "));
    status_.setHeading(serial + QStringLiteral(" Nolu Sayaç Değerleri"));
    readout_.append(text);
    showReadout();
}

void MeterReadingPage::reset() {
    readout_.reset();
    showReadout();
}

void MeterReadingPage::showReadout() {
    // The order pairs readout_.shown()[i] with a display: the three totals first, then T1 to T3.
    const std::array<LedDisplay*, meter::kIndexCount> displays{Rzsycakttop, Rzsycindtop, Rzsyckaptop,
                                                               RzsycT1,     RzsycT2,     RzsycT3};
    for (std::size_t i = 0; i < displays.size(); ++i) displays[i]->setText(fromCp1254(readout_.shown()[i]));
    Memo3->setPlainText(readoutText(readout_.text()));
    // Export stays disabled while the readout text is empty, for example right after a reset.
    exportRow->setExportable(!readout_.text().empty());
}

}  // namespace izleme
