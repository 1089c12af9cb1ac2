#include "app/ui/Pages.h"

#include <QAction>
#include <QLineEdit>
#include <vector>

#include "alarms/core/AlarmHistory.h"
#include "alarms/ui/AlarmHistoryTab.h"
#include "alarms/ui/AlarmLog.h"
#include "app/core/PageRegistry.h"
#include "app/ui/ActivityLamp.h"
#include "app/ui/PageControl.h"
#include "app/ui/Startup.h"
#include "app/ui/TFrmAna.h"
#include "control/ui/HarmonicsPage.h"
#include "control/ui/RelayPage.h"
#include "control/ui/SettingsPage.h"
#include "control/ui/StagesPage.h"
#include "energy/ui/ConsumptionPage.h"
#include "energy/ui/DeviceRecords.h"
#include "energy/ui/EnergyRangePanel.h"
#include "energy/ui/MeterReadingPage.h"
#include "fleet/ui/TFrmOzet.h"
#include "registers/ui/ClientModel.h"
#include "registers/ui/InstantValuesPage.h"
#include "registers/ui/PageContext.h"
#include "registers/ui/PeriodicReadRow.h"
#include "registers/ui/RegisterReplies.h"
#include "registers/ui/TVD1KAL.h"
#include "server/ui/DeviceList.h"
#include "server/ui/Requests.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TFrmGiris.h"
#include "server/ui/TFrmMesajlar.h"
#include "server/ui/Tfrmuyari.h"
#include "toolkit/ui/Cp1254Text.h"
#include "trend/ui/TrendPage.h"

