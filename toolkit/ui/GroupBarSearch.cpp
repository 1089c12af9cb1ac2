#include "toolkit/ui/GroupBarSearch.h"

#include <QKeyEvent>

#include "toolkit/ui/GroupBar.h"

namespace izleme {

GroupBarSearch::GroupBarSearch(GroupBar* bar, QWidget* parent) : QLineEdit(parent), bar_(bar) {
    setPlaceholderText(QStringLiteral("Ara"));
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, bar_, &GroupBar::setFilter);
    connect(bar_, &GroupBar::textTyped, this, &GroupBarSearch::typedInList);
}

void GroupBarSearch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The first entry left, exactly as a click on it.
            if (GroupBarEntry* first = bar_->firstShownEntry()) first->click();
            event->accept();
            return;
        case Qt::Key_Escape:
            clear();
            event->accept();
            return;
        case Qt::Key_Down:
            bar_->focusFirstEntry();
            event->accept();
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

// A key typed while the list had the focus goes on here, after what is typed already.
void GroupBarSearch::typedInList(const QString& text) {
    setFocus(Qt::OtherFocusReason);
    end(false);
    insert(text);
}

}  // namespace izleme
