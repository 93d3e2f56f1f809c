#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class IdentityApi;
class RouteTable;

/// One DoH query the endpoint received at a device address of an account,
/// as the console check counts it.
struct ConsoleQuery {
    qint64 at = 0; // ms since the epoch: when the question arrived
    QString domain;
    QString type;
    /// The registered address the query came from: the pretended network's
    /// address when it was registered as the query arrived, else "".
    QString from;
    /// Answered through the service, by the account's switch as the query
    /// arrived; counts only once the query was answered.
    bool served = true;
    bool answered = false; // the endpoint itself sent the answer
};

/// The console and TV set-up and the live check of a home network: the
/// public set-up (the DNS addresses to type into a device, the devices'
/// menu paths, the notes and the carrier-grade NAT notice), and the verdict
/// for the caller's account, computed from its registered addresses, the
/// pretended network and the DoH queries the endpoint really answered at the
/// account's devices (the check needs the caller's access token). The
/// control requests replace the set-up, set the window and whether the
/// home's queries are served, force a verdict and count the check requests.
/// The replies are listed in README.md ("Consoles").
class ConsolesApi {
public:
    /// The most queries an account keeps; the oldest go first.
    static constexpr qsizetype kCapacity = 1000;
    /// The most example queries a verdict carries.
    static constexpr qsizetype kEvidence = 5;
    static constexpr qint64 kDefaultWindowSeconds = 600;

    ConsolesApi(ApiContext* api, const IdentityApi* identity, QString resolverHost)
        : m_api(api)
        , m_identity(identity)
        , m_probeSuffix(QStringLiteral(".probe.") + std::move(resolverHost).toLower())
        , m_setup(defaultSetup()) {}

    /// Two documentation addresses, four devices (three consoles and a
    /// television that takes one address), two notes and the NAT notice.
    static QJsonObject defaultSetup();

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Restores the default set-up and forgets every query, setting and
    /// forced verdict.
    void reset();

    /// The DoH endpoint received a query for `name` (normalised) of `type`
    /// at a device address of `accountId` ("" for none). Kept with where it
    /// came from and whether it is served, both as they are now; the
    /// identity probes' one-time names are left out.
    void noteArrived(const QString& accountId, const QString& name, const QString& type);
    /// The endpoint answered that query itself; `arrivedAt` is when it
    /// arrived, which tells it from an unanswered twin.
    void noteAnswered(const QString& accountId, const QString& name, const QString& type,
                      qint64 arrivedAt);

private:
    struct AccountConsoles {
        /// "window_seconds" and "served" (whether the home's queries are
        /// answered through the service).
        QJsonObject settings;
        /// "state" (a text) and "reply" (an object merged over the
        /// computed reply), each when forced; empty when nothing is.
        QJsonObject forced;
        QList<ConsoleQuery> queries; // oldest first
    };

    AccountConsoles& of(const QString& accountId);
    /// The ConsoleCheck reply for the account now.
    QJsonObject check(const QString& accountId) const;
    /// How many console-check requests reached the route: {"total",
    /// "accounts":{id: n}} (by the account whose valid token they carried).
    QJsonObject checkRequests() const;

    ApiContext* m_api;
    const IdentityApi* m_identity;
    QString m_probeSuffix;
    QJsonObject m_setup;
    QHash<QString, AccountConsoles> m_accounts; // by account id
};

} // namespace pelmora::standin
