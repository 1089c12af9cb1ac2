// The search box above a group bar: the list narrows to the entries whose
// caption holds what is typed (compared the Turkish way) as the operator
// types. Enter clicks the first entry left, Esc clears the box, Down moves
// the keyboard into the list; a printable key pressed in the list comes here.
#pragma once

#include <QLineEdit>

namespace izleme {

class GroupBar;

class GroupBarSearch : public QLineEdit {
    Q_OBJECT
public:
    explicit GroupBarSearch(GroupBar* bar, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void typedInList(const QString& text);

    GroupBar* bar_;
};

}  // namespace izleme
