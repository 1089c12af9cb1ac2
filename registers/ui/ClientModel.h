// The client's model, what the pages share instead of each other's widgets:
// the active device's serial text (`Edit111` shows it, typing into it sets
// it, every request carries it) and the register table with the arrival of
// every register, plus the signals that name what changed.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

#include "registers/core/Reading.h"
#include "registers/core/RegisterReplyParser.h"
#include "registers/core/RegisterTable.h"

namespace izleme {

class ClientModel : public QObject {
    Q_OBJECT
public:
    explicit ClientModel(QObject* parent = nullptr);

    RegisterTable& table() { return table_; }
    const RegisterTable& table() const { return table_; }

    // The active device's serial text as the operator sees it in `Edit111`;
    // empty until a device is selected or a serial typed.
    const QString& activeSerialText() const { return activeSerialText_; }
    void setActiveSerialText(const QString& text);

    // Stores one register reply at the table's device row and register cursor
    // and names the registers it stored, also when a malformed field ends the
    // reply part-way (the SilentAbort goes on to the caller). A reply to the
    // instantaneous values request (instantValues) also announces its reading.
    StoredRegisters storeRegisterReply(std::string_view text, bool instantValues = false);

    // A relay's values start over: the row back to the no-value mark, nothing arrived.
    void resetRow(int row);

signals:
    void activeSerialTextChanged(const QString& text);
    // Registers first .. first + count - 1 of row received values.
    void registersChanged(int row, int first, int count);
    // Every register of row went back to the no-value mark.
    void rowReset(int row);
    // A reply to the instantaneous values request of the compensation relay
    // with this serial brought a reading (at least one value; the rest gaps).
    // The trend keeps it, a recording writes it.
    void readingArrived(const QString& serial, const izleme::Reading& reading);

private:
    void announceReading(const StoredRegisters& stored);

    RegisterTable table_;
    QString activeSerialText_;
};

}  // namespace izleme

Q_DECLARE_METATYPE(izleme::Reading)
