/*
 * Reads one service entry of the profile reply into a ServiceState. It exposes the optional node
 * ids to QML as a value or as undefined.
 */
#include "features/services/service_state.h"

#include "core/network/lenient_json.h"
#include "features/services/services_json.h"

namespace pelmora {

namespace {
// An absent id becomes an invalid QVariant, which QML sees as undefined.
QVariant optionalId(const std::optional<qint64>& id) {
    return id ? QVariant(*id) : QVariant();
}
} // namespace

ServiceState ServiceState::fromJson(const QJsonObject& json) {
    const LenientJson read(json);
    const std::optional<qint64> id = read.integer(QLatin1StringView("id"));
    // A service without an integer id rejects the whole reply, just as a node without one does.
    if (!id)
        LenientJson::fail();
    // Read for their types only.
    (void)read.text(QLatin1StringView("description"));
    (void)read.integer(QLatin1StringView("domain_count"));
    Fields fields;
    fields.id = *id;
    fields.name = services_json::textOr(json, QLatin1StringView("name"), QString());
    fields.icon = read.text(QLatin1StringView("icon"));
    fields.isPremium = read.isTrue(QLatin1StringView("is_premium"));
    fields.enabled = read.isTrue(QLatin1StringView("enabled"));
    // The pinned node and the effective node are read separately, and either may be absent.
    fields.proxyNodeId = read.integer(QLatin1StringView("proxy_node_id"));
    fields.effectiveNodeId = read.integer(QLatin1StringView("effective_node_id"));
    return ServiceState(std::move(fields));
}

QVariant ServiceState::qmlProxyNodeId() const {
    return optionalId(m_fields.proxyNodeId);
}

QVariant ServiceState::qmlEffectiveNodeId() const {
    return optionalId(m_fields.effectiveNodeId);
}

} // namespace pelmora
