// A main window stand-in for the login and connection tests: a server session
// over a real socket (or the link a test gives), a device list, and a record
// of every text the session puts on the shell.
#pragma once

#include <QStringList>
#include <QTcpSocket>

#include "server/core/Keywords.h"
#include "server/core/SharedState.h"
#include "server/ui/ServerSession.h"
#include "server/ui/ShellPort.h"
#include "server/ui/TcpLink.h"
#include "toolkit/ui/GroupBar.h"

namespace izleme::test {

class FakeShell : public ShellPort {
public:
    explicit FakeShell(ByteLink* link = new TcpLink)
        : session_(shared, *this, link, [this] { return activeSerialText; }) {
        session_.router().on<NewMessagesReply>([this](const NewMessagesReply&) { newMessageLink = true; });
    }

    SharedState& state() override { return shared; }
    ServerSession& session() override { return session_; }
    GroupBar* deviceList() override { return &devices; }

    void setStatusLine(const QString& text) override {
        statusLine = text;
        statusLines << text;
    }
    void setRequestLine(const QString& text) override { requestLine = text; }
    void setHeading(const QString& text) override { heading = text; }
    QString mainCaption() const override { return caption; }
    void setMainCaption(const QString& text) override { caption = text; }

    void attachTrayMenu() override { ++trayAttached; }
    void appendLogLine(const QString& line) override { log << line; }
    void lampFlicker() override {
        lampIsGreen = false;
        ++flickers;
    }
    void lampGreen() override { lampIsGreen = true; }
    void setLampLost(bool lost) override { lampLost = lost; }
    void closeMainWindow() override { ++mainClosed; }

    SharedState shared;
    GroupBar devices;
    QString statusLine, requestLine, heading, caption, activeSerialText;
    QStringList statusLines;  // every status text, in order
    QStringList log;
    int trayAttached = 0, flickers = 0, mainClosed = 0;
    bool lampIsGreen = false, newMessageLink = false, lampLost = false;

private:
    ServerSession session_;
};

// The login form of the demo account on the local server, for a session
// that a test logs in over its fake link.
inline LoginForm demoLoginForm() {
    LoginForm form;
    form.user = QStringLiteral("demo");
    form.host = QStringLiteral("127.0.0.1");
    form.portText = QStringLiteral("17816");
    return form;
}

}  // namespace izleme::test
