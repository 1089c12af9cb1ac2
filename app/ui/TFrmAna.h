// The main window: page control, menus, tray icon, top bar with the activity
// lamp and the status texts, the device column, the shell's timers, the
// server socket and the shared state.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/ShellPages.h"
#include "registers/core/RefreshLoop.h"
#include "server/core/SharedState.h"
#include "server/ui/ShellPort.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTcpSocket;
class QTimer;

namespace izleme {

class ActivityLamp;
class AlarmLog;
class ClientModel;
class PageControl;
class RefreshRow;
class TFrmhaberlesme;
class UrlLabel;
class DeviceSelection;
class ReplyRouter;
class Requests;
struct ActiveDevice;
struct PlatformServices;

class TFrmAna : public QMainWindow, public ShellPort {
    Q_OBJECT
public:
    explicit TFrmAna(std::shared_ptr<PlatformServices> services, QWidget* parent = nullptr);
    ~TFrmAna() override;

    // The other windows the shell shows or writes to; set once at start-up.
    void setCompanions(QDialog* login, TFrmhaberlesme* log, QWidget* serialPoll, QWidget* messages);
    // Windows that live as long as the main window; they are deleted first,
    // last created first, while the main window they may refer to is whole.
    void ownWindows(const QList<QWidget*>& windows);

    // ShellPort
    SharedState& state() override { return state_; }
    ServerSession& session() override { return *session_; }
    GroupBar* deviceList() override { return RzGroupBar1; }
    void setStatusLine(const QString& text) override;
    void setRequestLine(const QString& text) override;
    void setHeading(const QString& text) override;
    QString mainCaption() const override { return windowTitle(); }
    void setMainCaption(const QString& text) override;
    void attachTrayMenu() override;
    void appendLogLine(const QString& line) override;
    void lampFlicker() override;
    void lampGreen() override;
    void setLampLost(bool lost) override;
    void closeMainWindow() override;

    void showNewMessageLink();  // `RzURLLabel1` visible

    // The register display refresh that Timer1 runs: pages add their updates;
    // the shell decides the row each tick shows.
    RefreshLoop& refreshLoop() { return refresh_; }
    // The client's model: active serial text (`Edit111`), register table.
    ClientModel& model() { return *model_; }
    // The active device changes announced by the device list.
    DeviceSelection& selection() { return *selection_; }
    // The alarm history of the session; the status bar shows its count of
    // alarms not yet acknowledged (`lblAlarmlar`). Set once at start-up.
    void setAlarmLog(AlarmLog* log);
    AlarmLog* alarmLog() const { return alarmLog_; }
    // The keep-alive that TimerPing sends.
    void setPingAction(std::function<void()> action);

    std::shared_ptr<PlatformServices> services() const { return services_; }
    PageControl* pageControl() const { return suiPageControl1; }
    const ShellPages& pages() const { return pages_; }
    bool trayMenuAttached() const { return trayMenuAttached_; }

    // Controls (objectName = member name). `Clientsoket` is the session's.
    QTimer* TimerPing;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    PageControl* suiPageControl1;
    ActivityLamp* Shape1;
    QLabel* LblMesaj;
    QLabel* LblGiden;
    UrlLabel* RzURLLabel1;
    GroupBar* RzGroupBar1;
    QLineEdit* edtAra;              // narrows RzGroupBar1 as the operator types
    QSplitter* SplitterAna;         // the device column beside the pages; its edge widens the column
    QLabel* lblAlarmlar = nullptr;  // "Alarm: N" in the status bar; a click asks for the alarm history
    QAction* Haberlesme1;
    QAction* Baglan1;
    QAction* Veri1;
    QAction* CihazOzeti1;  // opens the fleet window
    QAction* BaglantiyiKes1;
    QAction* Oku1;
    QAction* AktifCihaz1;
    QSystemTrayIcon* TrayIcon1;
    QMenu* PopupMenu1;
    QAction* A1;
    QAction* KompanzasyonTabiki1;
    QAction* KritikSeviye1;
    QAction* CezaDurumu1;
    QAction* MesajlarimiOku1;
    QAction* NuvekeMesajGonder1;
    QAction* Kapat1;

public slots:
    void FormShow();
    void Timer1Timer();
    void TimerPingTimer();
    void Timer2Timer();
    void Timer3Timer();
    void RzURLLabel1Click();
    void Oku1Click();
    void Haberlesme1Click();
    void Baglan1Click();
    void Veri1Click();
    void BaglantiyiKes1Click();
    void A1Click();
    void Kapat1Click();
    void Edit111Change();

signals:
    // The show step has finished: the login window closed and the start layout is set.
    void startLayoutReady();
    // The operator clicked the count of alarms: the alarm history is wanted.
    void alarmHistoryRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildLeftColumn();
    void buildMenus();
    void buildTray();
    void buildTimers();
    void finishShowStep();
    void applyLayout(const ActiveDevice& device);
    void fitToScreen();  // the frame within the screen's available area
    static void runGuarded(const std::function<void()>& work);

    std::shared_ptr<PlatformServices> services_;
    SharedState state_;
    ShellPages pages_;
    RefreshLoop refresh_;
    std::function<void()> pingAction_;
    ClientModel* model_ = nullptr;
    std::unique_ptr<RefreshRow> refreshRow_;
    ServerSession* session_ = nullptr;
    bool connectionLost_ = false;  // the lamp shows it until a login
    DeviceSelection* selection_ = nullptr;
    AlarmLog* alarmLog_ = nullptr;
    QDialog* login_ = nullptr;
    TFrmhaberlesme* log_ = nullptr;
    QWidget* serialPoll_ = nullptr;
    QWidget* messages_ = nullptr;
    QList<QPointer<QWidget>> ownedWindows_;
    QTimer* trayAnimation_ = nullptr;
    int trayFrame_ = 0;
    bool shownOnce_ = false;
    bool trayMenuAttached_ = false;
};

}  // namespace izleme
