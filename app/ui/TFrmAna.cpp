/*
 * The client's main window: a top bar, a splitter holding the device column and the page control,
 * menus, a tray icon and four repeating timers, plus the shell port through which the server
 * session writes status texts, the lamp and the log. The constructor creates the selection and the
 * model first, then the pages, the server session over a TLS link and the refresh row, and
 * connects them. The first show queues a fit to the screen and the show step. The show step sets
 * the decimal separator, waits for the login dialog, then sets the date ranges and emits
 * startLayoutReady. Windows given to ownWindows are deleted by the destructor, and closing this
 * window exits the event loop.
 */
#include "app/ui/TFrmAna.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSplitter>
#include <QStatusBar>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>
#include <exception>

#include "alarms/ui/AlarmCountLabel.h"
#include "app/core/DeviceLayout.h"
#include "app/ui/ActivityLamp.h"
#include "app/ui/PageControl.h"
#include "app/ui/RefreshRow.h"
#include "app/ui/ShellStyle.h"
#include "app/ui/TFrmhaberlesme.h"
#include "app/ui/UrlLabel.h"
#include "registers/ui/ClientModel.h"
#include "server/core/Keywords.h"
#include "server/ui/DeviceSelection.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/RequestSender.h"
#include "server/ui/Requests.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TlsLink.h"
#include "toolkit/core/Cp1254.h"
#include "toolkit/core/SilentAbort.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/GroupBarSearch.h"
#include "toolkit/ui/Named.h"
#include "toolkit/ui/PlatformServices.h"

namespace izleme {
namespace {

// Lime is both the lamp's colour for received data and one of the two colours the new-message link
// blinks between.
const QColor lime(0, 255, 0);
const QColor yellow(255, 255, 0);
const QColor lostRed(255, 0, 0);
// Starting width of the device column in pixels; the pages get the rest of the window.
constexpr int kDeviceColumnWidth = 241;
constexpr int kDeviceColumnMinWidth = 160;

}  // namespace

TFrmAna::TFrmAna(std::shared_ptr<PlatformServices> services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("FrmAna"));
    setWindowTitle(QStringLiteral("FrmAna"));
    resize(1024, 700);
    setStyleSheet(shellStyleSheet());

    // The selection and the model exist before the pages and the session, because the connections
    // below tie those to them.
    selection_ = named(new DeviceSelection(this), "DeviceSelection");
    model_ = named(new ClientModel(this), "ClientModel");

    auto* central = named(new QWidget(this), "PanelAna");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    // The device column keeps the width the operator drags its edge to while
    // the window grows or shrinks, for as long as the program runs.
    SplitterAna = named(new QSplitter(Qt::Horizontal, central), "SplitterAna");
    SplitterAna->setChildrenCollapsible(false);
    SplitterAna->setHandleWidth(4);
    SplitterAna->addWidget(buildLeftColumn());
    suiPageControl1 = named(new PageControl(SplitterAna), "suiPageControl1");
    pages_ = buildShellPages(suiPageControl1);
    SplitterAna->addWidget(suiPageControl1);
    SplitterAna->setStretchFactor(0, 0);
    SplitterAna->setStretchFactor(1, 1);
    // width() is 1024 here from the resize above, so the pages start at 1024 - 241 = 783 pixels;
    // QSplitter scales these sizes proportionally if the splitter ends up a different width.
    SplitterAna->setSizes({kDeviceColumnWidth, width() - kDeviceColumnWidth});
    column->addWidget(SplitterAna, 1);
    setCentralWidget(central);

