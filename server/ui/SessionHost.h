// What the server session shows on the main window shell: the status texts,
// the caption, the tray menu, the communication log, the activity lamp and
// the device list that a login empties. The main window implements it; tests
// may record it.
#pragma once

#include <QString>

#include "server/ui/StatusLines.h"

namespace izleme {

class SessionHost : public StatusLines {
public:
    virtual QString mainCaption() const = 0;
    virtual void setMainCaption(const QString& text) = 0;  // main window caption

    virtual void attachTrayMenu() = 0;                    // on connect
    virtual void appendLogLine(const QString& line) = 0;  // communication log `ListBox1`
    virtual void lampFlicker() = 0;                       // eleven XOR steps with magenta
    virtual void lampGreen() = 0;                         // after a chunk was dispatched
    virtual void setLampLost(bool /*lost*/) {}            // the connection is lost, until a login
    virtual void clearDeviceList() = 0;                   // a login empties every group
};

}  // namespace izleme
