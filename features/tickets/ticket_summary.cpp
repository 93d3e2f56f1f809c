/*
 * Turns the ticket-list reply into a TicketInbox. TicketInbox::fromJson walks the `items` array
 * into TicketSummary values and hands the `support` member to TicketSupport::fromJson. Every read
 * goes through LenientJson, and an absent key falls back to the default the header's field
 * carries.
 */
#include "features/tickets/ticket_summary.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>

namespace pelmora {

TicketSupport TicketSupport::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return {};
    const LenientJson json(value.toObject());
    TicketSupport support;
    support.m_mayOpenTicket = json.isTrue(QLatin1StringView("may_open_ticket"));
    // Kept as an optional: a reply without `sla_hours` leaves it empty instead of 0.
    support.m_slaHours = json.integer(QLatin1StringView("sla_hours"));
    support.m_message = json.text(QLatin1StringView("message")).value_or(QString());
    support.m_openThreads = json.integer(QLatin1StringView("open_threads")).value_or(0);
    return support;
}

TicketSummary TicketSummary::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    TicketSummary ticket;
    ticket.m_id = json.integer(QLatin1StringView("id")).value_or(0);
    ticket.m_subject = json.text(QLatin1StringView("subject")).value_or(QString());
    // A ticket without `status` counts as open, so isClosed is false for it.
    ticket.m_status = json.text(QLatin1StringView("status")).value_or(QStringLiteral("open"));
    ticket.m_department =
        json.text(QLatin1StringView("department")).value_or(QStringLiteral("general"));
    // Read so that a priority of the wrong type fails the reply; not kept.
    static_cast<void>(json.text(QLatin1StringView("priority")));
    ticket.m_unread = json.isTrue(QLatin1StringView("unread"));
    // Like priority, `created_at` is read only so that its check runs; the value is dropped.
    static_cast<void>(json.dateTime(QLatin1StringView("created_at")));
    ticket.m_lastMessageAt = json.dateTime(QLatin1StringView("last_message_at"));
    return ticket;
}

TicketInbox TicketInbox::fromJson(const QJsonObject& reply) {
    const LenientJson json(reply);
    TicketInbox inbox;
    for (const QJsonValue& entry : json.array(QLatin1StringView("items"))) {
        if (entry.isObject())
            inbox.items.append(TicketSummary::fromJson(entry.toObject()));
    }
    inbox.support = TicketSupport::fromJson(reply.value(QLatin1StringView("support")));
    return inbox;
}

} // namespace pelmora
