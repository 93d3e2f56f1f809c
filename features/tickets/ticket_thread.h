#pragma once

#include "features/tickets/ticket_summary.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora {

/// One message of a ticket's conversation. Attachments are kept by name
/// only: they are shown and cannot be opened. Immutable.
class TicketMessage {
public:
    TicketMessage() = default;

    /// Reads one message; a key of the wrong type (an attachment's size or
    /// type included) fails the read with the unreadable-reply ApiException.
    static TicketMessage fromJson(const QJsonObject& object);

    qint64 id() const { return m_id; }
    const QString& body() const { return m_body; }
    /// Written by the user (`sender_type` "user"); support's otherwise.
    bool fromUser() const { return m_fromUser; }
    /// The author's name as the service gives it; may be empty.
    const QString& senderName() const { return m_senderName; }
    std::optional<QDateTime> createdAt() const { return m_createdAt; }
    /// The attachments' file names, in the service's order.
    const QList<QString>& attachmentNames() const { return m_attachmentNames; }

    friend bool operator==(const TicketMessage&, const TicketMessage&) = default;

private:
    qint64 m_id = 0;
    QString m_body;
    bool m_fromUser = false;
    QString m_senderName;
    std::optional<QDateTime> m_createdAt;
    QList<QString> m_attachmentNames;
};

/// A ticket with its whole conversation, in the service's order. Immutable.
struct TicketThread {
    TicketSummary ticket;
    QList<TicketMessage> messages;

    /// The summary comes from the reply's `ticket` object, or from the
    /// reply itself when that member is not an object; object elements of
    /// `messages` become messages, others are skipped.
    static TicketThread fromJson(const QJsonObject& reply);

    friend bool operator==(const TicketThread&, const TicketThread&) = default;
};

} // namespace pelmora
