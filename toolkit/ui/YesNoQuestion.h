// The program's modal Yes/No question: a warning dialog with the buttons
// "Evet" and "Hayır" on a light face, over the window that asks.
#pragma once

#include <QString>

class QWidget;

namespace izleme {

// True only for "Evet"; "Hayır", Escape or closing the dialog give false.
// Return presses "Evet" when defaultYes, else "Hayır".
bool askYesNo(QWidget* parent, const QString& text, bool defaultYes = false);

}  // namespace izleme
