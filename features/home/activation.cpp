#include "features/home/activation.h"

#include "core/network/lenient_json.h"

namespace pelmora {

namespace {
/// A key that must hold a boolean when it is there at all.
void requireBoolOrAbsent(const QJsonObject& json, QLatin1StringView key) {
    const QJsonValue value = json.value(key);
    if (!value.isUndefined() && !value.isNull() && !value.isBool())
        LenientJson::fail();
}
} // namespace

Activation Activation::fromJson(const QJsonObject& json) {
    const LenientJson read(json);
    // Read for their types only: a reply that has them wrong is not trusted.
    (void)read.integer(QLatin1StringView("ip_count"));
    (void)read.integer(QLatin1StringView("token_count"));
    (void)read.text(QLatin1StringView("serving_via"));
    requireBoolOrAbsent(json, QLatin1StringView("may_control_services"));
    (void)read.text(QLatin1StringView("plan_name"));
    return Activation(read.isTrue(QLatin1StringView("needs_activation")),
                      read.isTrue(QLatin1StringView("has_identity")),
                      read.isTrue(QLatin1StringView("ever_served")),
                      read.isTrue(QLatin1StringView("is_paid")));
}

} // namespace pelmora
