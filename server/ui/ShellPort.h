// What the device list, the messages window and the login window need of the
// main window shell: the session's host, the shared state, the session itself
// and the device list. The main window implements it; tests may fake it.
#pragma once

#include <QString>

#include "server/ui/ServerSession.h"
#include "server/ui/SessionHost.h"

class QTcpSocket;

namespace izleme {

struct SharedState;
class GroupBar;

class ShellPort : public SessionHost {
public:
    virtual SharedState& state() = 0;
    virtual ServerSession& session() = 0;  // the server connection as a whole
    virtual GroupBar* deviceList() = 0;    // `RzGroupBar1`
    virtual void closeMainWindow() = 0;    // ends the program

    RequestSender& sender() { return session().sender(); }  // sends through the session's link
    ReplyRouter& router() { return session().router(); }    // where every received message goes
    Requests& requests() { return session().requests(); }   // requests and data requests
    QTcpSocket* socket() { return session().socket(); }     // `Clientsoket`, over TCP

    void clearDeviceList() override;
};

}  // namespace izleme
