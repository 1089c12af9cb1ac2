/*
 * Handles each DeviceRecordReply: it puts the serial on the status line, fills the register table
 * from the record with the current decimal separator, and, when a device list was given, marks
 * that group's serial as having its record.
 */
#include "energy/ui/DeviceRecords.h"

#include "registers/core/DeviceRecordFill.h"
#include "registers/ui/PageContext.h"
#include "server/core/Keywords.h"
#include "server/ui/DeviceList.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {

DeviceRecords::DeviceRecords(const PageContext& context, DeviceList* list, QObject* parent)
    : QObject(parent), table_(context.table), state_(context.state), status_(context.status), list_(list) {
    setObjectName(QStringLiteral("DeviceRecords"));
    context.replies.on<DeviceRecordReply>(
        [this](const DeviceRecordReply& r) { cihazenerji({r.serial, r.group, r.record}); }, this);
}

void DeviceRecords::cihazenerji(const std::array<std::string_view, 3>& fields) {
    const auto& [serial, group, record] = fields;
    status_.setStatusLine(fromCp1254(serial) + QStringLiteral(" Enerji bilgileri alınıyor. "));
    fillDeviceRecord(table_, record, state_.decimalSeparator);
    // list_ may be null; the status line and the table are updated anyway.
    if (list_) list_->markRecordArrived(group, serial);
}

}  // namespace izleme
