// The main window's menus and tray icon.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/ui/TFrmAna.h"
#include "server/ui/TFrmGiris.h"
#include "toolkit/ui/ImageList.h"

namespace izleme {
namespace {

// The action is owned by owner, its objectName is taken from the Latin-1 name, and it is enabled
// unless told otherwise.
QAction* action(QObject* owner, const char* name, const QString& text, bool enabled = true) {
    auto* a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

}  // namespace

// Builds the Cihaz and Mesajlar menus, and puts AktifCihaz1 directly on the menu bar as a plain
// action. Its text shows the active device, starting at 0 until Edit111Change rewrites it.
void TFrmAna::buildMenus() {
    QMenu* cihaz = menuBar()->addMenu(QStringLiteral("Cihaz"));
    cihaz->setObjectName(QStringLiteral("Cihaz1"));
    Baglan1 = action(this, "Baglan1", QStringLiteral("Bağlan..."));
    cihaz->addAction(Baglan1);
    BaglantiyiKes1 = action(this, "BaglantiyiKes1", QStringLiteral("Bağlantıyı Kes"));
    cihaz->addAction(BaglantiyiKes1);
    Haberlesme1 = action(this, "Haberlesme1", QStringLiteral("Haberlesme"));
    Veri1 = action(this, "Veri1", QStringLiteral("Veri"));
    cihaz->addAction(Haberlesme1);
    cihaz->addAction(Veri1);
    CihazOzeti1 = action(this, "CihazOzeti1", QStringLiteral("Cihaz Özeti..."));
    cihaz->addAction(CihazOzeti1);
    QMenu* mesajlar = menuBar()->addMenu(QStringLiteral("Mesajlar"));
    mesajlar->setObjectName(QStringLiteral("Mesajlar1"));
    Oku1 = action(this, "Oku1", QStringLiteral("Yeni Mesajları Oku"));
    mesajlar->addAction(Oku1);
    AktifCihaz1 = action(this, "AktifCihaz1", QStringLiteral("Aktif Cihaz: 0"));
    menuBar()->addAction(AktifCihaz1);
    connect(Baglan1, &QAction::triggered, this, &TFrmAna::Baglan1Click);
    connect(BaglantiyiKes1, &QAction::triggered, this, &TFrmAna::BaglantiyiKes1Click);
    connect(Haberlesme1, &QAction::triggered, this, &TFrmAna::Haberlesme1Click);
    connect(Veri1, &QAction::triggered, this, &TFrmAna::Veri1Click);
    connect(Oku1, &QAction::triggered, this, &TFrmAna::Oku1Click);
}

// The tray icon animates from the start; its menu is attached on connect.
void TFrmAna::buildTray() {
    // The popup menu is built now but reaches the tray icon only through attachTrayMenu. Entries
    // created disabled stay disabled here.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    A1 = action(this, "A1", QStringLiteral("Aç"));
    PopupMenu1->addAction(A1);
    PopupMenu1->addSeparator();
    auto* sub = new QMenu(QStringLiteral("Kompanzasyon Tabiki"), this);
    sub->setObjectName(QStringLiteral("KompanzasyonTabikiMenu"));
    KritikSeviye1 = action(this, "KritikSeviye1", QStringLiteral("Kritik Seviyedeki Cihazları Listele"), false);
    CezaDurumu1 = action(this, "CezaDurumu1", QStringLiteral("Ceza Durumundaki Cihazları Listele"), false);
    sub->addAction(KritikSeviye1);
    sub->addAction(CezaDurumu1);
    // Using the submenu's own menu action as the entry means that disabling it greys out the whole
    // submenu with its two actions.
    KompanzasyonTabiki1 = sub->menuAction();
    KompanzasyonTabiki1->setObjectName(QStringLiteral("KompanzasyonTabiki1"));
    KompanzasyonTabiki1->setEnabled(false);
    PopupMenu1->addAction(KompanzasyonTabiki1);
    PopupMenu1->addSeparator();
    MesajlarimiOku1 = action(this, "MesajlarimiOku1", QStringLiteral("Mesajlarımı Oku"));
    NuvekeMesajGonder1 = action(this, "NuvekeMesajGonder1", QStringLiteral("Nuveke Mesaj Gönder"), false);
    PopupMenu1->addAction(MesajlarimiOku1);
    PopupMenu1->addAction(NuvekeMesajGonder1);
    PopupMenu1->addSeparator();
    Kapat1 = action(this, "Kapat1", QStringLiteral("Kapat"));
    PopupMenu1->addAction(Kapat1);
    connect(A1, &QAction::triggered, this, &TFrmAna::A1Click);
    connect(Kapat1, &QAction::triggered, this, &TFrmAna::Kapat1Click);

    // The icon starts at frame 0; the animation below advances it.
    TrayIcon1 = new QSystemTrayIcon(ImageList::trayFrame(0), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(QStringLiteral("izleme"));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) A1Click();
    });
    trayAnimation_ = new QTimer(this);
    trayAnimation_->setObjectName(QStringLiteral("TrayAnimation"));
    trayAnimation_->setInterval(200);
    connect(trayAnimation_, &QTimer::timeout, this, [this] {
        // Every 200 ms the frame advances by one and wraps to 0 after the last frame,
        // trayFrameCount - 1.
        trayFrame_ = (trayFrame_ + 1) % ImageList::trayFrameCount;
        TrayIcon1->setIcon(ImageList::trayFrame(trayFrame_));
    });
    trayAnimation_->start();
    // With no system tray the icon stays hidden, and changeEvent then leaves a minimised window in
    // the taskbar.
    if (QSystemTrayIcon::isSystemTrayAvailable()) TrayIcon1->show();
}

// The login window whenever the operator wants it: after a refused login,
// a lost connection, or a close by its title bar. Opened from here, its
// "Kapat" closes only the login window.
void TFrmAna::Baglan1Click() {
    // Does nothing until setCompanions supplies a login window. The Kapat behaviour is changed
    // only when the dialog is a TFrmGiris.
    if (!login_) return;
    if (auto* giris = qobject_cast<TFrmGiris*>(login_)) giris->setKapatEndsProgram(false);
    login_->show();
    login_->raise();
    login_->activateWindow();
}

void TFrmAna::attachTrayMenu() {
    TrayIcon1->setContextMenu(PopupMenu1);
    // trayMenuAttached() reports this flag to callers.
    trayMenuAttached_ = true;
}

void TFrmAna::A1Click() {
    // showNormal brings the window back whether it was hidden into the tray or minimised.
    showNormal();
    raise();
    activateWindow();
}

void TFrmAna::Kapat1Click() { close(); }

// Minimised, the program lives in the tray only (when there is a tray).
void TFrmAna::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The window is hidden only when it becomes minimised and the tray icon is visible. The hide
    // is queued with a zero timer so it runs after this state change is handled, and a double
    // click on the icon brings the window back through A1Click.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayIcon1->isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
}

}  // namespace izleme
