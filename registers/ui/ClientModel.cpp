#include "registers/ui/ClientModel.h"

namespace izleme {

ClientModel::ClientModel(QObject* parent) : QObject(parent) {}

void ClientModel::setActiveSerialText(const QString& text) {
    if (text == activeSerialText_) return;
    activeSerialText_ = text;
    emit activeSerialTextChanged(activeSerialText_);
}

StoredRegisters ClientModel::storeRegisterReply(std::string_view text) {
    StoredRegisters stored;
    // Named even when a field aborts the reply: what was stored before it stays.
    struct Announce {
        ClientModel& model;
        const StoredRegisters& stored;
        ~Announce() {
            if (stored.count > 0) emit model.registersChanged(stored.row, stored.first, stored.count);
        }
    } announce{*this, stored};
    parseRegisterReply(table_, text, stored);
    return stored;
}

void ClientModel::resetRow(int row) {
    if (!RegisterTable::isValidRow(row)) return;
    table_.resetRow(row);
    emit rowReset(row);
}

}  // namespace izleme
