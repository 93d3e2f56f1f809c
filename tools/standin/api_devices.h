#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class AuthApi;
class HttpExchange;
class RouteTable;
struct ApiRequest;

/// One device of an account and its personal resolver address. The address
/// is the resolver base and "/dns-query/" + the device's secret token; a
/// revoked token leaves the device without either.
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

    /// The API's device object: {"id","label","platform","model",
    /// "app_version","doh_url","dot_hostname","token_prefix","has_token",
    /// "last_seen_at","created_at"}; texts that are missing are null. The
    /// address starts with `resolverBase`, the DoT name ends with `resolverHost`.
    QJsonObject toJson(const QString& resolverHost, const QString& resolverBase) const;
};

/// What an account's plan allows.
struct DevicePlan {
    int maxDevices = 3;
    /// At the cap, a new device signs the oldest ones out (single-device
    /// plans) instead of being refused.
    bool signOutOldest = false;
    QString planName = QStringLiteral("پایه");

    QJsonObject toJson() const;
};

/// The account's devices: register, list, rotate, rename and revoke.
///
/// API routes (each needs "Authorization: Bearer <valid access token>",
/// else 401 token_invalid):
/// - POST /api/user/devices {"label","platform","model","app_version",
///   "device_id_hash"} (all texts, device_id_hash not empty; else 422 with a
///   list of field errors, recorded as unexpected): the device of that
///   device_id_hash when the account has it already (200; label, platform,
///   model and app_version updated, a fresh token when its token was
///   revoked), else a new one (201). At the plan's cap a new device is
///   refused 409 device_cap, or, when the plan signs out the oldest, takes
///   their place. The reply carries "signed_out", the labels of the devices
///   it replaced.
/// - GET /api/user/devices: {"items","max_devices","used","plan_name",
///   "issuing_available"}, oldest device first.
/// - POST /api/user/devices/{id}/rotate: a fresh token and address.
/// - PATCH /api/user/devices/{id} {"label"}: renamed.
/// - DELETE /api/user/devices/{id}: 204; the device is gone.
/// A device of another account, or none, is 404 device_not_found. While
/// issuing is switched off, registration and rotation answer 503
/// issuing_unavailable. A device_id_hash marked as enrolled elsewhere is
/// refused 409 device_already_enrolled.
///
/// Control routes (plans, devices, the switches): see README.md.
class DevicesApi {
public:
    DevicesApi(ApiContext* api, AuthApi* auth, QString resolverHost)
        : m_api(api)
        , m_auth(auth)
        , m_resolverHost(std::move(resolverHost)) {}

    /// "https://resolver.example:8443": what every address starts with.
    void setResolverBase(const QString& base) { m_resolverBase = base; }

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every device, plan and switch.
    void reset();

    /// The id of the device whose current address has the path `path`, or
    /// null; that device counts as seen now.
    QJsonValue deviceOfPath(const QString& path);

private:
    struct AccountDevices {
        DevicePlan plan;
        QList<Device> devices; // oldest first
    };

    void registerDevice(HttpExchange* exchange, const ApiRequest& request);
    void listDevices(HttpExchange* exchange, const ApiRequest& request);
    /// Rotate, rename and revoke: the routes below /api/user/devices/.
    void changeDevice(HttpExchange* exchange, const ApiRequest& request);
    /// The arrive step: counts the request, and refuses a body that lacks
    /// the keys the route needs.
    void checkRequest(HttpExchange* exchange, const ApiRequest& request);
    QJsonObject controlDevice(const Device& device) const;
    QJsonObject controlAccount(const QString& accountId) const;

    ApiContext* m_api;
    AuthApi* m_auth;
    QString m_resolverHost;
    QString m_resolverBase;
    QHash<QString, AccountDevices> m_accounts; // by account id
    QSet<QString> m_enrolledElsewhere;         // device_id_hash values
    bool m_issuing = true;
    qint64 m_nextId = 1;
};

} // namespace pelmora::standin
