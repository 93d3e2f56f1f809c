#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::standin {

class ApiContext;
class DnsServicesApi;
class RouteTable;
struct ApiCall;

/// One entry of an account's query log.
struct QueryLogRow {
    qint64 id = 0;
    qint64 ts = 0; // ms since the epoch: when the question arrived
    QString domain;
    QString queryType;
    QString responseType;
    std::optional<qint64> responseTimeMs;
    QString reason; // "" for none
};

/// The account's query log: its settings (recording on or off, within what
/// the plan allows), its entries newest first and clearing them (every
/// route needs the caller's access token); and the control requests that
/// switch recording and add entries directly. The log is filled from the
/// DoH queries the endpoint really answered at a device address of the
/// account while recording is on. The replies and refusals are listed in
/// README.md ("Query logs").
class QueryLogsApi {
public:
    /// The most entries an account keeps; the oldest go first.
    static constexpr qsizetype kCapacity = 1000;
    /// A name and type answered again within this time counts as "cached".
    static constexpr qint64 kCacheMs = 60000;

    QueryLogsApi(ApiContext* api, const DnsServicesApi* services, QString resolverHost)
        : m_api(api)
        , m_services(services)
        , m_probeSuffix(QStringLiteral(".probe.") + std::move(resolverHost).toLower()) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every entry and setting.
    void reset();

    /// The DoH endpoint answered a query for `name` (normalised) of `type`
    /// at a device address of `accountId` ("" for none), that arrived at
    /// `arrivedAt` and took `elapsedMs`. Logged while the account records,
    /// except the identity probes' one-time names.
    void noteAnswered(const QString& accountId, const QString& name, const QString& type,
                      qint64 arrivedAt, qint64 elapsedMs);

private:
    struct AccountLog {
        bool enabled = false;
        QList<QueryLogRow> rows; // newest first
        /// When each "name type" was last answered, for "cached".
        QHash<QString, qint64> lastAnswered;
    };

    /// The LogSettings reply.
    QJsonObject settings(const QString& accountId) const;
    static QJsonObject toJson(const QueryLogRow& row);
    /// Adds `row` in its place (newest first), dropping the oldest beyond
    /// the capacity.
    void add(AccountLog& log, QueryLogRow row);
    void setEnabled(const ApiCall& call);

    ApiContext* m_api;
    const DnsServicesApi* m_services;
    QString m_probeSuffix;
    QHash<QString, AccountLog> m_accounts; // by account id
    qint64 m_nextId = 1;
};

} // namespace pelmora::standin
