/*
 * Builds the page "Ayarlar": one group of captions, setting boxes, read-back labels and a "Set"
 * button per settingsGroups entry, plus the mode and set-up groups. Widgets made from the settings
 * tables are found again by object name in bindMembers. The "Değerleri Oku" button requests the
 * Settings data. Its reply, once stored in the table, fills the boxes through fillFromRead and
 * marks each fully read group in filled_. The refresh callback for kFirstSettingRegister rewrites
 * the read-back labels. A write sends a group only when every box in it has a value. When the
 * group was not read from this device and a user is logged in, it first asks the operator. A
 * change of device clears filled_.
 */
#include "control/ui/SettingsPage.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "control/core/CapacitorStages.h"
#include "control/core/RelaySettings.h"
#include "control/ui/SettingBox.h"
#include "registers/ui/PageContext.h"
#include "server/core/Keywords.h"
#include "server/ui/RequestSender.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PageKit.h"
#include "toolkit/ui/YesNoQuestion.h"

namespace izleme {
namespace {

const char* const kStyle = R"(
QGroupBox { color: @amber; font-weight: bold; border: 1px solid @edge; border-radius: 4px; margin-top: 16px;
            padding-top: 2px; background: @groupFace; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }
QGroupBox#GroupBox1 { background: #12151a; }
QLabel[role="settingCaption"] { color: @light; font-weight: normal; }
QFrame[role="readBackBar"] { background: #0b3d12; border: 1px solid #1d6b28; border-radius: 2px; }
QLabel[role="readBackTitle"] { color: #c8ffc8; font-weight: bold; }
QLabel[role="readBack"] { color: #7dff7d; font-weight: bold; font-size: 13px; }
QSpinBox, QDoubleSpinBox { background: #000; color: #00ff00; border: 1px solid #3a4350; padding: 1px 4px;
                           min-width: 70px; }
QSpinBox[settingProblem="true"], QDoubleSpinBox[settingProblem="true"] { border: 2px solid #ff3030;
                                                                         background: #3a0808; }
QSpinBox::up-button, QDoubleSpinBox::up-button, QSpinBox::down-button, QDoubleSpinBox::down-button {
    subcontrol-origin: border; width: 14px; background: #26303b; border-left: 1px solid #3a4350; }
QSpinBox::up-button, QDoubleSpinBox::up-button { subcontrol-position: top right; }
QSpinBox::down-button, QDoubleSpinBox::down-button { subcontrol-position: bottom right; }
QSpinBox::up-arrow, QDoubleSpinBox::up-arrow { width: 0; height: 0; border-left: 4px solid transparent;
                                              border-right: 4px solid transparent; border-bottom: 5px solid #9cff9c; }
QSpinBox::down-arrow, QDoubleSpinBox::down-arrow { width: 0; height: 0; border-left: 4px solid transparent;
                                                  border-right: 4px solid transparent; border-top: 5px solid #9cff9c; }
QSpinBox::up-arrow:off, QDoubleSpinBox::up-arrow:off { border-bottom-color: #4a5560; }
QSpinBox::down-arrow:off, QDoubleSpinBox::down-arrow:off { border-top-color: #4a5560; }
QRadioButton { color: @light; font-weight: normal; }
QRadioButton::indicator { width: 12px; height: 12px; border-radius: 7px; border: 1px solid #8a96a4; background: #1a1d22; }
QRadioButton::indicator:checked { background: #2ee64a; border-color: #9cff9c; }
QPushButton { min-width: 64px; }
)";

// The default question, as a plain function that Question can hold.
bool askWithDialog(QWidget* parent, const QString& text) { return askYesNo(parent, text); }

// Passes data and size, so the string_view needs no terminating null.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString SettingsPage::unreadQuestionText() {
    return QStringLiteral("Bu cihazın ayarları okunmadı. Kutulardaki değerler cihaza yazılsın mı?");
}

SettingsPage::SettingsPage(const PageContext& context, QWidget* sheet, Question question)
    : QWidget(sheet),
      table_(context.table),
      state_(context.state),
      requests_(context.requests),
      status_(context.status),
      question_(question ? std::move(question) : Question(askWithDialog)) {
    setObjectName(QStringLiteral("SettingsPage"));
    setStyleSheet(kit::sheet(kStyle));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 8);
    page->setSpacing(6);

    auto* fixed = named(new QGroupBox(QStringLiteral("Sabit Değerler"), this), "GroupBox1");
    auto* column = new QVBoxLayout(fixed);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(2);
    // Groups are built in index order. Within each group, the settings keep the order of
    // relaySettings.
    for (std::size_t i = 0; i < settingsGroups().size(); ++i) {
        QGroupBox* g = buildGroup(i);
        // The group is made with the page as parent, then moved into "Sabit Değerler".
        g->setParent(fixed);
        column->addWidget(g);
    }
    sabitoku = named(new QPushButton(QStringLiteral("Değerleri Oku"), fixed), "sabitoku");
    column->addWidget(sabitoku, 0, Qt::AlignLeft);
    page->addWidget(fixed);
    page->addWidget(buildModeGroups());
    page->addStretch(1);
    // bindMembers runs only after every group exists, because it looks the widgets up by object
    // name.
    bindMembers();

    // The page joins the sheet's existing layout, or a new vertical one, with no margins.
    auto* sheetLayout = sheet->layout() != nullptr ? sheet->layout() : new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(this);

    connect(sabitoku, &QPushButton::clicked, this, &SettingsPage::sabitokuClick);
    // Button7, Button17, Button5 and Button11 exist only after bindMembers. Their click handlers
    // write groups 0 to 3.
    connect(Button7, &QPushButton::clicked, this, &SettingsPage::Button7Click);
    connect(Button17, &QPushButton::clicked, this, &SettingsPage::Button17Click);
    connect(Button5, &QPushButton::clicked, this, &SettingsPage::Button5Click);
    connect(Button11, &QPushButton::clicked, this, &SettingsPage::Button11Click);
    connect(konmodgonder, &QPushButton::clicked, this, &SettingsPage::konmodgonderClick);
    connect(Button6, &QPushButton::clicked, this, &SettingsPage::Button6Click);

    // The callback is registered without a context object. The QPointer turns null when the page
    // is destroyed, so the call is skipped from then on.
    context.refresh.add(kFirstSettingRegister, [self = QPointer<SettingsPage>(this)](int row) {
        if (self) self->showReadBack(row);
    });
    // The register replies store the reply first; the boxes take what they stored.
    context.replies.subscribeData(
        RequestKind::Settings, [this](const DataReply&) { fillFromRead(table_.deviceRow()); }, this);
    // Another device: what the boxes hold was never read from it.
    connect(&context.selection, &DeviceSelection::changed, this, [this](const ActiveDevice&) { filled_ = {}; });
}

QGroupBox* SettingsPage::buildGroup(std::size_t index) {
    // Grid row 0 holds captions, row 1 the boxes and row 2 the read-back bar. Settings start at
    // column 1, the "Set" button sits in column 5, and column 4 stretches.
    const SettingsGroup& writes = settingsGroups()[index];
    auto* group = new QGroupBox(utf8(writes.title), this);
    group->setObjectName(utf8(writes.groupBox));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Row 2 is the read-back bar: a dark green strip under the boxes, the
    // labels on it in the columns of their boxes.
    auto* bar = new QFrame(group);
    bar->setProperty("role", "readBackBar");
    bar->setMinimumHeight(22);
    // The bar spans columns 0 to 5 of row 2. The title and read-back labels are placed over it in
    // the same cells.
    grid->addWidget(bar, 2, 0, 1, 6);
    auto* barTitle = new QLabel(QStringLiteral("Okunan Değerler"), group);
    barTitle->setProperty("role", "readBackTitle");
    grid->addWidget(barTitle, 2, 0, Qt::AlignVCenter | Qt::AlignLeft);
    grid->setColumnMinimumWidth(0, 112);

    int col = 1;
    for (const RelaySetting& setting : relaySettings()) {
        // Only this group's settings take a column, so col counts this group's settings alone.
        if (setting.group != index) continue;
        auto* caption = new QLabel(utf8(setting.caption), group);
        caption->setProperty("role", "settingCaption");
        grid->addWidget(caption, 0, col);
        SettingBox* box = nullptr;
        // A setting without decimals gets an integer box. Any other gets a decimal box.
        if (setting.decimals == 0)
            box = new SettingSpinBox(setting, group);
        else
            box = new SettingDecimalBox(setting, group);
        // These object names come from the settings tables, which is how bindMembers finds the
        // boxes, labels and buttons again.
        box->box()->setObjectName(utf8(setting.box));
        grid->addWidget(box->box(), 1, col);
        // Shows "1" until the first refresh writes the read-back text.
        auto* readBack = new QLabel(QStringLiteral("1"), group);
        readBack->setObjectName(utf8(setting.label));
        readBack->setProperty("role", "readBack");
        grid->addWidget(readBack, 2, col, Qt::AlignVCenter | Qt::AlignLeft);
        // Ties each setting row to its box and label. write and fillFromRead select a group's
        // entries by setting.group.
        settings_.push_back({&setting, box, readBack});
        grid->setColumnMinimumWidth(col, 118);
        ++col;
    }
    auto* set = new QPushButton(QStringLiteral("Set"), group);
    set->setObjectName(utf8(writes.button));
    grid->addWidget(set, 1, 5, Qt::AlignRight);
    grid->setColumnStretch(4, 1);
    return group;
}

void SettingsPage::bindMembers() {
    // findChild searches all descendants by name. Each name must match a string in the settings
    // tables; Q_ASSERT checks this only in debug builds.
    auto find = [this]<typename T>(T*& member, const char* name) {
        member = findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(member != nullptr);
    };
    find(GroupBox15, "GroupBox15");
    find(spinvt, "spinvt");
    find(spinCT, "spinCT");
    find(spinreaktifhesyon, "spinreaktifhesyon");
    find(Button7, "Button7");
    find(LBLVT, "LBLVT");
    find(LBLCT, "LBLCT");
    find(lblreaktifhesyon, "lblreaktifhesyon");
    find(GroupBox23, "GroupBox23");
    find(spinhedefcosind, "spinhedefcosind");
    find(spinhedefcoskap, "spinhedefcoskap");
    find(spinkademesayisi, "spinkademesayisi");
    find(spinprogram, "spinprogram");
    find(Button17, "Button17");
    find(LBLhdfcosind, "LBLhdfcosind");
    find(LBLhdfcoskap, "LBLhdfcoskap");
    find(lblkdmsayisi, "lblkdmsayisi");
    find(lblprogram, "lblprogram");
    find(GroupBox4, "GroupBox4");
    find(spinalmasure, "spinalmasure");
    find(spincikmasure, "spincikmasure");
    find(spindesarjsure, "spindesarjsure");
    find(Button5, "Button5");
    find(lblalmasure, "lblalmasure");
    find(lblcikmasure, "lblcikmasure");
    find(lbldesarjsure, "lbldesarjsure");
    find(GroupBox19, "GroupBox19");
    find(spinreaktiforan, "spinreaktiforan");
    find(spinkapasitiforan, "spinkapasitiforan");
    find(Button11, "Button11");
    find(lblreaktiforan, "lblreaktiforan");
    find(lblkapasitiforan, "lblkapasitiforan");
}

QWidget* SettingsPage::buildModeGroups() {
    auto* side = new QWidget(this);
    auto* column = new QHBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* mode = grpOtoManuel = named(new QGroupBox(QStringLiteral("Oto - Manuel Mod"), side), "grpOtoManuel");
    auto* modeColumn = new QVBoxLayout(mode);
    modeColumn->setContentsMargins(8, 2, 8, 4);
    Radiooto = named(new QRadioButton(QStringLiteral("Otomatik Mod (Fabrika Ayarı)"), mode), "Radiooto");
    RadioManual = named(new QRadioButton(QStringLiteral("Manuel Mod (Özel Durumlar)"), mode), "RadioManual");
    konmodgonder = named(new QPushButton(QStringLiteral("Gonder"), mode), "konmodgonder");
    // Automatic mode and "On" are checked at start.
    Radiooto->setChecked(true);
    modeColumn->addWidget(Radiooto);
    modeColumn->addWidget(RadioManual);
    modeColumn->addWidget(konmodgonder, 0, Qt::AlignRight);

    auto* setUp = grpSetUp = named(new QGroupBox(QStringLiteral("Set-Up"), side), "grpSetUp");
    auto* setUpColumn = new QVBoxLayout(setUp);
    setUpColumn->setContentsMargins(8, 2, 8, 4);
    radioOn = named(new QRadioButton(QStringLiteral("On"), setUp), "radioOn");
    RadioOff = named(new QRadioButton(QStringLiteral("Off"), setUp), "RadioOff");
    Button6 = named(new QPushButton(QStringLiteral("Gonder"), setUp), "Button6");
    radioOn->setChecked(true);
    setUpColumn->addWidget(radioOn);
    setUpColumn->addWidget(RadioOff);
    setUpColumn->addWidget(Button6, 0, Qt::AlignRight);

    // Each pair is one radio group, whatever else shares its parent.
    for (auto [a, b] : {std::pair{Radiooto, RadioManual}, std::pair{radioOn, RadioOff}}) {
        auto* pair = new QButtonGroup(side);
        pair->addButton(a);
        pair->addButton(b);
    }
    column->addWidget(mode);
    column->addWidget(setUp);
    column->addStretch(1);
    return side;
}

// The reply arrives through the Settings subscription in the constructor.
void SettingsPage::sabitokuClick() { requests_.data(RequestKind::Settings); }

void SettingsPage::write(std::size_t index) {
    const SettingsGroup& group = settingsGroups()[index];
    std::vector<std::int64_t> values;
    for (const Setting& s : settings_) {
        // Values are collected in the table order of the group's settings.
        if (s.setting->group != index) continue;
        // Exactly what the box shows, or nothing at all.
        if (const QString why = s.box->problem(); !why.isEmpty()) {
            s.box->box()->setFocus();
            // The first box with a problem takes focus and nothing is sent. For example: "CAPTION:
            // kutu boş; yazılmadı.".
            status_.setStatusLine(QStringLiteral("%1: %2; yazılmadı.").arg(utf8(s.setting->caption).trimmed(), why));
            return;
        }
        values.push_back(s.box->entry().registerValue);
    }
    const std::optional<std::string> serial = toCp1254(requests_.activeSerialText());
    // A serial that does not convert to CP1254 gets the refused text, and nothing is sent.
    if (!serial) {
        status_.setStatusLine(RequestSender::refusedText());
        return;
    }
    // Without a connection nothing could go out, and there is nothing to ask.
    if (!filled_[index] && state_.loggedIn && !question_(window(), unreadQuestionText())) return;
    // The waiting text only for a write that went out.
    if (requests_.send(group.keyword, settingsWriteFields(*serial, values)))
        status_.setRequestLine(utf8(group.requestLine));
}

void SettingsPage::Button7Click() { write(0); }

void SettingsPage::Button17Click() { write(1); }

void SettingsPage::Button5Click() { write(2); }

void SettingsPage::Button11Click() { write(3); }

bool SettingsPage::sendStageCommand(int item, bool on) {
    // Returns false when the serial does not convert or send refuses. Callers set their request
    // line only on true.
    const std::optional<std::string> serial = toCp1254(requests_.activeSerialText());
    if (!serial) {
        status_.setStatusLine(RequestSender::refusedText());
        return false;
    }
    return requests_.send(kw::kondansatorcek, stageCommandFields(*serial, item, on));
}

void SettingsPage::konmodgonderClick() {
    // The mode item is on when automatic mode is checked.
    if (sendStageCommand(kModeItem, Radiooto->isChecked()))
        status_.setRequestLine(QStringLiteral("Oto-Manuel Mod değeri yazılıyor.Lütfen bekleyin..."));
}

void SettingsPage::Button6Click() {
    // The set-up item is on when "On" is checked.
    if (sendStageCommand(kSetUpItem, radioOn->isChecked()))
        status_.setRequestLine(QStringLiteral("Setup Atılıyor .Lütfen bekleyin..."));
}

void SettingsPage::showReadBack(int row) {
    for (const Setting& s : settings_) {
        // Each label gets the register of its setting from the given table row, formatted with the
        // page's separator.
        s.readBack->setText(fromCp1254(readBackText(table_, row, s.setting->reg, state_.decimalSeparator)));
    }
}

void SettingsPage::fillFromRead(int row) {
    // Starts each of the four groups as complete. A group is cleared when any of its registers
    // held no value.
    std::array<bool, 4> complete;
    complete.fill(true);
    for (const Setting& s : settings_) {
        // showRead also returns true for a value that did not fit and left the box empty. That
        // group still counts as read.
        if (!s.box->showRead(table_.value(row, s.setting->reg))) complete[s.setting->group] = false;
    }
    // OR keeps a group filled once it has been fully read. For example, a later reply missing one
    // register of group 2 leaves filled_[2] as it was.
    for (std::size_t i = 0; i < filled_.size(); ++i) filled_[i] = filled_[i] || complete[i];
}

}  // namespace izleme
