// The page "Analizör-Ani Değerler": the LED displays of the instantaneous
// values inside Panel7, and the refresh step that fills them from the register table.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "registers/core/InstantValues.h"

class QFrame;

namespace izleme {

class ExportRow;
class LedDisplay;
class RegisterTable;
struct PageContext;
struct SharedState;

class InstantValuesPage : public QWidget {
    Q_OBJECT
public:
    // Builds the displays inside panel7, below its top strip. The table and
    // the state must outlive the page.
    InstantValuesPage(QFrame* panel7, const RegisterTable& table, const SharedState& state);
    // The page in the main window: it shows the values as the update at
    // register 0 of the one-second refresh, on the row the shell decides.
    InstantValuesPage(const PageContext& context, QFrame* panel7);

    // The displays in refresh order (the order of instantDisplays()).
    const std::array<LedDisplay*, kInstantDisplayCount>& displays() const { return displays_; }
    // A display by objectName, or null.
    LedDisplay* display(const QString& name) const;

    // Displays (objectName = member name).
    LedDisplay* V1;
    LedDisplay* V2;
    LedDisplay* V3;
    LedDisplay* akm1;
    LedDisplay* akm2;
    LedDisplay* akm3;
    LedDisplay* kW1;
    LedDisplay* Kw2;
    LedDisplay* kW3;
    LedDisplay* kr1;
    LedDisplay* kr2;
    LedDisplay* kr3;
    LedDisplay* KVA1;
    LedDisplay* KVA2;
    LedDisplay* KVA3;
    LedDisplay* Cos1;
    LedDisplay* Cos2;
    LedDisplay* Cos3;
    LedDisplay* toplamaktif;
    LedDisplay* toplamreaktif;
    LedDisplay* toplamgorunen;
    LedDisplay* CosE_ind;
    LedDisplay* cose_kap;
    LedDisplay* Fr;
    LedDisplay* gracisi_r;
    LedDisplay* gracisi_s;
    LedDisplay* gracisi_t;
    LedDisplay* akacisi_r;
    LedDisplay* akacisi_s;
    LedDisplay* akacisi_t;
    LedDisplay* sicaklik;

    // "Dışa Aktar..." (the reading the displays show) and "Resmi Kaydet..."
    // at the foot of the values; only on the page in the main window.
    ExportRow* exportRow = nullptr;

public:
    // Every display from the row.
    void showRow(int row);

private:
    void buildDisplays();
    // The table "Dışa Aktar..." writes: the reading the displays show now.
    std::string exportTable(char decimalSeparator) const;
    void showTexts(const std::vector<DisplayText>& texts);

    const RegisterTable& table_;
    const SharedState& state_;
    int shownRow_ = 1;  // the row the displays showed last
    std::array<LedDisplay*, kInstantDisplayCount> displays_{};
    std::array<std::string, kInstantDisplayCount> shown_{};  // code page 1254 text last set on each display
};

}  // namespace izleme
