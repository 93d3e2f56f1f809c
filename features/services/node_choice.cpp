/*
 * Builds a NodeChoice from one node entry of a reply: an integer id is required, the name falls
 * back to an empty text, and country code and route description stay optional.
 */
#include "features/services/node_choice.h"

#include "core/network/lenient_json.h"
#include "features/services/services_json.h"

namespace pelmora {

NodeChoice NodeChoice::fromJson(const QJsonObject& json) {
    const LenientJson read(json);
    const std::optional<qint64> id = read.integer(QLatin1StringView("id"));
    if (!id)
        LenientJson::fail();
    return NodeChoice(*id, services_json::textOr(json, QLatin1StringView("name"), QString()),
                      read.text(QLatin1StringView("country_code")),
                      read.text(QLatin1StringView("route_description")),
                      read.isTrue(QLatin1StringView("is_premium")));
}

} // namespace pelmora
