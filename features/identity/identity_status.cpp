/*
 * Turns the status reply into an IdentityStatus and exposes its fields to QML. fromJson reads the
 * ips array entry by entry. It reads counts and booleans through LenientJson and the optional
 * texts through identityText or identityNonEmptyText. blockReasonOf maps the block reason text to
 * IpBlockReason. The QML accessors wrap each value in a QVariant and give an invalid QVariant
 * where a field is none.
 */
#include "features/identity/identity_status.h"

#include "core/network/lenient_json.h"
#include "features/identity/identity_json.h"

#include <QJsonArray>

namespace pelmora {

namespace {
// An empty or missing reason is none; any text other than the three known ones becomes unknown, so
// an unrecognised reason from the service still counts as a reason.
std::optional<IpBlockReason> blockReasonOf(const QJsonObject& object) {
    const std::optional<QString> written =
        identityNonEmptyText(object, QLatin1StringView("current_ip_block_reason"));
    if (!written)
        return std::nullopt;
    if (*written == QLatin1StringView("datacenter"))
        return IpBlockReason::datacenter;
    if (*written == QLatin1StringView("foreign"))
        return IpBlockReason::foreign;
    if (*written == QLatin1StringView("cgnat"))
        return IpBlockReason::cgnat;
    return IpBlockReason::unknown;
}
} // namespace

IdentityStatus IdentityStatus::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    IdentityStatus status;
    const QJsonArray entries = json.array(QLatin1StringView("ips"));
    for (const QJsonValue& entry : entries) {
        if (entry.isObject())
            status.m_ips.append(AuthorizedIp::fromJson(entry.toObject()));
    }
    // A missing count becomes 0; with both counts at 0, activeCount < maxIps is false, so
    // currentIpIsRegisterable stays false.
    status.m_activeCount = json.integer(QLatin1StringView("active_count")).value_or(0);
    status.m_maxIps = json.integer(QLatin1StringView("max_ips")).value_or(0);
    status.m_currentIp = identityNonEmptyText(object, QLatin1StringView("current_ip"));
    status.m_currentIpRegistered = json.isTrue(QLatin1StringView("current_ip_registered"));
    status.m_currentIpWarning = identityText(object, QLatin1StringView("current_ip_warning"));
    status.m_currentIpBlocked = json.isTrue(QLatin1StringView("current_ip_blocked"));
    status.m_currentIpBlockReason = blockReasonOf(object);
    status.m_currentIpOrg = identityText(object, QLatin1StringView("current_ip_org"));
    status.m_dnsIp = identityText(object, QLatin1StringView("dns_ip"));
    status.m_dnsIpOrg = identityText(object, QLatin1StringView("dns_ip_org"));
    status.m_currentIpCountry = identityText(object, QLatin1StringView("current_ip_country"));
    status.m_dualStack = json.isTrue(QLatin1StringView("dual_stack"));
    return status;
}

bool IdentityStatus::currentIpIsRegisterable() const {
    // Example: activeCount 2 and maxIps 3 with an unregistered, unblocked current address give
    // true; at 3 of 3 the same address gives false.
    return m_currentIp && !m_currentIpRegistered && !m_currentIpBlocked && m_activeCount < m_maxIps;
}

QVariantList IdentityStatus::qmlIps() const {
    QVariantList list;
    list.reserve(m_ips.size());
    for (const AuthorizedIp& address : m_ips)
        list.append(QVariant::fromValue(address));
    return list;
}

QVariant IdentityStatus::qmlCurrentIpBlockReason() const {
    if (!m_currentIpBlockReason)
        return {};
    return QVariant::fromValue(IpBlockReasonQmlNs::Reason(*m_currentIpBlockReason));
}

} // namespace pelmora
