#pragma once

#include <QJsonObject>
#include <optional>

namespace pelmora {

/// One change of one service, as a write sends it: switching it on or off,
/// pinning an exit node, or returning it to the default route. Immutable;
/// made only through the three named constructors, so a change is always
/// exactly one of them.
class ServiceChange {
public:
    static ServiceChange switching(qint64 serviceId, bool on);
    static ServiceChange pinning(qint64 serviceId, qint64 nodeId);
    static ServiceChange defaultRoute(qint64 serviceId);

    qint64 serviceId() const { return m_serviceId; }
    /// `service_id` and the one key of the change.
    QJsonObject toJson() const;

    friend bool operator==(const ServiceChange&, const ServiceChange&) = default;

private:
    explicit ServiceChange(qint64 serviceId)
        : m_serviceId(serviceId) {}

    qint64 m_serviceId = 0;
    std::optional<bool> m_enabled;
    std::optional<qint64> m_proxyNodeId;
    bool m_clearNode = false;
};

} // namespace pelmora