namespace izleme {

void createPages(Forms& forms) {
    TFrmAna* ana = forms.FrmAna;
    const ShellPages& sheets = ana->pages();
    PageControl* pageControl = ana->pageControl();
    ClientModel& model = ana->model();
    ServerSession& connection = ana->session();
    ana->setPingAction([&connection] { connection.TimerPingTimer(); });

    // Pages keep what they use of the context, not the context itself.
    const PageContext context{
        ana->state(), model, model.table(), ana->requests(), ana->router(), ana->refreshLoop(), ana->selection(), *ana};

    DeviceListPorts devices;
    devices.shell = ana;
    devices.connection = &connection;
    devices.selection = &ana->selection();
    devices.setActiveSerialText = [&model](const QString& text) { model.setActiveSerialText(text); };
    devices.selectFirstPage = [pageControl] { pageControl->selectPage(pageIndex(kFirstPage)); };
    auto* deviceList = new DeviceList(std::move(devices), ana);
    deviceList->setObjectName(QStringLiteral("DeviceList"));

    // The register replies are stored in the model; pages that read what a
    // reply stored listen to the model's registersChanged, so the order in
    // which they are built does not matter.
    auto* registerReplies = new RegisterReplies(
        context, forms.VD1KAL->Memo1, [poll = forms.VD1KAL] { poll->clearSerialReceiveText(); }, ana);
    new DeviceRecords(context, deviceList, ana);

    // What fills each page of the registry, one line each (the compiler holds
    // every page to its case). Pages that share a sheet fill its containers.
    MeterReadingPage* meterReading = nullptr;
    PeriodicReadRow* periodicReads = nullptr;
    std::vector<EnergyRangePanel*> rangePanels;
    for (const PageDeclaration& page : pageDeclarations()) {
        switch (page.page) {
            case Page::InstantValues:
                new InstantValuesPage(context, sheets.Panel7);  // the stage summary at its foot: Page::Stages
                // The periodic reads store their replies as the selection's reply is stored.
                periodicReads =
                    new PeriodicReadRow(context, sheets.Panel7, connection,
                                        [registerReplies](const DataReply& reply) { registerReplies->store(reply); });
                break;
            case Page::Consumption:
                new ConsumptionPage(context, sheets.consumptionTotals);
                rangePanels.push_back(new EnergyRangePanel(context, RangePanelKind::Consumption,
                                                           {sheets.consumptionRange, sheets.Edit111,
                                                            sheets.DateTimePicker1, sheets.DateTimePicker2, nullptr}));
                break;
            case Page::OvercurrentRelay:
                new RelayPage(context, sheets.Panel8);
                break;
            case Page::Harmonics:
                new HarmonicsPage(context, sheets.sheet(Page::Harmonics));
                break;
            case Page::Stages:
                new StagesPage(context, sheets.sheet(Page::Stages), sheets.stageSummary);
                break;
            case Page::Settings:
                new SettingsPage(context, sheets.sheet(Page::Settings));
                break;
            case Page::MeterReading:
                meterReading = new MeterReadingPage(context, sheets.meterIndexes, sheets.meterReadout);
                rangePanels.push_back(new EnergyRangePanel(
                    context, RangePanelKind::Meter,
                    {sheets.meterRange, sheets.Edit5, sheets.dtsycilktarih, sheets.dtsycsontarih, sheets.Edit3}));
                break;
            case Page::DeviceInfo:
                break;  // an empty page
            case Page::Trend:
                new TrendPage(context, sheets.sheet(Page::Trend));
                break;
        }
    }
    forms.FrmMesajlar->attach(ana->state(), ana->requests(), ana->router(), *ana);
    // Bit 7 of the lamp's colour value, which keeps red in its low byte.
    forms.VD1KAL->setLampFlip([lamp = ana->Shape1] { lamp->xorBrush(0x800000); });

    // A ratio in "CEZA" on either date-range panel raises the alarm window.
    // Every such alarm goes into the alarm history too.
    for (EnergyRangePanel* panel : rangePanels) {
        QObject::connect(panel, &EnergyRangePanel::penaltyAlarm, forms.frmuyari, &Tfrmuyari::showAlarm);
        if (forms.alarmLog != nullptr)
            QObject::connect(panel, &EnergyRangePanel::penaltyAlarm, forms.alarmLog,
                             [log = forms.alarmLog](const QString& text, const QString& serial) {
                                 log->record(AlarmKind::Penalty, serial, QString(), text);
                             });
    }
    // A meter reading empties the dated readings of the meter page's lower half
    // (its ratios too for a utility reading).
    if (meterReading != nullptr && rangePanels.size() == 2)
        QObject::connect(meterReading, &MeterReadingPage::readingRequested, rangePanels.back(),
                         &EnergyRangePanel::clearForReading);

    // The fleet window, opened from the menu "Cihaz"; a scan that finds
    // devices in "CEZA" raises the alarm window once.
    FleetPorts fleetPorts{&ana->state(), &ana->requests(), &ana->router(),
                          &connection,   ana->RzGroupBar1, [&model] { return model.activeSerialText(); }};
    forms.FrmOzet = new TFrmOzet(std::move(fleetPorts));
    ana->ownWindows({forms.FrmOzet});
    QObject::connect(ana->CihazOzeti1, &QAction::triggered, forms.FrmOzet, [ozet = forms.FrmOzet] {
        ozet->show();
        ozet->raise();
        ozet->activateWindow();
    });
    QObject::connect(forms.FrmOzet, &TFrmOzet::scanPenaltyAlarm, forms.frmuyari, &Tfrmuyari::showAlarm);

    // The alarm history is the fleet window's second tab; what the scan finds
    // goes into it as the panels' and the pages' alarms do. (A scan's own
    // "Hattayok" reaches the scan only, so it is recorded here, once.)
    if (AlarmLog* log = forms.alarmLog) {
        forms.FrmOzet->setAlarmTab(new AlarmHistoryTab(*log));
        const auto recordAs = [log](AlarmKind kind) {
            return [log, kind](const QString& serial, const QString& name, const QString& text) {
                log->record(kind, serial, name, text);
            };
        };
        QObject::connect(forms.FrmOzet, &TFrmOzet::penaltyFound, log, recordAs(AlarmKind::Penalty));
        QObject::connect(forms.FrmOzet, &TFrmOzet::offLineFound, log, recordAs(AlarmKind::NotOnLine));
        QObject::connect(forms.FrmOzet, &TFrmOzet::noAnswerFound, log, recordAs(AlarmKind::NoAnswer));
        // A device that did not answer the pages' own request in time, or a
        // periodic read (whose replies, as an asker's, reach it alone).
        const auto recordSerial = [log](AlarmKind kind, QString (*text)(const QString&)) {
            return [log, kind, text](const QString& serial) { log->record(kind, serial, QString(), text(serial)); };
        };
        QObject::connect(&ana->requests(), &Requests::unanswered, log,
                         recordSerial(AlarmKind::NoAnswer, &Requests::unansweredText));
        if (periodicReads != nullptr) {
            QObject::connect(periodicReads, &PeriodicReadRow::deviceUnanswered, log,
                             recordSerial(AlarmKind::NoAnswer, &Requests::unansweredText));
            QObject::connect(periodicReads, &PeriodicReadRow::deviceNotOnLine, log,
                             recordSerial(AlarmKind::NotOnLine, [](const QString& serial) {
                                 return fromCp1254(notOnLineAlarmText(toCp1254Lossy(serial)));
                             }));
        }
        QObject::connect(ana, &TFrmAna::alarmHistoryRequested, forms.FrmOzet, &TFrmOzet::showAlarmTab);
    }
}

}  // namespace izleme
