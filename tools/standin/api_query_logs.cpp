/*
 * Keeps a DNS query log per account, with rows ordered newest first and trimmed to kCapacity after
 * every insertion. Whether logging is allowed comes from the plan held by the DNS services object;
 * the enabled flag is kept here. noteAnswered records resolved queries only while both allow it,
 * choosing the response type from the name's verdict or from a per-name cache window. The API
 * routes read and change the settings, page through the rows and delete them. The control routes
 * list the log, switch it on or off without the plan check, and inject rows directly.
 */
#include "tools/standin/api_query_logs.h"

#include "tools/standin/api_common.h"
#include "tools/standin/api_dns_services.h"
#include "tools/standin/control_api.h"

#include <QDateTime>
#include <algorithm>

namespace pelmora::standin {

namespace {

const QString kLogsPath = QStringLiteral("/api/user/dns/logs");
constexpr int kPageSize = 100;

/// Whether `row` goes before `other` in a log kept newest first.
bool newerFirst(const QueryLogRow& row, const QueryLogRow& other) {
    // Ties on the timestamp are broken by id, the larger first, so rows that arrive in the same
    // millisecond keep the order they were added in.
    return row.ts != other.ts ? row.ts > other.ts : row.id > other.id;
}

/// Whether the account's log takes new entries: recording is on, the plan
/// includes the log and keeps entries for at least a day.
bool records(bool enabled, const DnsPlan& plan) {
    // A plan with retention 0 records nothing even when the account has logging on.
    return enabled && plan.logsAllowed && plan.retentionDays >= 1;
}

} // namespace

QJsonObject QueryLogsApi::settings(const QString& accountId) const {
    // value() returns a default-constructed log for an unknown account without inserting one.
    // Because rows are newest first, oldest is taken from the last row, and is null for an empty
    // log.
    const AccountLog log = m_accounts.value(accountId);
    const DnsPlan plan = m_services->planOf(accountId);
    return {{QStringLiteral("allowed"), plan.logsAllowed},
            {QStringLiteral("plan_name"), plan.planName},
            {QStringLiteral("retention_days"), plan.retentionDays},
            {QStringLiteral("enabled"), log.enabled},
            {QStringLiteral("stored_rows"), qint64(log.rows.size())},
            {QStringLiteral("oldest"),
             log.rows.isEmpty() ? QJsonValue(QJsonValue::Null) : isoTime(log.rows.last().ts)}};
}

QJsonObject QueryLogsApi::toJson(const QueryLogRow& row) {
    return {{QStringLiteral("id"), row.id},
            {QStringLiteral("ts"), isoTime(row.ts)},
            {QStringLiteral("domain"), row.domain},
            {QStringLiteral("query_type"), row.queryType},
            {QStringLiteral("response_type"), row.responseType},
            {QStringLiteral("response_time_ms"),
             row.responseTimeMs ? QJsonValue(*row.responseTimeMs) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("reason"), textOrNull(row.reason)}};
}

// Any id already on the row is replaced here, so ids reflect the order rows were added in.
// Trimming drops rows from the end, which holds the oldest.
void QueryLogsApi::add(AccountLog& log, QueryLogRow row) {
    row.id = m_nextId++;
    log.rows.insert(std::lower_bound(log.rows.begin(), log.rows.end(), row, newerFirst), row);
    while (log.rows.size() > kCapacity)
        log.rows.removeLast();
}

void QueryLogsApi::addRoutes(RouteTable& routes) {
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = kLogsPath + QStringLiteral("/settings"),
         .answer = [this](ApiCall& call) { call.reply(200, settings(call.account->id)); }},
        {.method = "PUT",
         .path = kLogsPath + QStringLiteral("/settings"),
         .fields = {JsonField::boolean("enabled")},
         .answer = [this](ApiCall& call) { setEnabled(call); }},
        {.method = "GET",
         .path = kLogsPath,
         .pageSize = kPageSize,
         .answer =
             [this](ApiCall& call) {
                 // A copy of the whole log is converted, and call.page picks the requested page
                 // using the route's page size of 100.
                 const AccountLog log = m_accounts.value(call.account->id);
                 call.reply(200, call.page(jsonList(log.rows, &QueryLogsApi::toJson),
                                           QStringLiteral("rows")));
             }},
        {.method = "DELETE",
         .path = kLogsPath,
         .answer =
             [this](ApiCall& call) {
                 // The per-name cache times are cleared too, so the first query after a delete is
                 // logged as direct. The enabled flag is kept.
                 AccountLog& log = m_accounts[call.account->id];
                 const qint64 deleted = log.rows.size();
                 log.rows.clear();
                 log.lastAnswered.clear();
                 call.reply(200, {{QStringLiteral("deleted"), deleted}});
             }},
    };
    m_api->add(routes, table);
}

void QueryLogsApi::setEnabled(const ApiCall& call) {
    const bool on = call.body.value(QLatin1String("enabled")).toBool();
    const DnsPlan plan = m_services->planOf(call.account->id);
    AccountLog& log = m_accounts[call.account->id];
    // Switching off is always allowed, so a plan that lost the log can stop it.
    if (on && !log.enabled && !plan.logsAllowed)
        return call.fail(
            {403, QStringLiteral("logs_not_allowed"),
             QStringLiteral(
                 "تاریخچهٔ درخواست‌ها در پلن %1 شما نیست.")
                 .arg(plan.planName.isEmpty() ? QStringLiteral("فعلی") : plan.planName)});
    log.enabled = on;
    call.reply(200, settings(call.account->id));
}

