#include "registers/ui/RegisterReplies.h"

#include <QPlainTextEdit>

#include "registers/ui/ClientModel.h"
#include "registers/ui/PageContext.h"
#include "toolkit/ui/Cp1254Text.h"

namespace izleme {

RegisterReplies::RegisterReplies(const PageContext& context, QPlainTextEdit* memo1,
                                 std::function<void()> clearSerialReceiveText, QObject* parent)
    : QObject(parent),
      model_(context.model),
      refresh_(context.refresh),
      Memo1(memo1),
      clearSerialReceiveText_(std::move(clearSerialReceiveText)) {
    // Every kind whose reply the register reply parser reads, as the data-request table says.
    for (const EnerjialRoute& route : dataRequests()) {
        if (route.target != EnerjialTarget::RegisterParser) continue;
        context.replies.subscribeData(
            route.id, [this](const DataReply& reply) { store(reply); }, this);
    }
    context.requests.setCursorSink([this](int cursor) { model_.table().setCursor(cursor); });
    connect(&context.selection, &DeviceSelection::changed, this, [this](const ActiveDevice& device) {
        // A relay's values start over from the no-value mark; a meter leaves the table alone.
        if (!device.isMeter) model_.resetRow(1);
    });
}

void RegisterReplies::store(const DataReply& reply) {
    RegisterTable& table = model_.table();
    if (reply.route.setDeviceRow1) table.setDeviceRow(1);
    if (reply.cursor) table.setCursor(*reply.cursor);
    if (reply.route.showInMemo1 && Memo1 != nullptr) Memo1->setPlainText(fromCp1254(reply.text));
    if (clearSerialReceiveText_) clearSerialReceiveText_();
    model_.storeRegisterReply(reply.text, reply.route.id == RequestKind::InstantValues);
    // The values of a reply show at once; the one-second refresh goes on as well.
    refresh_.tick();
}

}  // namespace izleme
