/*
 * Shows the log's unacknowledged count as a clickable status label. It is refreshed on each
 * changed signal of the log and hidden while the count is zero.
 */
#include "alarms/ui/AlarmCountLabel.h"

#include <QMouseEvent>

#include "alarms/ui/AlarmLog.h"
#include "alarms/ui/AlarmTableModel.h"

namespace izleme {

AlarmCountLabel::AlarmCountLabel(AlarmLog& log, QWidget* parent) : QLabel(parent), log_(log) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Alarm geçmişini göster"));
    const QColor red = AlarmTableModel::penaltyColour();
    setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; padding: 0 6px; }").arg(red.name()));
    connect(&log_, &AlarmLog::changed, this, &AlarmCountLabel::showCount);
    showCount();
}

void AlarmCountLabel::showCount() {
    const int count = log_.unacknowledged();
    setText(QStringLiteral("Alarm: %1").arg(count));
    setVisible(count > 0);
}

void AlarmCountLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release inside the label emits clicked, so a press dragged off the label
    // does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace izleme
