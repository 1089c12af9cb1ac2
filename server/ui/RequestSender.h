// Sends built requests through the session's byte link, in one write each; refuses a message that the builder could not frame safely.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>


namespace izleme {

class ByteLink;

class RequestSender {
public:
    using StatusCallback = std::function<void(const QString&)>;

    // The text shown when a request is refused for an unsafe field.
    static QString refusedText();

    // showStatus puts a text on the status line `LblMesaj`.
    RequestSender(ByteLink* link, StatusCallback showStatus);

    // Empty message (an unsafe field): shows refusedText() and sends nothing.
    // Link not open: sends nothing, reports nothing. Otherwise writes the
    // bytes in one call. Returns whether the bytes were handed to the link.
    bool send(const std::optional<std::string>& message);

    // The link is up: a message would be handed over.
    bool linkOpen() const;

private:
    ByteLink* link_;
    StatusCallback showStatus_;
};

}  // namespace izleme