void QueryLogsApi::noteAnswered(const QString& accountId, const QString& name, const QString& type,
                                qint64 arrivedAt, qint64 elapsedMs) {
    // Queries with no account, and names ending in the probe suffix, are never logged.
    if (accountId.isEmpty() || name.endsWith(m_probeSuffix))
        return;
    const auto found = m_accounts.find(accountId);
    // find is used instead of operator[], so an account that never touched its settings gets no
    // entry here.
    if (found == m_accounts.end() || !records(found->enabled, m_services->planOf(accountId)))
        return;
    const NameVerdict verdict = m_services->verdictFor(accountId, name);
    const QString key = name + QLatin1Char(' ') + type;
    // The key is the name plus the query type, so A and AAAA are timed separately. A first
    // sighting defaults to -kCacheMs, which makes it direct. A repeat less than kCacheMs after the
    // previous one is cached.
    const qint64 last = found->lastAnswered.value(key, -kCacheMs);
    // The time is updated even when the verdict decides the type, so the window always counts from
    // the latest query.
    found->lastAnswered.insert(key, arrivedAt);
    QueryLogRow row;
    row.ts = arrivedAt;
    row.domain = name;
    row.queryType = type;
    row.responseType = !verdict.responseType.isEmpty() ? verdict.responseType
                       : arrivedAt - last < kCacheMs   ? QStringLiteral("cached")
                                                       : QStringLiteral("direct");
    row.responseTimeMs = elapsedMs;
    row.reason = verdict.reason;
    add(*found, row);
}

void QueryLogsApi::addControlRoutes(RouteTable& routes) {
    // The account of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        const QString& id = call.values.at(0);
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    const auto listed = [this](const ControlCall& call, const QString& account) {
        call.reply({{QStringLiteral("account"), account},
                    {QStringLiteral("settings"), settings(account)},
                    {QStringLiteral("rows"),
                     jsonList(m_accounts.value(account).rows, &QueryLogsApi::toJson)}});
    };
    const QString path = QStringLiteral("/dns/{account}/logs");
    const QList<ControlRoute> table{
        {"GET", path,
         [named, listed](ControlCall& call) {
             if (const QString* account = named(call))
                 listed(call, *account);
         }},
        {"PUT", path + QStringLiteral("/settings"),
         [this, named, listed](ControlCall& call) {
             const QString* account = named(call);
             if (!account || !call.check({JsonField::boolean("enabled")}))
                 return;
             // The control switch sets the flag without the plan check, so tests can turn logging
             // on for any plan.
             m_accounts[*account].enabled = call.body.value(QLatin1String("enabled")).toBool();
             listed(call, *account);
         }},
        {"POST", path,
         [this, named, listed](ControlCall& call) {
             const QString* account = named(call);
             if (!account)
                 return;
             const QJsonValue rows = call.body.value(QLatin1String("rows"));
             if (!rows.isArray())
                 return call.fail(400, QStringLiteral("\"rows\" must be a list of rows"));
             const QList<JsonField> fields{
                 JsonField::nonEmptyText("domain"),
                 JsonField::text("ts").optional(),
                 JsonField::text("query_type").optional(),
                 JsonField::text("response_type").optional(),
                 JsonField::integer("response_time_ms", 0, 600000).optional(),
                 JsonField::text("reason").optional(),
             };
             // Every row is checked before any is added, so one bad row leaves the log unchanged.
             QList<QueryLogRow> added;
             for (const QJsonValue& value : rows.toArray()) {
                 const QJsonObject object = value.toObject();
                 if (!value.isObject())
                     return call.fail(400, QStringLiteral("every row must be an object"));
                 for (const JsonField& field : fields) {
                     // An explicit null response_time_ms skips the integer check and leaves the
                     // row without a time, which lists as null. Otherwise the value must be an
                     // integer from 0 to 600000.
                     const bool nullTime = field.key == QLatin1String("response_time_ms") &&
                                           object.value(field.key).isNull();
                     if (!nullTime && !field.problem(object).isEmpty())
                         return call.fail(400, field.rule());
                 }
                 QueryLogRow row;
                 // Defaults for injected rows: the current time, query type A and response type
                 // direct.
                 row.ts = QDateTime::currentMSecsSinceEpoch();
                 if (object.contains(QLatin1String("ts"))) {
                     const QDateTime at = QDateTime::fromString(
                         object.value(QLatin1String("ts")).toString(), Qt::ISODateWithMs);
                     if (!at.isValid())
                         return call.fail(400, QStringLiteral("\"ts\" must be an ISO-8601 "
                                                              "date-time"));
                     row.ts = at.toMSecsSinceEpoch();
                 }
                 row.domain = object.value(QLatin1String("domain")).toString();
                 row.queryType =
                     object.value(QLatin1String("query_type")).toString(QStringLiteral("A"));
                 row.responseType = object.value(QLatin1String("response_type"))
                                        .toString(QStringLiteral("direct"));
                 const QJsonValue time = object.value(QLatin1String("response_time_ms"));
                 if (time.isDouble())
                     row.responseTimeMs = time.toInteger();
                 row.reason = object.value(QLatin1String("reason")).toString();
                 added.append(row);
             }
             AccountLog& log = m_accounts[*account];
             // add gives each injected row its id, position and the capacity trim. Injected rows
             // are stored whether or not logging is enabled or allowed by the plan.
             for (const QueryLogRow& row : std::as_const(added))
                 add(log, row);
             listed(call, *account);
         }},
    };
    addControlTable(routes, table);
}

void QueryLogsApi::reset() {
    // Ids restart at 1 along with the emptied logs.
    m_accounts.clear();
    m_nextId = 1;
}

} // namespace pelmora::standin
