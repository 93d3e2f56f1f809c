/*
 * Builds single-service changes and turns them into the JSON a write sends. Each named constructor
 * sets exactly one of the three optional parts.
 */
#include "features/services/service_change.h"

namespace pelmora {

ServiceChange ServiceChange::switching(qint64 serviceId, bool on) {
    ServiceChange change(serviceId);
    change.m_enabled = on;
    return change;
}

ServiceChange ServiceChange::pinning(qint64 serviceId, qint64 nodeId) {
    ServiceChange change(serviceId);
    change.m_proxyNodeId = nodeId;
    return change;
}

ServiceChange ServiceChange::defaultRoute(qint64 serviceId) {
    ServiceChange change(serviceId);
    change.m_clearNode = true;
    return change;
}

QJsonObject ServiceChange::toJson() const {
    // For example, pinning(7, 3) gives {service_id: 7, proxy_node_id: 3}. switching(7, false)
    // still writes enabled: false, because only an empty optional skips the key.
    QJsonObject json{{QStringLiteral("service_id"), m_serviceId}};
    if (m_enabled)
        json.insert(QStringLiteral("enabled"), *m_enabled);
    if (m_proxyNodeId)
        json.insert(QStringLiteral("proxy_node_id"), *m_proxyNodeId);
    if (m_clearNode)
        json.insert(QStringLiteral("clear_node"), true);
    return json;
}

} // namespace pelmora
