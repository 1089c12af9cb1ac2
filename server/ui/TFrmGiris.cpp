/*
 * Builds the borderless login window and ties it to the shell's server session, which reads the
 * typed texts through loginForm() and drives the window with its signals. "Bağlan" starts a
 * connect-and-login, and Timer1 then raises the progress by 3 on each tick. Any progress value of
 * 100 or more asks the session to give up a connect that is still waiting. The session's signals
 * set both status texts, enable the button, close the window on connect, fill the progress on a
 * pong and show the window again after a refused login. F5 and F6 reveal the hidden server, port
 * and TLS fields, and a key filter on each control moves Enter through the fields.
 */
#include "server/ui/TFrmGiris.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "server/ui/ServerSession.h"
#include "server/ui/ShellPort.h"

namespace izleme {
namespace {

// The status row starts 22 pixels above this height, and the window grows below it when a long
// status text wraps.
constexpr int kWidth = 262;
constexpr int kHeight = 206;

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& at) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(at);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(at);
    // No button becomes the default, so Enter clicks only the focused enabled button, through the
    // event filter.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TFrmGiris::TFrmGiris(ShellPort& shell, QWidget* parent, LoginSettings settings)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), shell_(shell), settings_(std::move(settings)) {
    setObjectName(QStringLiteral("FrmGiris"));
    setWindowTitle(QStringLiteral("GİRİŞ FORMU"));
    setFixedSize(kWidth, kHeight);
    setStyleSheet(
        QStringLiteral("#FrmGiris { background: #1e2430; border: 1px solid #5a6a80; }"
                       "#FrmGiris QLabel, #FrmGiris QCheckBox { color: #e0e6ee; }"
                       "#titleStrip { background: #2f4a6e; color: white; font-weight: bold; }"
                       "#LABEL6, #LABEL6Panel2 { border: 1px inset #5a6a80; color: #e0e6ee; }"));
    buildTitleStrip();
    buildControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Started by the session's waitStarted and stopped by waitStopped or by "İptal".
    Timer1->setInterval(settings_.progressIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TFrmGiris::Timer1Timer);

    // Keys are seen by the window before the focused control.
    installEventFilter(this);
    // Only the children that exist now get the filter, and every control is built above this line.
    for (auto* child : findChildren<QWidget*>()) child->installEventFilter(this);

    // Kept so the destructor can unhook the login form from the session.
    session_ = &shell_.session();
    listenTo(*session_);
}

TFrmGiris::~TFrmGiris() {
    // With an empty function, a later login takes the texts of the last login rather than calling
    // into a destroyed window.
    if (session_) session_->setLoginForm({});
}

void TFrmGiris::listenTo(ServerSession& session) {
    session.setLoginForm([this] { return loginForm(); });
    // "Bağlan" stays disabled until waitStopped enables it again.
    connect(&session, &ServerSession::loginStarted, this, [this] { suiButton1->setEnabled(false); });
    connect(&session, &ServerSession::loginStatus, this, &TFrmGiris::setStatusText);
    connect(&session, &ServerSession::loginError, this, &TFrmGiris::setErrorText);
    // qOverload picks start() without arguments, so the interval set in the constructor applies.
    connect(&session, &ServerSession::waitStarted, Timer1, qOverload<>(&QTimer::start));
    connect(&session, &ServerSession::connectStarted, this, [this] {
        // A "pong" leaves the indicator at 100 with its timer running, so a
        // later login (a device selection after a disconnect) would end its
        // wait at the next tick: every wait counts its time from 0.
        if (progress_ < 0 || progress_ >= 100) setProgress(0);
    });
    connect(&session, &ServerSession::waitStopped, this, [this] {
        Timer1->stop();
        suiButton1->setEnabled(true);
    });
    // The window closes once the link connects, before any reply; a refused login shows it again.
    connect(&session, &ServerSession::connected, this, &QDialog::close);
    connect(&session, &ServerSession::answered, this, [this] {
        // This emits 100, but onConnected already cleared the session's connecting flag, so
        // progressEnded ends nothing here.
        setProgress(100);
        setStatusText(QStringLiteral("Bağlantı Kuruldu"));
    });
    connect(&session, &ServerSession::refused, this, [this] {
        setProgress(0);
        show();
        raise();
        activateWindow();
    });
    // A tick, "Kapat" or a pong can reach 100; progressEnded ignores the value when no connect
    // waits.
    connect(this, &TFrmGiris::progressChanged, &session, [&session](int value) {
        if (value >= 100) session.progressEnded();
    });
}

