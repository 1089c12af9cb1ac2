// The alarm history for the operator: the table `tblAlarmlar` of every alarm
// of the session, newest first, and `btnOnayla`, which acknowledges the
// selected entries or, with none selected, every entry shown; `btnDisaAktar`
// writes the whole history to a CSV file the operator names.
#pragma once

#include <QWidget>

class QPushButton;
class QTableView;

namespace izleme {

class AlarmLog;
class AlarmTableModel;

class AlarmHistoryTab : public QWidget {
    Q_OBJECT
public:
    explicit AlarmHistoryTab(AlarmLog& log, QWidget* parent = nullptr);

    QTableView* tblAlarmlar;
    QPushButton* btnOnayla;
    QPushButton* btnDisaAktar;

    AlarmTableModel* model() const { return model_; }

    // Writes the history as CSV to path; empty on success, else why it failed.
    QString exportTo(const QString& path) const;

public slots:
    void btnOnaylaClick();
    // Asks where to save, then exportTo; a failure is told in a message box.
    void btnDisaAktarClick();

private:
    AlarmLog& log_;
    AlarmTableModel* model_;
};

}  // namespace izleme
