/*
 * Serves the signed-in user's support tickets through TicketDesk: listing them, opening one,
 * reading a thread, replying and closing. Every route that names a ticket looks it up by the
 * caller's account id and the path id, so a user reaches only their own tickets, and any other id
 * is answered with 404. Reading a thread clears its unread flag, a reply sets the ticket back to
 * open, and a closed ticket refuses replies.
 */
#include "tools/standin/api_tickets.h"

#include "tools/standin/api_common.h"
#include "tools/standin/ticket_desk.h"

#include <QDateTime>

namespace pelmora::standin {

namespace {

const QString kTicketsPath = QStringLiteral("/api/user/tickets");
// The page size when the query has no per_page; callers may ask for anything from 1 to
// kMostPerPage.
constexpr qint64 kDefaultPerPage = 30;
constexpr qint64 kMostPerPage = 100;
// A subject and a description the ticket form would send: longer than 2 and
// 4 characters once trimmed.
constexpr qint64 kShortestSubject = 3;
constexpr qint64 kShortestBody = 5;

const ApiRefusal kTicketNotFound{404, QStringLiteral("ticket_not_found"),
                                 QStringLiteral("این تیکت پیدا نشد.")};
const ApiRefusal kTicketClosed{
    409, QStringLiteral("ticket_closed"),
    QStringLiteral(
        "این تیکت بسته شده است و پاسخ تازه نمی‌پذیرد.")};

/// The caller's name as the thread shows it: "first last", trimmed.
QString senderName(const Account& account) {
    // Trimming drops the joining space when a name is empty, so an empty first name leaves only
    // the last name.
    return (account.firstName + QLatin1Char(' ') + account.lastName).trimmed();
}

} // namespace

void TicketsApi::addRoutes(RouteTable& routes) {
    // The caller's ticket of the path, or none once answered 404.
    const auto named = [this](const ApiCall& call) {
        // The lookup is keyed by both the caller and call.id, so another account's ticket id is
        // not found.
        TicketRecord* ticket = m_desk->ticket(call.account->id, call.id);
        if (!ticket)
            call.fail(kTicketNotFound);
        return ticket;
    };
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = kTicketsPath,
         // The page size, before the faults: `per_page` from 1 to 100.
         .arrive =
             [](ApiCall& call) {
                 const QString key = QStringLiteral("per_page");
                 QJsonObject numbers;
                 if (call.query.contains(key)) {
                     bool whole = false;
                     // The query value arrives as text. A whole number is stored as an integer so
                     // the field can range-check it, and anything else is kept as sent so the
                     // field reports it. per_page=50 gives a limit of 50, and per_page=0 is out of
                     // range and refused with 422.
                     const qint64 number = call.query.value(key).toString().toLongLong(&whole);
                     numbers.insert(key, whole ? QJsonValue(number) : call.query.value(key));
                 }
                 const JsonField field = JsonField::integer("per_page", 1, kMostPerPage).optional();
                 if (const QString problem = field.problem(numbers); !problem.isEmpty())
                     return call.refuse(
                         422, QJsonArray{field.error(QStringLiteral("query"), problem)},
                         QStringLiteral("GET %1 with per_page (%2)").arg(kTicketsPath, problem));
                 // An absent per_page falls back to kDefaultPerPage, 30.
                 call.limit = int(numbers.value(key).toInteger(kDefaultPerPage));
             },
         .answer =
             [this](ApiCall& call) {
                 QJsonArray items;
                 // mid(0, limit) keeps at most the first `limit` tickets, in the order ticketsOf
                 // gives them.
                 for (const TicketRecord* ticket :
                      m_desk->ticketsOf(call.account->id).mid(0, call.limit))
                     items.append(TicketDesk::summaryJson(*ticket));
                 QJsonObject inbox{{QStringLiteral("items"), items}};
                 // `support` is added only when the desk has a value for this account.
                 if (const std::optional<QJsonValue> support = m_desk->support(call.account->id))
                     inbox.insert(QStringLiteral("support"), *support);
                 call.reply(200, inbox);
             }},
        {.method = "POST",
         .path = kTicketsPath,
         .bodyType = ApiBody::Form,
         .fields = {JsonField::textOfAtLeast("subject", kShortestSubject),
                    JsonField::matching("department",
                                        QStringLiteral("general|technical|billing|report")),
                    JsonField::matching("priority", QStringLiteral("low|normal|high|urgent")),
                    JsonField::textOfAtLeast("body", kShortestBody)},
         .answer =
             [this](ApiCall& call) {
                 const QString& account = call.account->id;
                 // A scripted failure is taken out of the map, so it answers exactly one creation
                 // attempt and the next attempt proceeds.
                 if (m_desk->createFailures().contains(account))
                     return call.fail(m_desk->createFailures().take(account));
                 QString why;
                 // The desk's reason text becomes the message of the 403 refusal.
                 if (!m_desk->mayOpen(account, &why))
                     return call.fail({403, QStringLiteral("ticket_not_allowed"), why});
                 const TicketRecord& ticket =
                     m_desk->open(account, call.body, senderName(*call.account), call.files);
                 call.reply(201, {{QStringLiteral("ticket_id"), ticket.id},
                                  {QStringLiteral("ticket"), TicketDesk::summaryJson(ticket)}});
             }},
        {.method = "GET",
         .path = kTicketsPath + QStringLiteral("/{id}"),
         .answer =
             [named](ApiCall& call) {
                 if (TicketRecord* ticket = named(call)) {
                     // Opening the thread marks the ticket read for later listings.
                     ticket->unread = false;
                     call.reply(200, TicketDesk::threadJson(*ticket));
                 }
             }},
        {.method = "POST",
         .path = kTicketsPath + QStringLiteral("/{id}/reply"),
         .bodyType = ApiBody::Form,
         .fields = {JsonField::nonEmptyText("body")},
         .answer =
             [this, named](ApiCall& call) {
                 TicketRecord* ticket = named(call);
                 if (!ticket)
                     return;
                 // This check runs after the lookup, so an unknown id gets 404 and only the
                 // caller's own closed ticket gets 409.
                 if (ticket->isClosed())
                     return call.fail(kTicketClosed);
                 const TicketMessageRecord& message = m_desk->addMessage(
                     *ticket, true, call.text(QStringLiteral("body")), senderName(*call.account),
                     call.files, QDateTime::currentMSecsSinceEpoch());
                 // The user spoke last: the ticket waits for the staff again.
                 ticket->status = QStringLiteral("open");
                 call.reply(201, {{QStringLiteral("message"), TicketDesk::messageJson(message)},
                                  {QStringLiteral("ticket"), TicketDesk::summaryJson(*ticket)}});
             }},
        {.method = "POST",
         .path = kTicketsPath + QStringLiteral("/{id}/close"),
         .answer =
             [named](ApiCall& call) {
                 if (TicketRecord* ticket = named(call)) {
                     // Closing an already closed ticket is not refused; it answers 200 again.
                     ticket->status = QStringLiteral("closed");
                     call.reply(200,
                                {{QStringLiteral("ticket"), TicketDesk::summaryJson(*ticket)}});
                 }
             }},
    };
    m_api->add(routes, table);
}

} // namespace pelmora::standin
