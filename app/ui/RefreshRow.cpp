#include "app/ui/RefreshRow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <limits>

#include "server/core/SharedState.h"
#include "toolkit/core/NumberFormat.h"

namespace izleme {

RefreshRow::RefreshRow(QFrame* panel7, QLineEdit* edit1, QLabel* label17, std::function<bool()> firstPageActive,
                       const SharedState& state)
    : Panel7(panel7), Edit1(edit1), Label17(label17), firstPageActive_(std::move(firstPageActive)), state_(state) {}

std::optional<int> RefreshRow::forTick() const {
    // Panel7's own show/hide state: the device selection hides it for an
    // over-current relay; another page being in front does not.
    if (Panel7->isHidden()) return std::nullopt;
    if (firstPageActive_ && firstPageActive_() && Edit1->text() != QLatin1String("1"))
        Edit1->setText(QStringLiteral("1"));
    Label17->setText(QString::number(state_.activeSerial));
    const std::optional<std::int64_t> row = parseInteger(Edit1->text().toStdString());
    if (!row) return std::nullopt;  // not a row number: this tick shows nothing new
    const bool fits = *row >= std::numeric_limits<int>::min() && *row <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*row) : 0;
}

}  // namespace izleme
