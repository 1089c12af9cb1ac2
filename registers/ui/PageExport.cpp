/*
 * Builds a page's ExportRow and gives it its source: a picture widget, a file name made from a
 * stem, the active serial and the current time, and a CSV of heading lines followed by the page's
 * own table. A shared optional, updated from the device selection signal, carries the last
 * selected device's kind and name into the heading. Export messages go to the status line.
 */
#include "registers/ui/PageExport.h"

#include <QDateTime>
#include <QWidget>
#include <memory>
#include <optional>

#include "registers/ui/PageContext.h"
#include "server/core/DeviceEntry.h"
#include "toolkit/core/Cp1254.h"
#include "toolkit/core/Csv.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/ExportRow.h"

namespace izleme {
namespace {

// The page of the main window that holds widget (its tab's sheet), else widget.
QWidget* pageOf(QWidget* widget) {
    // Walks up the parent chain to the first widget whose objectName starts with suiTabSheet; if
    // there is none, the starting widget itself is the picture.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->objectName().startsWith(QStringLiteral("suiTabSheet"))) return w;
    }
    return widget;
}

}  // namespace

ExportRow* makePageExport(const PageContext& context, QWidget* parent, PageExportSetup setup) {
    // The kind and name of the device last selected (the device list's
    // captions carry the names); nothing before the first selection.
    auto selected = std::make_shared<std::optional<ActiveDevice>>();
    // The lambdas below capture model, state and status by reference, so these must outlive the
    // row. selected is shared, so the connection and the csv lambda see the same value.
    ClientModel& model = context.model;
    SharedState& state = context.state;
    StatusLines& status = context.status;

    ExportRow::Source source;
    source.title = setup.title;
    source.picture = setup.picture != nullptr ? setup.picture : pageOf(parent);
    source.suggestedName = [&model, stem = setup.fileStem] {
        QString name = stem;
        if (const QString serial = model.activeSerialText().trimmed(); !serial.isEmpty()) name += u'_' + serial;
        // The result is the stem, then _serial when a serial is active, then the current time as
        // _yyyyMMdd_HHmmss.
        return name + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    };
    source.csv = [&model, &state, selected, title = setup.title, table = std::move(setup.table)] {
        CsvHeading heading;
        heading.title = title.toStdString();
        heading.deviceSerial = model.activeSerialText().trimmed().toStdString();
        // Before the first selection, the heading carries no device kind or name.
        if (*selected) {
            heading.deviceKind = std::string(device::modelOfKind((*selected)->kind));
            heading.deviceName = (*selected)->name.trimmed().toStdString();
        }
        heading.operatorName = cp1254::toUtf8(state.loginUserName);
        heading.exportTime = csvTimeOf(QDateTime::currentDateTime());
        heading.programVersion = csvProgramVersion();
        // The page's table is formatted with the separator csvDecimalSeparator() gives at the
        // moment of export, not when the row was built.
        return csvHeadingLines(heading) + table(csvDecimalSeparator());
    };
    source.report = [&status](const QString& text) { status.setStatusLine(text); };

    auto* row = new ExportRow(setup.suffix, std::move(source), parent, setup.orientation);
    // The row is the connection's context, so the connection ends when the row is destroyed.
    QObject::connect(&context.selection, &DeviceSelection::changed, row,
                     [selected](const ActiveDevice& device) { *selected = device; });
    return row;
}

}  // namespace izleme
