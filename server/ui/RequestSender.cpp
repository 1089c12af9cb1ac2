/*
 * Hands each framed request to the byte link in one write; an empty message puts the refusal text
 * on the status line instead.
 */
#include "server/ui/RequestSender.h"

#include "server/ui/ByteLink.h"

#include <utility>

namespace izleme {

QString RequestSender::refusedText() {
    return QStringLiteral("Geçersiz karakter: istek gönderilmedi.");
}

RequestSender::RequestSender(ByteLink* link, StatusCallback showStatus)
    : link_(link), showStatus_(std::move(showStatus)) {}

bool RequestSender::linkOpen() const { return link_ != nullptr && link_->isOpen(); }

bool RequestSender::send(const std::optional<std::string>& message) {
    if (!message) {
        if (showStatus_) showStatus_(refusedText());
        return false;
    }
    // A closed or absent link fails without any status text.
    if (!linkOpen()) return false;
    return link_->write(QByteArray(message->data(), static_cast<qsizetype>(message->size())));
}

}  // namespace izleme