    // `Edit111` shows the model's active serial text, and what is typed into it sets it.
    connect(pages_.Edit111, &QLineEdit::textChanged, model_, &ClientModel::setActiveSerialText);
    // Setting the text only when it differs leaves the edit alone while the operator types into
    // it, since that text already equals the model's, and it ends the round trip from edit to
    // model and back.
    connect(model_, &ClientModel::activeSerialTextChanged, pages_.Edit111, [edit = pages_.Edit111](const QString& t) {
        if (edit->text() != t) edit->setText(t);
    });
    // Edit111Change ignores the signal's argument and reads the model again.
    connect(model_, &ClientModel::activeSerialTextChanged, this, &TFrmAna::Edit111Change);
    // Every edit of Edit3 replaces the fallback host in the shared state with the code page 1254
    // form of the text.
    connect(pages_.Edit3, &QLineEdit::textChanged, this,
            [this](const QString& text) { state_.fallbackHost = toCp1254Lossy(text); });
    // The session gets the shared state, this window as its shell port, a TLS link built with the
    // IZLEME_TLS_CA certificate path, and a getter that reads the active serial text from the
    // model at each call rather than once.
    session_ = named(new ServerSession(
                         state_, *this, new TlsLink(QStringLiteral(IZLEME_TLS_CA)),
                         [this] { return model_->activeSerialText(); }, this),
                     "ServerSession");
    // The link appears on a new-messages reply and stays until hidden elsewhere; Timer2 blinks it.
    session_->router().on<NewMessagesReply>([this](const NewMessagesReply&) { showNewMessageLink(); });
    connect(selection_, &DeviceSelection::changed, this, &TFrmAna::applyLayout);
    refresh_.setFailureReport([](const char* what) { qWarning("%s", what); });
    // The row uses Panel7, Edit1 and Label17, and its predicate is true only while the first page
    // is the active one.
    refreshRow_ = std::make_unique<RefreshRow>(
        pages_.Panel7, pages_.Edit1, pages_.Label17,
        [this] { return suiPageControl1->activePage() == pageIndex(kFirstPage); }, state_);
    // The loop reaches the row through a raw pointer; refreshRow_ holds the object.
    refresh_.setRowSource([row = refreshRow_.get()] { return row->forTick(); });
    // A change in Edit5 also rewrites the active-device menu text, which is still taken from the
    // model.
    connect(pages_.Edit5, &QLineEdit::textChanged, this, &TFrmAna::Edit111Change);

    // buildMenus creates AktifCihaz1, which Edit111Change writes to.
    buildMenus();
    buildTray();
    buildTimers();
    // The fit is done here with what is known before showing, and again from showEvent once the
    // window frame exists.
    fitToScreen();
}

TFrmAna::~TFrmAna() {
    // Windows are deleted last-added first. A QPointer whose window is already gone gives null,
    // and deleting null does nothing.
    for (auto it = ownedWindows_.rbegin(); it != ownedWindows_.rend(); ++it) delete it->data();
}

void TFrmAna::ownWindows(const QList<QWidget*>& windows) {
    // Appended in the given order, so windows from a later call are deleted before those from an
    // earlier one.
    for (QWidget* w : windows) ownedWindows_.append(w);
}

// Any companion may be null; each handler that uses one checks it first.
void TFrmAna::setCompanions(QDialog* login, TFrmhaberlesme* log, QWidget* serialPoll, QWidget* messages) {
    login_ = login;
    log_ = log;
    serialPoll_ = serialPoll;
    messages_ = messages;
}

QWidget* TFrmAna::buildTopBar() {
    auto* bar = named(new QFrame(this), "ToolBar1");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    row->addSpacing(6);
    Shape1 = named(new ActivityLamp(bar), "Shape1");
    row->addWidget(Shape1);
    row->addSpacing(8);
    LblMesaj = named(new QLabel(bar), "LblMesaj");
    // A stretch of 1 gives the status text all the spare width of the bar.
    row->addWidget(LblMesaj, 1);
    auto* sunken = named(new QFrame(bar), "Panel1");
    sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* sunkenRow = new QHBoxLayout(sunken);
    sunkenRow->setContentsMargins(6, 0, 6, 0);
    LblGiden = named(new QLabel(sunken), "LblGiden");
    sunkenRow->addWidget(LblGiden);
    // The sunken panel for the outgoing request stays at least 220 pixels wide however long the
    // status text is.
    sunken->setMinimumWidth(220);
    row->addWidget(sunken);
    row->addWidget(named(new QLabel(QStringLiteral("Versiyon Tav8-2-1"), bar), "LblVersiyon"));
    return bar;
}

