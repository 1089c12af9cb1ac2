#include "toolkit/ui/YesNoQuestion.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace izleme {

bool askYesNo(QWidget* parent, const QString& text, bool defaultYes) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // The main window's light-on-dark label colour would otherwise reach the
    // question's text on the dialog's light face and leave it unreadable.
    box.setStyleSheet(QStringLiteral("QMessageBox { background: #f0f0f0; } QMessageBox QLabel { color: #000000; }"));
    return box.exec() == QMessageBox::Yes;
}

}  // namespace izleme