LoginForm TFrmGiris::loginForm() const {
    LoginForm form;
    form.user = Edit1->text();
    form.password = Edit4->text();
    form.host = Servername->text();
    form.portText = edtport->text();
    // True only after F5. Without internet, logInWith stops unless this is set.
    form.serverBoxShown = !Servername->isHidden();
    form.tls = chkTLS->isChecked();
    form.internet = internetAvailable();
    return form;
}

void TFrmGiris::buildTitleStrip() {
    // Leaves the rightmost 22 pixels for the close button.
    title_ = makeLabel(this, QStringLiteral("   NUVEK İNTERAKTİF"), QRect(0, 0, kWidth - 22, 22));
    title_->setObjectName(QStringLiteral("titleStrip"));
    titleClose_ = new QToolButton(this);
    titleClose_->setObjectName(QStringLiteral("titleClose"));
    titleClose_->setText(QStringLiteral("×"));
    titleClose_->setGeometry(kWidth - 22, 0, 22, 22);
    titleClose_->setFocusPolicy(Qt::NoFocus);
    // Closing by the title strip leaves the main window running without a connection.
    connect(titleClose_, &QToolButton::clicked, this, &QDialog::close);
}

void TFrmGiris::buildControls() {
    makeLabel(this, QStringLiteral("Kullanıcı Adı:"), QRect(12, 32, 96, 21))->setObjectName("userLabel");
    Edit1 = makeEdit(this, "Edit1", QRect(110, 32, 140, 21));
    makeLabel(this, QStringLiteral("Şifre (Üyeler)"), QRect(12, 58, 96, 21))->setObjectName("passwordLabel");
    Edit4 = makeEdit(this, "Edit4", QRect(110, 58, 140, 21));
    Edit4->setEchoMode(QLineEdit::Password);

    Servername = makeEdit(this, "Servername", QRect(110, 84, 140, 21));
    Servername->hide();
    Label2 = makeLabel(this, QStringLiteral("Portno"), QRect(12, 108, 40, 21));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    edtport = makeEdit(this, "edtport", QRect(54, 108, 46, 21));
    // logInWith refuses a port text that is not a number, is 0 or is above 65535.
    edtport->setText(settings_.port);
    edtport->hide();
    // The build's choice of link, for this run only.
    chkTLS = new QCheckBox(QStringLiteral("Şifreli bağlantı (TLS)"), this);
    chkTLS->setObjectName(QStringLiteral("chkTLS"));
    chkTLS->setGeometry(104, 108, kWidth - 108, 21);
    chkTLS->setChecked(settings_.tls);
    // Port, its label and TLS stay hidden until F6.
    chkTLS->hide();

    RzProgressBar1 = new QProgressBar(this);
    RzProgressBar1->setObjectName(QStringLiteral("RzProgressBar1"));
    RzProgressBar1->setGeometry(12, 134, 238, 10);
    RzProgressBar1->setRange(0, 100);
    RzProgressBar1->setValue(0);
    RzProgressBar1->setTextVisible(false);

    suiButton1 = makeButton(this, "suiButton1", QStringLiteral("Bağlan"), QRect(12, 150, 74, 26));
    suiButton2 = makeButton(this, "suiButton2", QStringLiteral("İptal"), QRect(94, 150, 74, 26));
    suiButton3 = makeButton(this, "suiButton3", QStringLiteral("Kapat"), QRect(176, 150, 74, 26));
    connect(suiButton1, &QPushButton::clicked, this, &TFrmGiris::suiButton1Click);
    connect(suiButton2, &QPushButton::clicked, this, &TFrmGiris::suiButton2Click);
    connect(suiButton3, &QPushButton::clicked, this, &TFrmGiris::suiButton3Click);

    LABEL6 = makeLabel(this, QStringLiteral("   Bağlantı Yok"), QRect(1, kHeight - 22, 150, 21));
    LABEL6->setObjectName(QStringLiteral("LABEL6"));
    LABEL6Panel2 = makeLabel(this, QString(), QRect(152, kHeight - 22, kWidth - 153, 21));
    LABEL6Panel2->setObjectName(QStringLiteral("LABEL6Panel2"));
}

QString TFrmGiris::statusText() const { return LABEL6->text(); }

void TFrmGiris::setStatusText(const QString& text) {
    // Skipping an unchanged text also skips the layout pass.
    if (text == LABEL6->text()) return;  // every "pong" sets the same text
    LABEL6->setText(text);
    layoutStatusBar();
}

