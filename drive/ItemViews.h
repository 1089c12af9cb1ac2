// Lists and tables as izleme-drive reads and clicks them: the rows of a list,
// the header captions and cells of a table as their views display them, and
// a click on a row as the mouse gives it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemView;
class QObject;

namespace izleme {

// What a list or table view shows. Rows are the rows of the view's model
// (under its root), from 0, in the order the view shows them.
struct ItemViewContents {
    bool table = false;        // a table (columns and cells) or a list (rows)
    QStringList columns;       // tables: the horizontal header captions
    QList<QStringList> cells;  // tables: the cells of the first rows, by column
    QStringList rows;          // lists: the texts of the first rows
    int rowCount = 0;          // every row of the model, however many are listed
    int currentRow = -1;       // the current row, -1 when none
};

// At most this many rows are listed; rowCount tells how many there are.
inline constexpr int kListedRows = 1000;

// The list (QListView, QListWidget) or table (QTableView, QTableWidget)
// that object is; null for any other object, trees included.
QAbstractItemView* rowView(QObject* object);

// The contents of a list or table view; nothing for any other object.
std::optional<ItemViewContents> readItemView(const QObject* object);

// Why row `row` of the view cannot be clicked (no such row, a hidden row),
// or an empty text when it can.
QString checkRow(const QAbstractItemView* view, int row);

// Clicks row `row` (twice for a double click) as the mouse does: the row is
// scrolled into sight, and the press and release (and the double click) go
// to the view's viewport at the row's first shown cell, so the current row
// changes and clicked, doubleClicked and activated fire as they would. The
// view may go away in a handler. Returns false with the reason when the row
// cannot be clicked.
bool clickRow(QAbstractItemView* view, int row, bool doubleClick, QString* why);

}  // namespace izleme
