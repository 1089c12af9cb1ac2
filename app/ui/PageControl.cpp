/*
 * Keeps each sheet in a frameless, resizable scroll area and maps tab indexes back to the sheets
 * inside. Tab visibility, the current page and the one page that takes input all come from a
 * single TabRules value. Every public change edits rules_ and then calls apply(), which pushes
 * that state onto the tab widget. The applying_ flag stops the currentChanged signals that apply()
 * causes from re-entering selectPage.
 */
#include "app/ui/PageControl.h"

#include <QScrollArea>

namespace izleme {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &PageControl::onCurrentChanged);
}

int PageControl::addTab(QWidget* sheet, const QString& caption) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);  // the sheet fills the page and scrolls only below its minimum size
    scroll->setWidget(sheet);
    return QTabWidget::addTab(scroll, caption);
}

QScrollArea* PageControl::scrollAreaOf(int index) const {
    return qobject_cast<QScrollArea*>(QTabWidget::widget(index));
}

QWidget* PageControl::widget(int index) const {
    const QScrollArea* scroll = scrollAreaOf(index);
    // A page that is not a scroll area falls back to the plain tab widget lookup, so an index out
    // of range still gives null.
    return scroll ? scroll->widget() : QTabWidget::widget(index);
}

int PageControl::indexOf(const QWidget* sheet) const {
    for (int i = 0; i < count(); ++i) {
        if (widget(i) == sheet) return i;
    }
    return -1;
}

void PageControl::resetRules() {
    // Exactly kPageCount tabs get the built rules; any other count gets rules sized to that count.
    rules_ = count() == kPageCount ? TabRules::built() : TabRules(count());
    apply();
}

void PageControl::finishStart() {
    rules_.finishStart();
    apply();
}

void PageControl::applyLayout(const DeviceLayout& layout) {
    rules_.apply(layout);
    apply();
}

void PageControl::setTabVisible(int index, bool visible) {
    rules_.setVisible(index, visible);
    apply();
}

void PageControl::selectPage(int index) {
    rules_.select(index);
    apply();
}

void PageControl::apply() {
    applying_ = true;
    // Visibility is set before the current index, so the index set next is never a tab that is
    // still hidden.
    for (int i = 0; i < count(); ++i) QTabWidget::setTabVisible(i, rules_.isVisible(i));
    if (rules_.active() >= 0) setCurrentIndex(rules_.active());
    // The whole page, scroll bars included, takes input only while active.
    for (int i = 0; i < count(); ++i) QTabWidget::widget(i)->setEnabled(i == rules_.active());
    applying_ = false;
}

// A click on a tab selects its page.
void PageControl::onCurrentChanged(int index) {
    // Skips the signals caused by apply() itself and the -1 sent when no tab is current.
    if (applying_ || index < 0) return;
    selectPage(index);
}

}  // namespace izleme