// A text that fits stays in its 150-pixel panel beside LABEL6Panel2. Otherwise LABEL6 wraps across
// the full width, LABEL6Panel2 moves under it and the window grows to hold both. For example, if
// heightForWidth gives 34, the height is 38 and the window becomes 184 + 38 + 1 + 21 + 1 = 245
// pixels high.
void TFrmGiris::layoutStatusBar() {
    constexpr int panelWidth = 150;
    constexpr int rowHeight = 21;
    const int top = kHeight - 22;
    const QFontMetrics metrics(LABEL6->font());
    const int margins = LABEL6->contentsMargins().left() + LABEL6->contentsMargins().right() + 2 * LABEL6->margin();
    if (metrics.horizontalAdvance(LABEL6->text()) + margins + 2 <= panelWidth) {
        LABEL6->setWordWrap(false);
        LABEL6->setGeometry(1, top, panelWidth, rowHeight);
        LABEL6Panel2->setGeometry(panelWidth + 2, top, kWidth - panelWidth - 3, rowHeight);
        // Restores the first height after a wrapped text has been replaced by a short one.
        setFixedSize(kWidth, kHeight);
        return;
    }
    LABEL6->setWordWrap(true);
    // At least one row high, with 4 pixels added to the wrapped text's height.
    const int height = std::max(rowHeight, LABEL6->heightForWidth(kWidth - 2) + 4);
    LABEL6->setGeometry(1, top, kWidth - 2, height);
    LABEL6Panel2->setGeometry(1, top + height + 1, kWidth - 2, rowHeight);
    setFixedSize(kWidth, top + height + 1 + rowHeight + 1);
}

QString TFrmGiris::errorText() const { return LABEL6Panel2->text(); }

void TFrmGiris::setErrorText(const QString& text) { LABEL6Panel2->setText(text); }

void TFrmGiris::setProgress(qint16 value) {
    // progress_ keeps the raw value, which goes negative after the wrap. The bar shows it clamped
    // to 0..100, and the signal carries the raw value.
    progress_ = value;
    RzProgressBar1->setValue(std::clamp<int>(value, 0, 100));
    emit progressChanged(value);
}

// Without a callback, internet counts as available.
bool TFrmGiris::internetAvailable() const { return settings_.internetAvailable ? settings_.internetAvailable() : true; }

void TFrmGiris::FormShow() {
    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : kWidth;
    // The width is always kWidth, so without any screen the window goes to 0,0.
    move(screenWidth - width(), 0);
    // Each show puts the default host back, replacing an alternate host that F5 set earlier.
    Servername->setText(settings_.defaultHost);
}

void TFrmGiris::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrmGiris::suiButton1Click() { session_->startConnectAndLogin(); }

void TFrmGiris::suiButton2Click() {
    // 0 is below 100, so this ends nothing in the session.
    setProgress(0);
    suiButton1->setEnabled(true);
    // The port goes back to the session's value from before any login.
    session_->resetSocketPort();
    Timer1->stop();
}

void TFrmGiris::suiButton3Click() {
    // 100 gives up a waiting connect before the window closes.
    setProgress(100);
    close();
    if (kapatEndsProgram_) shell_.closeMainWindow();
}

void TFrmGiris::Timer1Timer() {
    // 16-bit signed arithmetic: 32766 + 3 wraps to -32767.
    setProgress(static_cast<qint16>(static_cast<quint16>(progress_) + 3u));
}

// Returns true when the key was used, so the filter swallows it. F5 fills the alternate host and
// shows the box, which also lets a login go on without internet.
bool TFrmGiris::FormKeyDown(int key) {
    if (key == Qt::Key_F5) {
        Servername->setText(settings_.alternateHost);
        Servername->setVisible(true);
        return true;
    }
    if (key == Qt::Key_F6) {
        edtport->setVisible(true);
        Label2->setVisible(true);
        chkTLS->setVisible(true);
        return true;
    }
    return false;
}

bool TFrmGiris::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F5 and F6 work whichever control has the focus.
        if (FormKeyDown(key)) return true;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter moves from the user name to the password, then to "Bağlan".
        if (enter && watched == Edit1) {
            Edit4->setFocus();
            return true;
        }
        if (enter && watched == Edit4) {
            suiButton1->setFocus();
            return true;
        }
        // A disabled button, such as "Bağlan" during a wait, lets Enter pass on.
        if (auto* button = qobject_cast<QPushButton*>(watched); enter && button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    if (watched == title_) {
        // The title strip moves the borderless window.
        if (event->type() == QEvent::MouseButtonPress) {
            // The pointer's offset from the window corner at the press keeps the window under the
            // pointer while it is dragged.
            dragOffset_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pos();
            dragging_ = true;
        } else if (event->type() == QEvent::MouseMove && dragging_) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmGiris::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the window.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace izleme
