// The alarm history for the operator: the table `tblAlarmlar` of every alarm
// of the session, newest first, and `btnOnayla`, which acknowledges the
// selected entries or, with none selected, every entry shown.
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

    AlarmTableModel* model() const { return model_; }

public slots:
    void btnOnaylaClick();

private:
    AlarmLog& log_;
    AlarmTableModel* model_;
};

}  // namespace izleme
