/*
 * Maps the ticket operations onto the service's HTTP endpoints through the API client. inbox and
 * thread are GETs parsed by TicketInbox::fromJson and TicketThread::fromJson; create and reply
 * post forms; close posts without a body.
 */
#include "features/tickets/tickets_repository.h"

#include "core/network/api_client.h"
#include "core/network/lenient_json.h"

#include <QJsonObject>
#include <optional>

namespace pelmora {

namespace {
QString ticketsPath() {
    return QStringLiteral("/api/user/tickets");
}

QString ticketPath(qint64 id) {
    // For id 42 this gives "/api/user/tickets/42", to which reply and close append "/reply" and
    // "/close".
    return ticketsPath() + QLatin1Char('/') + QString::number(id);
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12.

QCoro::Task<TicketInbox> ApiTicketsRepository::inbox() {
    const QString path = ticketsPath();
    const QVariantMap query{{QStringLiteral("per_page"), kPageSize}};
    const QJsonObject reply = co_await m_api.get(path, query);
    TicketInbox inbox = TicketInbox::fromJson(reply);
    co_return inbox;
}

QCoro::Task<qint64> ApiTicketsRepository::create(TicketDraft draft) {
    const QString path = ticketsPath();
    // The user does not choose a priority here; it is always sent as "normal".
    const QVariantMap fields{{QStringLiteral("subject"), draft.subject()},
                             {QStringLiteral("department"), draft.department()},
                             {QStringLiteral("priority"), QStringLiteral("normal")},
                             {QStringLiteral("body"), draft.body()}};
    const QJsonObject reply = co_await m_api.postForm(path, fields);
    // A reply without a readable `ticket_id` yields 0, which created passes on as no id named.
    const qint64 id = LenientJson(reply).integer(QLatin1StringView("ticket_id")).value_or(0);
    co_return id;
}

QCoro::Task<TicketThread> ApiTicketsRepository::thread(qint64 id) {
    const QString path = ticketPath(id);
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    TicketThread thread = TicketThread::fromJson(reply);
    co_return thread;
}

QCoro::Task<void> ApiTicketsRepository::reply(qint64 id, QString text) {
    const QString path = ticketPath(id) + QStringLiteral("/reply");
    const QVariantMap fields{{QStringLiteral("body"), text}};
    // The reply's content is not read; a post that completes counts as success.
    co_await m_api.postForm(path, fields);
}

QCoro::Task<void> ApiTicketsRepository::close(qint64 id) {
    const QString path = ticketPath(id) + QStringLiteral("/close");
    // An empty optional is passed, so the close carries no JSON body.
    const std::optional<QJsonObject> noBody;
    co_await m_api.post(path, noBody);
}

} // namespace pelmora
