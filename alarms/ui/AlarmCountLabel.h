// The count of alarms not yet acknowledged, for a status bar: "Alarm: 3" in
// the penalty colour, hidden while there is none; a click asks for the history.
#pragma once

#include <QLabel>

namespace izleme {

class AlarmLog;

class AlarmCountLabel : public QLabel {
    Q_OBJECT
public:
    explicit AlarmCountLabel(AlarmLog& log, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showCount();

    AlarmLog& log_;
};

}  // namespace izleme