QWidget* TFrmAna::buildLeftColumn() {
    auto* left = named(new QWidget(this), "Panel2");
    left->setMinimumWidth(kDeviceColumnMinWidth);
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RzURLLabel1 =
        named(new UrlLabel(QStringLiteral("Yeni mesajınız var.Okumak için tıklayın... "), left), "RzURLLabel1");
    // The link stays hidden until showNewMessageLink.
    RzURLLabel1->hide();
    connect(RzURLLabel1, &UrlLabel::clicked, this, &TFrmAna::RzURLLabel1Click);
    layout->addWidget(RzURLLabel1);
    RzGroupBar1 = named(new GroupBar(left), "RzGroupBar1");
    edtAra = named(new GroupBarSearch(RzGroupBar1, left), "edtAra");
    layout->addWidget(edtAra);
    // The search box sits above the list, and the list takes all remaining height.
    layout->addWidget(RzGroupBar1, 1);
    return left;
}

void TFrmAna::buildTimers() {
    // Each timer is owned by this window and starts at once: TimerPing every 60000 ms, the three
    // others every 1000 ms.
    const auto timer = [this](const char* name, int interval, void (TFrmAna::*slot)()) {
        auto* t = named(new QTimer(this), name);
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, slot);
        t->start();
        return t;
    };
    TimerPing = timer("TimerPing", 60000, &TFrmAna::TimerPingTimer);
    Timer1 = timer("Timer1", 1000, &TFrmAna::Timer1Timer);
    Timer2 = timer("Timer2", 1000, &TFrmAna::Timer2Timer);
    Timer3 = timer("Timer3", 1000, &TFrmAna::Timer3Timer);
}

void TFrmAna::setStatusLine(const QString& text) { LblMesaj->setText(text); }

void TFrmAna::setRequestLine(const QString& text) { LblGiden->setText(text); }

void TFrmAna::setHeading(const QString& text) { pages_.Label2->setText(text); }

// The pages a device kind shows: applied when the kind changed, and on every
// selection of a meter.
void TFrmAna::applyLayout(const ActiveDevice& device) {
    const std::optional<DeviceLayout> layout = layoutOfKind(device.kind);
    // Nothing happens for a kind without a layout. Otherwise the layout is applied when it is
    // marked always applied or when the kind changed. Reselecting a device of the same kind whose
    // layout is not marked does nothing.
    if (!layout || !(layout->alwaysApplied || device.kindChanged)) return;
    // The analyzer panel shows Panel7 and hides Panel8; any other panel does the reverse.
    const bool analyzer = layout->panel == DeviceLayout::Panel::Analyzer;
    pages_.Panel7->setVisible(analyzer);
    pages_.Panel8->setVisible(!analyzer);
    suiPageControl1->applyLayout(*layout);
}

void TFrmAna::setMainCaption(const QString& text) { setWindowTitle(text); }

void TFrmAna::appendLogLine(const QString& line) {
    // Until setCompanions supplies a log window, lines are dropped.
    if (log_) log_->appendLine(line);
}

void TFrmAna::lampFlicker() { Shape1->flicker(); }

void TFrmAna::lampGreen() { Shape1->setBrushColor(lime); }

void TFrmAna::setLampLost(bool lost) {
    // Timer3 reads this flag every second, so red persists while it is set. Clearing it gives
    // white.
    connectionLost_ = lost;
    Shape1->setBrushColor(lost ? lostRed : Qt::white);
}

void TFrmAna::showNewMessageLink() { RzURLLabel1->show(); }

void TFrmAna::closeMainWindow() { close(); }

void TFrmAna::setPingAction(std::function<void()> action) { pingAction_ = std::move(action); }

void TFrmAna::setAlarmLog(AlarmLog* log) {
    alarmLog_ = log;
    // The log must not be null; the label reads it for its count, and the status bar takes the
    // label once it is added.
    auto* count = named(new AlarmCountLabel(*log, statusBar()), "lblAlarmlar");
    connect(count, &AlarmCountLabel::clicked, this, &TFrmAna::alarmHistoryRequested);
    statusBar()->addPermanentWidget(count);
    lblAlarmlar = count;
}

