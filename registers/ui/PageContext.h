// What every page of the main window may use, nothing more. A page is built on
// the sheet it fills and handed one PageContext: in its constructor it builds
// its widgets, subscribes its replies, registers its page updates and listens
// to the device selection to reset what it shows. It never touches another
// page's widgets; what pages share goes through the model (active serial,
// register table and what changed in it) or the shared state. The context is
// handed to constructors only: a page keeps the references it needs, never
// the context.
#pragma once

#include <QString>

#include "registers/core/RefreshLoop.h"
#include "registers/core/RegisterTable.h"
#include "registers/ui/ClientModel.h"
#include "server/core/SharedState.h"
#include "server/ui/DeviceSelection.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/Requests.h"
#include "server/ui/StatusLines.h"

namespace izleme {

struct PageContext {
    SharedState& state;          // shared state of the main window
    ClientModel& model;          // active serial text, register table, registersChanged
    RegisterTable& table;        // the model's register table
    Requests& requests;          // send(keyword, fields) and data(RequestKind)
    ReplyRouter& replies;        // on<ReplyType>, or subscribeData(kind) for "enerjial"
    RefreshLoop& refresh;        // add a page update at register R of the one-second tick
    DeviceSelection& selection;  // the active device changed: kind, serial text
    StatusLines& status;         // LblMesaj, LblGiden, Label2

    // The active device's serial that `Edit111` shows and every request carries.
    QString activeSerialText() const { return model.activeSerialText(); }
};

}  // namespace izleme
