// The page "Ayarlar": the relay's settings in four groups of spin boxes, each
// group written with its "Set" button and read back, all together, with
// "Değerleri Oku": the values read fill the boxes, and the labels of each
// "Okunan Değerler" bar follow the register table (a page update of the
// one-second refresh). Beside them the automatic/manual mode and the set-up
// switch, which are stage commands. The groups, boxes and labels are built
// from the settings table of the core.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractSpinBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace izleme {

class SettingBox;
struct RelaySetting;
class RegisterTable;
class Requests;
class StatusLines;
struct PageContext;
struct SharedState;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    // Asks a Yes/No question ("Hayır" the default); true for "Evet".
    using Question = std::function<bool(QWidget* parent, const QString& text)>;

    SettingsPage(const PageContext& context, QWidget* sheet, Question question = {});

    // Asked by "Set" while no read of the active device has filled its group.
    static QString unreadQuestionText();

    QGroupBox* GroupBox15;  // "Akım-Gerilim Trafosu "
    QSpinBox* spinvt;
    QSpinBox* spinCT;
    QSpinBox* spinreaktifhesyon;
    QPushButton* Button7;
    QLabel* LBLVT;
    QLabel* LBLCT;
    QLabel* lblreaktifhesyon;

    QGroupBox* GroupBox23;  // "Ceza Sınırları-Program"
    QDoubleSpinBox* spinhedefcosind;
    QDoubleSpinBox* spinhedefcoskap;
    QSpinBox* spinkademesayisi;
    QSpinBox* spinprogram;
    QPushButton* Button17;
    QLabel* LBLhdfcosind;
    QLabel* LBLhdfcoskap;
    QLabel* lblkdmsayisi;
    QLabel* lblprogram;

    QGroupBox* GroupBox4;  // "Alma Çıkarma Süreleri"
    QSpinBox* spinalmasure;
    QSpinBox* spincikmasure;
    QSpinBox* spindesarjsure;
    QPushButton* Button5;
    QLabel* lblalmasure;
    QLabel* lblcikmasure;
    QLabel* lbldesarjsure;

    QGroupBox* GroupBox19;  // "Reaktif Kapasitif Oran"
    QSpinBox* spinreaktiforan;
    QSpinBox* spinkapasitiforan;
    QPushButton* Button11;
    QLabel* lblreaktiforan;
    QLabel* lblkapasitiforan;

    QPushButton* sabitoku;  // "Değerleri Oku"

    QGroupBox* grpOtoManuel;  // "Oto - Manuel Mod"
    QRadioButton* Radiooto;
    QRadioButton* RadioManual;
    QPushButton* konmodgonder;
    QGroupBox* grpSetUp;  // "Set-Up"
    QRadioButton* radioOn;
    QRadioButton* RadioOff;
    QPushButton* Button6;

public slots:
    void sabitokuClick();
    void Button7Click();
    void Button17Click();
    void Button5Click();
    void Button11Click();
    void konmodgonderClick();
    void Button6Click();

public:
    // The read-back labels from the row (the page update at register 166).
    void showReadBack(int row);
    // A settings reply was stored in the row: every box takes its value read.
    void fillFromRead(int row);

private:
    struct Setting {
        const RelaySetting* setting;
        SettingBox* box;
        QLabel* readBack;
    };

    QGroupBox* buildGroup(std::size_t index);
    void bindMembers();
    QWidget* buildModeGroups();
    // Sends the write of group `index` of settingsGroups() with what its boxes
    // show; refuses, with the reason on the status line, while a box cannot be
    // written, and asks first while no read has filled the group.
    void write(std::size_t index);
    // False when nothing went out (no connection, or a serial that cannot travel).
    bool sendStageCommand(int item, bool on);

    const RegisterTable& table_;
    const SharedState& state_;
    Requests& requests_;
    StatusLines& status_;
    Question question_;
    std::vector<Setting> settings_;  // in register order
    std::array<bool, 4> filled_{};   // per group: a read of the active device filled it
};

}  // namespace izleme
