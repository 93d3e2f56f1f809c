/*
 * Parses one registered-address object. A numeric id is required, and the two flags are true only
 * for JSON true. The optional texts stay unset when identityText yields nothing for them.
 */
#include "features/identity/authorized_ip.h"

#include "core/network/lenient_json.h"
#include "features/identity/identity_json.h"

namespace pelmora {

AuthorizedIp AuthorizedIp::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    const std::optional<qint64> id = json.integer(QLatin1StringView("id"));
    // Without an id the address could not be removed, so the whole object is rejected.
    if (!id)
        LenientJson::fail();
    AuthorizedIp address;
    address.m_id = *id;
    // A missing ip becomes an empty string instead of failing the read.
    address.m_ip = identityText(object, QLatin1StringView("ip")).value_or(QString());
    address.m_isActive = json.isTrue(QLatin1StringView("is_active"));
    address.m_asnOrg = identityText(object, QLatin1StringView("asn_org"));
    address.m_isCurrent = json.isTrue(QLatin1StringView("is_current"));
    address.m_inactiveReason = identityText(object, QLatin1StringView("inactive_reason"));
    return address;
}

} // namespace pelmora
