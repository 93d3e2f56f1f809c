#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::standin {

class ApiContext;
class RouteTable;
struct ApiCall;

/// One public address registered for an account.
struct RegisteredAddress {
    qint64 id = 0;
    QString ip;
    QString org;
    qint64 createdAt = 0; // ms since the epoch
};

/// One probe of a registration: its one-time host name, whose lookup at a
/// device address of the same account proves the address.
struct IdentityProbe {
    QString nonce;
    QString hostname; // "<nonce>.probe.<resolver host>", in lower case
    QString accountId;
    QString requestedIp;
    qint64 issuedAt = 0;   // ms since the epoch
    qint64 lifetimeMs = 0; // from issuing to expiry
    bool seen = false;     // the DoH endpoint received the lookup at the account's device
    bool used = false;     // confirmed
};

/// The account's network identity: the status of the network the stand-in
/// pretends the client is on, the proving probes and the registered
/// addresses (every route needs the caller's access token); and the control
/// requests that script the network, the limit and the probes' outcome. The
/// replies and refusals are listed in README.md ("Network identity").
class IdentityApi {
public:
    IdentityApi(ApiContext* api, QString resolverHost)
        : m_api(api)
        , m_resolverHost(std::move(resolverHost).toLower()) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every address, probe and script.
    void reset();

    /// The DoH endpoint received a query for `name` (normalised) at a device
    /// address of `accountId` (empty: at no device's address).
    void noteDohQuery(const QString& name, const QString& accountId);
    /// How many addresses the account has registered, and how many it may.
    std::pair<qint64, qint64> addressUsage(const QString& accountId) const;
    /// The pretended network's current address of the account ("" for none).
    QString currentIpOf(const QString& accountId) const;
    /// The addresses the account has registered, oldest first.
    QStringList registeredIpsOf(const QString& accountId) const;

private:
    struct AccountIdentity {
        /// The pretended network: "ip" ("" for none), "org", "country",
        /// "warning", "block_reason" (texts, "" for none), "blocked",
        /// "dual_stack".
        QJsonObject network;
        qint64 maxIps = 3;
        /// "outcome" ("auto", "pending", "mismatch", "expired"), "message"
        /// ("" for none), "lifetime_s".
        QJsonObject probe;
        QList<RegisteredAddress> ips; // oldest first
        /// A DoH query at one of the account's device addresses was seen.
        bool dnsSeen = false;
    };

    AccountIdentity& of(const QString& accountId);
    QString currentIp(const AccountIdentity& entry) const;
    QJsonObject status(const AccountIdentity& entry) const;
    QJsonObject toJson(const RegisteredAddress& address, const QString& current) const;
    /// "pending", "matched", "mismatch" or "expired" now.
    QString outcomeOf(const IdentityProbe& probe) const;
    QJsonObject verdict(const IdentityProbe& probe) const;
    /// The caller's probe named by `nonce`, or null.
    IdentityProbe* probeOf(const ApiCall& call, const QString& nonce);
    void startProbe(const ApiCall& call);
    void confirm(const ApiCall& call);

    ApiContext* m_api;
    QString m_resolverHost;
    QHash<QString, AccountIdentity> m_accounts; // by account id
    QHash<QString, IdentityProbe> m_probes;     // by nonce
    qint64 m_nextId = 1;
};

} // namespace pelmora::standin