// A silent abort ends the handler quietly; any other error is reported and the
// program keeps running.
void TFrmAna::runGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

void TFrmAna::Timer1Timer() { refresh_.tick(); }

void TFrmAna::TimerPingTimer() {
    // No ping is sent until setPingAction supplies an action.
    if (pingAction_) runGuarded(pingAction_);
}

// Alternates once a second; any colour other than lime, such as the starting one, goes to lime
// first.
void TFrmAna::Timer2Timer() { RzURLLabel1->setLinkColor(RzURLLabel1->linkColor() == lime ? yellow : lime); }

// White: no data in the last second; red while the connection is lost.
void TFrmAna::Timer3Timer() { Shape1->setBrushColor(connectionLost_ ? lostRed : QColor(Qt::white)); }

void TFrmAna::RzURLLabel1Click() {
    // The link is marked visited but stays shown, and the messages window opens as from the menu.
    RzURLLabel1->setVisited(true);
    Oku1Click();
}

void TFrmAna::Oku1Click() {
    if (messages_) messages_->show();
}

void TFrmAna::Haberlesme1Click() {
    if (log_) log_->show();
}

void TFrmAna::Veri1Click() {
    if (serialPoll_) serialPoll_->show();
}

// session_ is set in the constructor, so it is never null here.
void TFrmAna::BaglantiyiKes1Click() { session_->disconnectByOperator(); }

// For example, an active serial text of 14001 gives "Aktif Cihaz: 14001".
void TFrmAna::Edit111Change() { AktifCihaz1->setText(QStringLiteral("Aktif Cihaz: ") + model_->activeSerialText()); }

void TFrmAna::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, such as a restore from the tray, neither refit the window nor open the login
    // again.
    if (shownOnce_) return;
    shownOnce_ = true;
    // The frame is known once the window is on its screen.
    QMetaObject::invokeMethod(this, &TFrmAna::fitToScreen, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &TFrmAna::FormShow, Qt::QueuedConnection);
}

// The show step: locale decimal separator, the login window modally (the
// window stays responsive), and once it closes the dates and the start layout.
void TFrmAna::FormShow() {
    const QString point = QLocale().decimalPoint();
    // The first character of the locale's decimal point is converted to a code page 1254 byte. A
    // comma stays a comma; an empty or unmappable separator falls back to '.'.
    const auto byte = point.isEmpty() ? std::nullopt : cp1254::fromUnicode(point.at(0).unicode());
    state_.decimalSeparator = byte ? static_cast<char>(*byte) : '.';
    if (!login_) {
        finishShowStep();
        return;
    }
    // The single-shot connection removes itself after the first finished signal, so a login later
    // reopened from Baglan1 does not reset the dates again.
    connect(login_, &QDialog::finished, this, &TFrmAna::finishShowStep, Qt::SingleShotConnection);
    login_->setWindowModality(Qt::ApplicationModal);
    login_->show();  // open() would make it window-modal, blocking nothing without a parent
}

void TFrmAna::finishShowStep() {
    const QDate today = QDate::currentDate();
    // Both date ranges cover the week ending today: the start pickers get today minus seven days
    // and the end pickers get today.
    pages_.DateTimePicker1->setDate(today.addDays(-7));
    pages_.dtsycilktarih->setDate(today.addDays(-7));
    pages_.DateTimePicker2->setDate(today);
    pages_.dtsycsontarih->setDate(today);
    suiPageControl1->finishStart();
    // Emitted only after the page control has finished its start, so receivers see the start
    // layout.
    emit startLayoutReady();
}

// Closing the main window ends the program, whatever other windows are open.
void TFrmAna::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Exiting explicitly ends the event loop even when companion windows are still open; a close
    // that was ignored keeps running.
    if (event->isAccepted()) QCoreApplication::exit(0);
}

}  // namespace izleme
