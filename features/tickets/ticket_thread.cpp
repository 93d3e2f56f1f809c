/*
 * Turns a ticket-thread reply into a TicketThread. The summary comes from TicketSummary::fromJson,
 * then each object in `messages` goes through TicketMessage::fromJson, whose attachments are cut
 * down to file names by attachmentName.
 */
#include "features/tickets/ticket_thread.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>

namespace pelmora {

namespace {
/// An attachment's file name; its id, size and type are checked only.
QString attachmentName(const QJsonObject& object) {
    const LenientJson json(object);
    static_cast<void>(json.integer(QLatin1StringView("id")));
    static_cast<void>(json.integer(QLatin1StringView("file_size")));
    static_cast<void>(json.text(QLatin1StringView("mime_type")));
    // An attachment without `file_name` still adds an entry, an empty string, so the list keeps
    // one name per attachment object.
    return json.text(QLatin1StringView("file_name")).value_or(QString());
}
} // namespace

TicketMessage TicketMessage::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    TicketMessage message;
    message.m_id = json.integer(QLatin1StringView("id")).value_or(0);
    message.m_body = json.text(QLatin1StringView("body")).value_or(QString());
    // The optional text compares unequal to "user" when the key is absent, so a message with no
    // `sender_type`, or with any other value, counts as support's.
    message.m_fromUser = json.text(QLatin1StringView("sender_type")) == QStringLiteral("user");
    message.m_senderName = json.text(QLatin1StringView("sender_name")).value_or(QString());
    message.m_createdAt = json.dateTime(QLatin1StringView("created_at"));
    for (const QJsonValue& entry : json.array(QLatin1StringView("attachments"))) {
        if (entry.isObject())
            message.m_attachmentNames.append(attachmentName(entry.toObject()));
    }
    return message;
}

TicketThread TicketThread::fromJson(const QJsonObject& reply) {
    const QJsonValue ticket = reply.value(QLatin1StringView("ticket"));
    TicketThread thread;
    // A reply with no object under `ticket`, e.g. {"id": 7, "subject": "Login", "messages": []},
    // is read as the summary itself.
    thread.ticket = TicketSummary::fromJson(ticket.isObject() ? ticket.toObject() : reply);
    for (const QJsonValue& entry : LenientJson(reply).array(QLatin1StringView("messages"))) {
        if (entry.isObject())
            thread.messages.append(TicketMessage::fromJson(entry.toObject()));
    }
    return thread;
}

} // namespace pelmora
