#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>

namespace pelmora::standin {

class ApiContext;
class RouteTable;
struct ApiCall;

/// What the account's plan allows of the DNS settings; scripted through the
/// control channel, shared by the services, filters and query-log areas.
struct DnsPlan {
    QString planName = QStringLiteral("پایه");
    /// None: no limit; 0: nothing may be changed; n: at most n services away
    /// from "on, default route".
    std::optional<qint64> maxControllable = 3;
    bool mayChooseNode = true;
    /// Whether premium services (and premium nodes) work on this plan.
    bool premium = true;
    bool filtersAllowed = true;
    bool logsAllowed = true;
    qint64 retentionDays = 7;
};

/// How the service treats a looked-up name for an account, for its query log.
struct NameVerdict {
    QString responseType; // "blocked", "proxied" or "" (answered without either)
    QString reason;       // "filter:<category>" or "service:<id>"; "" with no verdict
};

/// The account's DNS settings: the services with their exit nodes
/// (GET/PUT /api/user/dns/services) and the content filters with safe
/// search (GET/PUT /api/user/dns/filters), each reply the whole state; the
/// plan's rules are enforced here. Every route needs the caller's access
/// token. The catalogue is DnsCatalogue's; what each account changed is kept
/// until the next reset. The replies and refusals are listed in README.md
/// ("DNS services").
class DnsServicesApi {
public:
    explicit DnsServicesApi(ApiContext* api)
        : m_api(api) {}

    void addRoutes(RouteTable& routes);
    /// The plan and the summary of an account's DNS settings; the query-log
    /// area adds its own control requests.
    void addControlRoutes(RouteTable& routes);
    /// Forgets every account's settings and plan.
    void reset();

    /// The account's plan (the default one for an account never seen).
    DnsPlan planOf(const QString& accountId) const;
    /// "blocked" when `name` is on the list of a filter the account enabled,
    /// else "proxied" when it is a name of a service that works for the
    /// account and is on, else no verdict.
    NameVerdict verdictFor(const QString& accountId, const QString& name) const;

private:
    /// One service's state for an account; a service without one is on,
    /// on the default route.
    struct ServiceChoice {
        bool enabled = true;
        std::optional<qint64> pinned;
    };
    struct AccountDns {
        DnsPlan plan;
        QHash<qint64, ServiceChoice> services; // by service id
        QSet<QString> filters;                 // enabled filter categories
        bool safeSearch = false;
    };

    AccountDns& of(const QString& accountId) { return m_accounts[accountId]; }
    /// The ProfileState reply.
    QJsonObject profile(const QString& accountId) const;
    /// The FiltersState reply.
    QJsonObject filters(const QString& accountId) const;
    void applyServices(const ApiCall& call);
    void applyFilters(const ApiCall& call);

    ApiContext* m_api;
    QHash<QString, AccountDns> m_accounts; // by account id
};

} // namespace pelmora::standin
