#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class RouteTable;
struct ApiCall;

/// One device of an account. Its resolver address is the DoH base and
/// "/dns-query/" + its secret token; a revoked token leaves it without one.
struct Device {
    qint64 id = 0;
    QString label;
    QString platform;
    QString model;
    QString appVersion;
    QString deviceIdHash;
    QString token; // empty once revoked
    qint64 createdAt = 0;
    qint64 lastSeenAt = 0; // ms since the epoch: the last registration or DoH query
};

/// The account's devices: register, list, rotate, rename and revoke (every
/// route needs the caller's access token), with the plan's cap, the
/// enrolled-elsewhere marks and the issuing switch; their control requests.
/// The replies and refusals are listed in README.md ("Devices").
class DevicesApi {
public:
    DevicesApi(ApiContext* api, QString resolverHost)
        : m_api(api)
        , m_resolverHost(std::move(resolverHost)) {
        reset();
    }

    /// "https://resolver.example:8443": what every address starts with.
    void setResolverBase(const QString& base) { m_resolverBase = base; }

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every device, plan and switch.
    void reset();

    /// The id of the device whose current address has the path `path`, or
    /// null; that device counts as seen now.
    QJsonValue deviceOfPath(const QString& path);
    /// The ids of the account's devices, oldest first.
    QList<qint64> deviceIdsOf(const QString& accountId) const;
    /// The id of the account that holds the device `deviceId` (as
    /// deviceOfPath gives it), or "" for null or an unknown device.
    QString accountOfDevice(const QJsonValue& deviceId) const;

private:
    struct AccountDevices {
        /// What the plan allows: "max_devices", whether a new device at that
        /// cap signs the oldest ones out ("sign_out_oldest", for
        /// single-device plans) instead of being refused, and its name.
        QJsonObject plan{{QStringLiteral("max_devices"), 3},
                         {QStringLiteral("sign_out_oldest"), false},
                         {QStringLiteral("plan_name"), QStringLiteral("پایه")}};
        QList<Device> devices; // oldest first
    };

    void registerDevice(const ApiCall& call);
    bool issuing() const { return m_issuing.value(QLatin1String("available")).toBool(); }
    /// The API's device object; the control channel's adds the token and
    /// the device_id_hash.
    QJsonObject toJson(const Device& device, bool forControl = false) const;

    ApiContext* m_api;
    QString m_resolverHost;
    QString m_resolverBase;
    QHash<QString, AccountDevices> m_accounts; // by account id
    QSet<QString> m_enrolledElsewhere;         // device_id_hash values
    /// {"available"}: whether new addresses can be issued.
    QJsonObject m_issuing;
    qint64 m_nextId = 1;
};

} // namespace pelmora::standin
