#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class DevicesApi;
class RequestJournal;
class RouteTable;

/// Where an account stands on its way into service: whether it has a
/// device with a resolver address, whether the resolver has really answered
/// a DoH query sent to one of them, and whether its plan is paid (set
/// through the control channel). The reply and the control request are
/// listed in README.md ("Activation").
class ActivationApi {
public:
    ActivationApi(ApiContext* api, const RequestJournal* journal, const DevicesApi* devices)
        : m_api(api)
        , m_journal(journal)
        , m_devices(devices) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every paid mark and override.
    void reset() { m_overrides.clear(); }

private:
    QJsonObject activationOf(const QString& accountId) const;

    ApiContext* m_api;
    const RequestJournal* m_journal;
    const DevicesApi* m_devices;
    /// By account id: "is_paid" and, when set, "needs_activation".
    QHash<QString, QJsonObject> m_overrides;
};

} // namespace pelmora::standin
