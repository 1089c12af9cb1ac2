// The export row of a page in the main window: its CSV file starts with the
// heading lines (page title, the active device's serial, kind and name, the
// operator, the export time, the program version), then the page's own table
// under the locale's decimal separator; outcomes go to the status line.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace izleme {

class ExportRow;
struct PageContext;

struct PageExportSetup {
    QString suffix;              // of the buttons' objectNames: btnDisaAktar<suffix>, btnResimKaydet<suffix>
    QString title;               // the heading's title, UTF-8 as shown
    QString fileStem;            // the start of the suggested file name, ASCII
    QWidget* picture = nullptr;  // what "Resmi Kaydet..." shows; null: the page that holds the row
    // The header row with units and the rows, under this decimal separator.
    std::function<std::string(char decimalSeparator)> table;
    Qt::Orientation orientation = Qt::Horizontal;
};

// Builds the row as a child of parent; the caller places it.
ExportRow* makePageExport(const PageContext& context, QWidget* parent, PageExportSetup setup);

}  // namespace izleme
