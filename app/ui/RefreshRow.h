// The row the register display refresh shows, which the shell decides at the
// start of every tick from the top strip of page 0: while `Panel7` is shown,
// `Edit1` goes back to "1" when page 0 is in front and `Label17` shows the
// active device serial; then the row is the integer in `Edit1`.
#pragma once

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

namespace izleme {

struct SharedState;

class RefreshRow {
public:
    // firstPageActive: the page of the instantaneous values is the one in front.
    RefreshRow(QFrame* panel7, QLineEdit* edit1, QLabel* label17, std::function<bool()> firstPageActive,
               const SharedState& state);

    // The strip brought up to date for this tick, then the row it names;
    // nothing while `Panel7` is hidden (an over-current relay) or `Edit1`
    // holds no integer. A number outside int gives row 0, which shows nothing.
    std::optional<int> forTick() const;

private:
    QFrame* Panel7;
    QLineEdit* Edit1;
    QLabel* Label17;
    std::function<bool()> firstPageActive_;
    const SharedState& state_;
};

}  // namespace izleme
