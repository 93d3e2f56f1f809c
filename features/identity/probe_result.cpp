/*
 * Builds a ProbeResult from a poll reply: the status text selects the outcome, and four optional
 * texts are kept as optional, so a missing key stays distinct from an empty one.
 */
#include "features/identity/probe_result.h"

#include "features/identity/identity_json.h"

namespace pelmora {

ProbeResult ProbeResult::fromJson(const QJsonObject& object) {
    ProbeResult result;
    const QString status = identityText(object, QLatin1StringView("status")).value_or(QString());
    // The comparison is exact and case-sensitive; an unmatched or missing status leaves the
    // default pending outcome.
    if (status == QLatin1StringView("matched"))
        result.m_outcome = ProbeOutcome::matched;
    else if (status == QLatin1StringView("mismatch"))
        result.m_outcome = ProbeOutcome::mismatch;
    else if (status == QLatin1StringView("expired"))
        result.m_outcome = ProbeOutcome::expired;
    result.m_diagnosis = identityText(object, QLatin1StringView("diagnosis"));
    result.m_dnsIp = identityText(object, QLatin1StringView("dns_ip"));
    result.m_httpIp = identityText(object, QLatin1StringView("http_ip"));
    result.m_message = identityText(object, QLatin1StringView("message"));
    return result;
}

} // namespace pelmora
