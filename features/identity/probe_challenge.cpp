/*
 * Builds a ProbeChallenge from the start reply, reading its two texts through identityText and
 * storing empty text for any key that is missing.
 */
#include "features/identity/probe_challenge.h"

#include "features/identity/identity_json.h"

namespace pelmora {

ProbeChallenge ProbeChallenge::fromJson(const QJsonObject& object) {
    ProbeChallenge challenge;
    challenge.m_nonce = identityText(object, QLatin1StringView("nonce")).value_or(QString());
    challenge.m_hostname = identityText(object, QLatin1StringView("hostname")).value_or(QString());
    return challenge;
}

} // namespace pelmora
