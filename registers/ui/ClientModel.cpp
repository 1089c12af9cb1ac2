/*
 * Wraps the register table in a Qt object for the pages. storeRegisterReply parses a reply into
 * the table, then signals which registers changed and, for instantaneous values replies, the
 * reading they carry. resetRow and setActiveSerialText emit only after changing state.
 */
#include "registers/ui/ClientModel.h"

namespace izleme {

ClientModel::ClientModel(QObject* parent) : QObject(parent) {}

void ClientModel::setActiveSerialText(const QString& text) {
    if (text == activeSerialText_) return;
    activeSerialText_ = text;
    emit activeSerialTextChanged(activeSerialText_);
}

StoredRegisters ClientModel::storeRegisterReply(std::string_view text, bool instantValues) {
    StoredRegisters stored;
    // Named even when a field aborts the reply: what was stored before it stays.
    struct Announce {
        ClientModel& model;
        const StoredRegisters& stored;
        bool instantValues;
        ~Announce() {
            if (stored.count <= 0) return;
            emit model.registersChanged(stored.row, stored.first, stored.count);
            if (instantValues) model.announceReading(stored);
        }
    } announce{*this, stored, instantValues};
    parseRegisterReply(table_, text, stored);
    return stored;
}

void ClientModel::resetRow(int row) {
    if (!RegisterTable::isValidRow(row)) return;
    table_.resetRow(row);
    emit rowReset(row);
}

void ClientModel::announceReading(const StoredRegisters& stored) {
    // All registers of one reply share one arrival time, because the parser reads the clock once
    // per reply.
    const std::int64_t at = table_.arrivedAt(stored.row, stored.first).value_or(table_.now());
    const Reading reading = readingOf(table_, stored.row, stored.first, stored.count, at);
    if (holdsAnyValue(reading)) emit readingArrived(activeSerialText_, reading);
}

}  // namespace izleme
