/*
 * Keeps each account's notifications in a list ordered newest first, stored in a hash keyed by
 * account id, and serves them over two route sets. The API routes read and change the caller's own
 * list: the first page with the full total, the unread count with the newest unread notification,
 * and marking one or all read. The control routes list any existing account's notifications and
 * add one. Every insertion goes through the newerFirst ordering. reset clears the lists and
 * restarts the id counter.
 */
#include "tools/standin/api_notifications.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

#include <QDateTime>
#include <algorithm>

namespace pelmora::standin {

namespace {

const QString kNotificationsPath = QStringLiteral("/api/user/notifications");
constexpr qint64 kDefaultPerPage = 20;
constexpr qint64 kMostPerPage = 100;

// Handed to call.find, so that an id missing from the caller's own list is refused with this.
const ApiRefusal kNotificationNotFound{404, QStringLiteral("notification_not_found"),
                                       QStringLiteral("این اعلان پیدا نشد.")};

/// Newest first: by creation time, then by id.
bool newerFirst(const Notification& a, const Notification& b) {
    // Equal creation times fall back to the id, so the order is total: at createdAt 5000, id 7
    // sorts before id 3.
    return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
}

} // namespace

QJsonObject NotificationsApi::toJson(const Notification& notification) {
    return {
        {QStringLiteral("id"), notification.id},
        {QStringLiteral("title"), notification.title},
        {QStringLiteral("body"), notification.body},
        {QStringLiteral("type"), notification.type},
        {QStringLiteral("read"), notification.read},
        {QStringLiteral("created_at"), isoTime(notification.createdAt)},
    };
}

void NotificationsApi::addRoutes(RouteTable& routes) {
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = kNotificationsPath,
         // The page size, before the faults: `per_page` from 1 to 100.
         .arrive =
             [](ApiCall& call) {
                 // A whole-number query value is stored as an integer so the integer rule can
                 // check its range. Any other value is kept as the original string, so the rule
                 // reports it: "abc" or "0" gives 422, and an absent key leaves the default of 20.
                 const QString key = QStringLiteral("per_page");
                 QJsonObject numbers;
                 if (call.query.contains(key)) {
                     bool whole = false;
                     const qint64 number = call.query.value(key).toString().toLongLong(&whole);
                     numbers.insert(key, whole ? QJsonValue(number) : call.query.value(key));
                 }
                 const JsonField field = JsonField::integer("per_page", 1, kMostPerPage).optional();
                 if (const QString problem = field.problem(numbers); !problem.isEmpty())
                     return call.refuse(422,
                                        QJsonArray{field.error(QStringLiteral("query"), problem)},
                                        QStringLiteral("GET %1 with per_page (%2)")
                                            .arg(kNotificationsPath, problem));
                 call.limit = int(numbers.value(key).toInteger(kDefaultPerPage));
             },
         .answer =
             [this](ApiCall& call) {
                 // of() uses the hash's operator[], so an account with no notifications gets an
                 // empty list. mid caps the items at the page size while total counts them all:
                 // with 25 notifications and no per_page, 20 items are returned and total is 25.
                 const QList<Notification>& all = of(call.account->id);
                 call.reply(200, {{QStringLiteral("items"),
                                   jsonList(all.mid(0, call.limit), &NotificationsApi::toJson)},
                                  {QStringLiteral("total"), qint64(all.size())}});
             }},
        {.method = "GET",
         .path = kNotificationsPath + QStringLiteral("/unread-count"),
         .answer =
             [this](ApiCall& call) {
                 const QList<Notification>& all = of(call.account->id);
                 const auto unread = [](const Notification& n) { return !n.read; };
                 // The list is newest first, so the first unread one found is the newest unread;
                 // latest is null when none is unread.
                 const auto newest = std::find_if(all.begin(), all.end(), unread);
                 call.reply(200, {{QStringLiteral("unread"),
                                   qint64(std::count_if(all.begin(), all.end(), unread))},
                                  {QStringLiteral("latest"), newest == all.end()
                                                                 ? QJsonValue(QJsonValue::Null)
                                                                 : QJsonValue(toJson(*newest))}});
             }},
        {.method = "POST",
         .path = kNotificationsPath + QStringLiteral("/{id}/read"),
         .answer =
             [this](ApiCall& call) {
                 // Only a notification in the caller's own list can be marked; marking an
                 // already-read one still answers with no content.
                 if (Notification* notification =
                         call.find(of(call.account->id), kNotificationNotFound)) {
                     notification->read = true;
                     call.noContent();
                 }
             }},
        {.method = "POST",
         .path = kNotificationsPath + QStringLiteral("/read-all"),
         .answer =
             [this](ApiCall& call) {
                 // Only notifications that were unread are counted, so a second read-all answers
                 // 0.
                 qint64 marked = 0;
                 for (Notification& notification : of(call.account->id)) {
                     marked += notification.read ? 0 : 1;
                     notification.read = true;
                 }
                 call.reply(200, {{QStringLiteral("marked"), marked}});
             }},
    };
    m_api->add(routes, table);
}

void NotificationsApi::addControlRoutes(RouteTable& routes) {
    // The account's id of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        const QString& id = call.values.at(0);
        // The account must exist in the shared account store; otherwise the request is refused
        // instead of an empty list being created for it.
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    const auto listed = [this](const ControlCall& call, const QString& account) {
        call.reply(
            {{QStringLiteral("account"), account},
             {QStringLiteral("notifications"), jsonList(of(account), &NotificationsApi::toJson)}});
    };
    const QString path = QStringLiteral("/accounts/{account}/notifications");
    const QList<ControlRoute> table{
        {"GET", path,
         [named, listed](ControlCall& call) {
             if (const QString* account = named(call))
                 listed(call, *account);
         }},
        {"POST", path,
         [this, named](ControlCall& call) {
             const QString* account = named(call);
             if (!account ||
                 !call.check(
                     {JsonField::text("title").optional(), JsonField::text("body").optional(),
                      JsonField::text("type").optional(), JsonField::text("created_at").optional(),
                      JsonField::boolean("read").optional()}))
                 return;
             Notification added;
             // One counter serves every account, so ids are unique across accounts.
             added.id = m_nextId++;
             added.title = call.body.value(QStringLiteral("title")).toString();
             added.body = call.body.value(QStringLiteral("body")).toString();
             added.type = call.body.value(QStringLiteral("type")).toString();
             added.read = call.body.value(QStringLiteral("read")).toBool();
             // The creation time is now unless created_at is given. A created_at that does not
             // parse as ISO-8601 returns 400 before anything is inserted.
             added.createdAt = QDateTime::currentMSecsSinceEpoch();
             if (call.body.contains(QStringLiteral("created_at"))) {
                 const QDateTime at = QDateTime::fromString(
                     call.body.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
                 if (!at.isValid())
                     return call.fail(400, QStringLiteral("\"created_at\" must be an ISO-8601 "
                                                          "date-time"));
                 added.createdAt = at.toMSecsSinceEpoch();
             }
             QList<Notification>& list = of(*account);
             // lower_bound finds the first entry not newer than the added one, which keeps the
             // list newest first. With times 9000 and 5000, an added 7000 goes between them. At an
             // equal time, the new and larger id goes ahead of the existing entries.
             list.insert(std::lower_bound(list.begin(), list.end(), added, newerFirst), added);
             call.reply(toJson(added));
         }},
    };
    addControlTable(routes, table);
}

void NotificationsApi::reset() {
    // Ids restart at 1 along with the emptied lists.
    m_accounts.clear();
    m_nextId = 1;
}

} // namespace pelmora::standin
