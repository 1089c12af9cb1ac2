// Reading lists and tables through their models, and clicking their rows
// through their viewports.
#include "drive/ItemViews.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace izleme {

namespace {

// The text the view paints for a cell: its delegate turns numbers and dates
// into text in the view's locale, as the operator reads them.
QString shownText(const QAbstractItemView* view, const QModelIndex& index) {
    // Formatting starts from the DisplayRole value. With a styled delegate, displayText applies
    // the view's locale, so 0.5 reads "0,5" under a German locale. Without one, QVariant::toString
    // gives the unformatted text.
    const QVariant value = index.data(Qt::DisplayRole);
    if (auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index))) {
        return delegate->displayText(value, view->locale());
    }
    return value.toString();
}

// Counts rows under the view's root index. A view without a model counts 0 rows, so checkRow then
// reports that there are no rows.
int rowsOf(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    return model ? model->rowCount(view->rootIndex()) : 0;
}

// Only tables and lists can hide single rows here; any other view is treated as showing every row.
bool isRowHidden(const QAbstractItemView* view, int row) {
    if (auto* table = qobject_cast<const QTableView*>(view)) return table->isRowHidden(row);
    if (auto* list = qobject_cast<const QListView*>(view)) return list->isRowHidden(row);
    return false;
}

// The column a click on a row lands in: the list's column, or the leftmost
// column the table shows.
int clickColumn(const QAbstractItemView* view) {
    if (auto* list = qobject_cast<const QListView*>(view)) return list->modelColumn();
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        const QHeaderView* header = table->horizontalHeader();
        // Visual positions are walked, not logical ones, so a table whose columns were moved still
        // gets the column drawn leftmost. For example, with logical column 0 hidden and column 2
        // dragged to the front, the result is 2.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (logical >= 0 && !table->isColumnHidden(logical)) return logical;
        }
        // -1 means no column is shown; checkRow turns it into "every column is hidden".
        return -1;
    }
    return 0;
}

}  // namespace

// QTableWidget and QListWidget pass these casts as subclasses. Other item views, trees among them,
// give null.
QAbstractItemView* rowView(QObject* object) {
    if (auto* table = qobject_cast<QTableView*>(object)) return table;
    if (auto* list = qobject_cast<QListView*>(object)) return list;
    return nullptr;
}

std::optional<ItemViewContents> readItemView(const QObject* object) {
    // rowView takes a non-const pointer, but the view is only read here.
    const QAbstractItemView* view = rowView(const_cast<QObject*>(object));
    if (!view) return std::nullopt;
    ItemViewContents out;
    out.table = qobject_cast<const QTableView*>(view) != nullptr;
    const QAbstractItemModel* model = view->model();
    // A view without a model still reports whether it is a table, with zero rows and no current
    // row.
    if (!model) return out;
    const QModelIndex root = view->rootIndex();
    out.rowCount = model->rowCount(root);
    // Only the first kListedRows rows are read. For example, 2500 model rows give rowCount 2500
    // but 1000 listed rows.
    const int listed = std::min(out.rowCount, kListedRows);
    const QModelIndex current = view->currentIndex();
    // The current row counts only when its index sits directly under the root; otherwise it stays
    // -1.
    if (current.isValid() && current.parent() == root) out.currentRow = current.row();
    if (out.table) {
        const int columns = model->columnCount(root);
        for (int c = 0; c < columns; ++c) {
            // Captions cover every model column in logical order, hidden ones included, and each
            // cells row follows the same order.
            out.columns << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        out.cells.reserve(listed);
        for (int r = 0; r < listed; ++r) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) row << shownText(view, model->index(r, c, root));
            out.cells << row;
        }
    } else {
        // A list reads only the one model column it displays.
        const int column = static_cast<const QListView*>(view)->modelColumn();
        out.rows.reserve(listed);
        for (int r = 0; r < listed; ++r) out.rows << shownText(view, model->index(r, column, root));
    }
    return out;
}

QString checkRow(const QAbstractItemView* view, int row) {
    const int rows = rowsOf(view);
    if (row < 0 || row >= rows) {
        // For example, with 3 rows, row 3 gives "row 3 is out of range: there are 3 rows (0 to
        // 2)".
        return rows == 1   ? QStringLiteral("row %1 is out of range: there is 1 row (row 0)").arg(row)
               : rows == 0 ? QStringLiteral("row %1 is out of range: there are no rows").arg(row)
                           : QStringLiteral("row %1 is out of range: there are %2 rows (0 to %3)")
                                 .arg(row)
                                 .arg(rows)
                                 .arg(rows - 1);
    }
    if (isRowHidden(view, row)) return QStringLiteral("row %1 is hidden").arg(row);
    if (clickColumn(view) < 0) return QStringLiteral("every column is hidden");
    return {};
}

bool clickRow(QAbstractItemView* view, int row, bool doubleClick, QString* why) {
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (const QString reason = checkRow(view, row); !reason.isEmpty()) return fail(reason);
    // checkRow has passed, so a model exists and clickColumn is not -1.
    const QModelIndex index = view->model()->index(row, clickColumn(view), view->rootIndex());
    // As the operator scrolls a row into sight before clicking it.
    view->scrollTo(index, QAbstractItemView::EnsureVisible);
    QWidget* viewport = view->viewport();
    QRect cell = view->visualRect(index);
    // A partly visible cell is clicked at the centre of its visible part. For example, a cell
    // spanning x 80 to 119 in a 100 px wide viewport is clicked around x 89, not x 99.
    if (const QRect inSight = cell.intersected(viewport->rect()); !inSight.isEmpty()) cell = inSight;
    const QPoint at = cell.center();
    // If the chosen point maps to a different index, for example because the row is still out of
    // sight after scrolling, no event is sent.
    if (view->indexAt(at) != index) return fail(QStringLiteral("row %1 cannot be reached with the mouse").arg(row));

    // These guards let the event sequence stop if a handler deletes the view or its viewport.
    QPointer<QAbstractItemView> guard(view);
    QPointer<QWidget> target(viewport);
    // Focus is taken first, as a real press would give it, but only when the view accepts click
    // focus.
    if (view->focusPolicy() & Qt::ClickFocus) view->setFocus(Qt::MouseFocusReason);
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        if (!guard || !target) return false;
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return true;
    };
    // A double click reaches a widget as a press, a release, a double click
    // (in place of the second press) and a release.
    if (!send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton)) return true;
    if (!send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton)) return true;
    if (!doubleClick) return true;
    if (!send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton)) return true;
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    return true;
}

}  // namespace izleme
