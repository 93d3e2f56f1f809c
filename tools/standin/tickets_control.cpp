/*
 * Serves the control channel's /tickets routes, which read and change what the TicketDesk keeps
 * for an account. Each route first resolves the account from the path, and the ticket routes also
 * resolve the ticket. When a lookup fails, 404 has already been sent, so the handler just returns.
 * Bodies are validated before anything changes. The changing routes answer with the account's
 * state or the ticket's thread as it is afterwards.
 */
#include "tools/standin/tickets_control.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"
#include "tools/standin/ticket_desk.h"

#include <QDateTime>
#include <QSet>

namespace pelmora::standin {

namespace {

using Field = JsonField;

const QString kStaffName = QStringLiteral("تیم پشتیبانی");
const ApiRefusal kCreateUnavailable{
    503, QStringLiteral("service_unavailable"),
    QStringLiteral("ثبت تیکت الان ممکن نیست. کمی بعد دوباره امتحان کنید.")};
// The only keys, besides "omit" and "support", that the support script accepts as overrides.
const QStringList kBlockKeys{QStringLiteral("may_open_ticket"), QStringLiteral("sla_hours"),
                             QStringLiteral("message"), QStringLiteral("open_threads")};

/// The time of `key` in the body (ISO 8601), now when it is missing; none
/// once answered 400 for a text that is not one.
std::optional<qint64> timeOf(const ControlCall& call, const QString& key) {
    // A missing key means now. A value that is present but not a string becomes an empty text, so
    // the parse fails.
    if (!call.body.contains(key))
        return QDateTime::currentMSecsSinceEpoch();
    const QDateTime at = QDateTime::fromString(call.body.value(key).toString(), Qt::ISODateWithMs);
    if (!at.isValid()) {
        // Answers before returning none, so callers only need to return.
        call.fail(400, QStringLiteral("\"%1\" must be an ISO-8601 date-time").arg(key));
        return std::nullopt;
    }
    return at.toMSecsSinceEpoch();
}

} // namespace

QJsonObject TicketsControl::state(const QString& accountId) {
    QJsonArray tickets;
    for (const TicketRecord* ticket : m_desk->ticketsOf(accountId))
        tickets.append(TicketDesk::threadJson(*ticket));
    QJsonObject object{{QStringLiteral("account"), accountId},
                       {QStringLiteral("script"), m_desk->script(accountId).toJson()},
                       {QStringLiteral("tickets"), tickets}};
    // The support member appears only when the script does not omit it.
    if (const std::optional<QJsonValue> support = m_desk->support(accountId))
        object.insert(QStringLiteral("support"), *support);
    // contains comes first because operator[] on the non-const hash would add an empty failure for
    // an account that has none.
    if (m_desk->createFailures().contains(accountId)) {
        const ApiRefusal& failure = m_desk->createFailures()[accountId];
        object.insert(QStringLiteral("fail_next_create"),
                      QJsonObject{{QStringLiteral("status"), failure.status},
                                  {QStringLiteral("reason"), failure.reason},
                                  {QStringLiteral("message"), failure.message}});
    }
    return object;
}

void TicketsControl::addControlRoutes(RouteTable& routes) {
    // The account of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        // Path values come in placeholder order: the account, then the ticket id.
        const QString& id = call.values.at(0);
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    // The account's ticket of the path, or none once answered 404.
    const auto ticketOf = [this, named](const ControlCall& call) -> TicketRecord* {
        const QString* account = named(call);
        return account
                   ? call.found(m_desk->ticket(*account, call.values.at(1).toLongLong()), "ticket")
                   : nullptr;
    };
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/tickets/{account}"),
         [this, named](ControlCall& call) {
             if (const QString* account = named(call))
                 call.reply(state(*account));
         }},
        {"PUT", QStringLiteral("/tickets/{account}/support"),
         [this, named](ControlCall& call) {
             const QString* account = named(call);
             if (!account || !call.check({Field::boolean("omit").optional()}))
                 return;
             // A fresh script replaces the old one whole. A key left out of the body goes back to
             // its derived value, and an empty body clears all scripting.
             SupportScript script;
             for (auto it = call.body.begin(); it != call.body.end(); ++it) {
                 // A key outside omit, support and the block keys fails with 400 before anything
                 // is stored, so a rejected body leaves the old script in place. A "support" of
                 // JSON null is kept as a verbatim null.
                 if (it.key() == QLatin1String("omit"))
                     script.omitted = it.value().toBool();
                 else if (it.key() == QLatin1String("support"))
                     script.verbatim = it.value();
                 else if (kBlockKeys.contains(it.key()))
                     script.overrides.insert(it.key(), it.value());
                 else
                     return call.fail(400, QStringLiteral("\"%1\" is not a key of the support "
                                                          "script")
                                               .arg(it.key()));
             }
             m_desk->script(*account) = script;
             call.reply(state(*account));
         }},
        {"POST", QStringLiteral("/tickets/{account}/fail-next-create"),
         [this, named](ControlCall& call) {
             const QString* account = named(call);
             if (!account || !call.check({Field::integer("status", 400, 599).optional(),
                                          Field::nonEmptyText("reason").optional(),
                                          Field::nonEmptyText("message").optional()}))
                 return;
             // A field absent from the body keeps the default 503 refusal's value, and status must
             // lie between 400 and 599. A second call replaces a pending failure rather than
             // queueing a second one.
             ApiRefusal failure = kCreateUnavailable;
             failure.status =
                 int(call.body.value(QStringLiteral("status")).toInteger(failure.status));
             failure.reason = call.body.value(QStringLiteral("reason")).toString(failure.reason);
             failure.message = call.body.value(QStringLiteral("message")).toString(failure.message);
             m_desk->createFailures().insert(*account, failure);
             call.reply(state(*account));
         }},
        {"POST", QStringLiteral("/tickets/{account}/{id}/staff-reply"),
         [this, ticketOf](ControlCall& call) {
             TicketRecord* ticket = ticketOf(call);
             if (!ticket ||
                 !call.check({Field::nonEmptyText("body"), Field::text("sender_name").optional(),
                              Field::nonEmptyText("status").optional(),
                              Field::text("created_at").optional()}))
                 return;
             QList<FormFile> files;
             const QJsonValue attachments = call.body.value(QStringLiteral("attachments"));
             // Attachments are names only and nothing is uploaded, so each file takes just its
             // name from the body.
             if (!attachments.isUndefined()) {
                 if (!attachments.isArray())
                     return call.fail(400, QStringLiteral("\"attachments\" must be a list of "
                                                          "file names"));
                 for (const QJsonValue& name : attachments.toArray()) {
                     if (!name.isString() || name.toString().isEmpty())
                         return call.fail(400, QStringLiteral("\"attachments\" must be a list of "
                                                              "file names"));
                     files.append({QStringLiteral("file"), name.toString(),
                                   QStringLiteral("application/octet-stream"), 0});
                 }
             }
             // Every check, the attachments and the time are handled before addMessage, so a 400
             // leaves the ticket untouched.
             const std::optional<qint64> at = timeOf(call, QStringLiteral("created_at"));
             if (!at)
                 return;
             m_desk->addMessage(*ticket, false, call.body.value(QStringLiteral("body")).toString(),
                                call.body.value(QStringLiteral("sender_name")).toString(kStaffName),
                                files, *at);
             // Without a status in the body the ticket becomes "answered". Any staff reply marks
             // the ticket unread for the user.
             ticket->status =
                 call.body.value(QStringLiteral("status")).toString(QStringLiteral("answered"));
             ticket->unread = true;
             call.reply(TicketDesk::threadJson(*ticket));
         }},
        {"PUT", QStringLiteral("/tickets/{account}/{id}/status"),
         [ticketOf](ControlCall& call) {
             TicketRecord* ticket = ticketOf(call);
             if (!ticket ||
                 !call.check({Field::nonEmptyText("status"), Field::boolean("unread").optional()}))
                 return;
             ticket->status = call.body.value(QStringLiteral("status")).toString();
             // unread keeps its value when the body leaves it out.
             ticket->unread = call.body.value(QStringLiteral("unread")).toBool(ticket->unread);
             call.reply(TicketDesk::threadJson(*ticket));
         }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
