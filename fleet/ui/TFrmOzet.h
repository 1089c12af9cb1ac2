// The fleet window FrmOzet ("Cihaz Özeti"): on its first tab one row per
// device of the operator's list (group, name, serial, kind, whether it
// answered the last request, its last reply's time, the dates, ratios and
// classes of its last date-range reply), filters, a search, the ratio scan
// over the selected rows and the export of the shown rows. The rows fill from
// every date-range reply and "Hattayok" that arrives, whoever asked.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "energy/core/PenaltyClass.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace izleme {

class FleetModel;
class GroupBar;
class RatioScanRunner;
class ReplyRouter;
class Requests;
class ServerSession;
struct DateRangeReply;
struct SharedState;

// What the window reaches outside itself.
struct FleetPorts {
    SharedState* state = nullptr;           // the locale's decimal separator
    Requests* requests = nullptr;           // the scan's requests; the pages' time-outs
    ReplyRouter* replies = nullptr;         // every reply
    ServerSession* session = nullptr;       // a login begins a new list
    GroupBar* deviceList = nullptr;         // `RzGroupBar1`: a double click clicks the device's entry
    std::function<QString()> activeSerial;  // the active serial text (`Edit111`)
};

class TFrmOzet : public QWidget {
    Q_OBJECT
public:
    explicit TFrmOzet(FleetPorts ports, QWidget* parent = nullptr);
    ~TFrmOzet() override;

    // The second tab, "Alarm Geçmişi": inserted once the alarm history exists.
    void setAlarmTab(QWidget* tab);
    void showAlarmTab();

    FleetModel& model() { return *model_; }
    // Where "Dışa Aktar..." writes: asks the operator (a save dialog); tests may answer instead.
    std::function<QString()> askExportPath;
    RatioScanRunner& runner() { return *runner_; }

    QTabWidget* pcOzet;
    QComboBox* cbOzetGrup;
    QComboBox* cbOzetTur;
    QComboBox* cbOzetSinif;
    QLineEdit* edtOzetAra;
    QPushButton* btnDisaAktar;
    QTableView* tblOzet;
    QDateEdit* dtOzetIlk;
    QDateEdit* dtOzetSon;
    QPushButton* btnTara;
    QPushButton* btnDurdur;
    QProgressBar* pbTarama;
    QLabel* lblOzetSonuc;

public slots:
    void btnTaraClick();
    void btnDurdurClick();
    void btnDisaAktarClick();
    void tblOzetDblClick(const QModelIndex& index);
    void filterChanged();

signals:
    // The scan found a device in "CEZA", one that is not on line, one that
    // did not answer: its serial, its name and the text that says so.
    void penaltyFound(const QString& serial, const QString& deviceName, const QString& text);
    void offLineFound(const QString& serial, const QString& deviceName, const QString& text);
    void noAnswerFound(const QString& serial, const QString& deviceName, const QString& text);
    // At the end of a scan with devices in "CEZA": the count and the first serials.
    void scanPenaltyAlarm(const QString& text);

private:
    QWidget* buildSummaryTab();
    void subscribe();
    std::optional<energy::PenaltyClass> rangeArrived(const DateRangeReply& reply);
    void lineArrived(const QString& serial, int state);
    void fillGroups();
    void deviceDone(int outcome, const QString& serial);
    void showProgress();
    void scanFinished();
    QString deviceName(const QString& serial) const;
    QString penaltyText(const QString& serial) const;

    FleetPorts p_;
    FleetModel* model_;
    RatioScanRunner* runner_;
    QWidget* alarmTab_ = nullptr;
};

}  // namespace izleme
