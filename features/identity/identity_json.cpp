/*
 * Reads optional text fields of an identity reply: a missing or null key gives none, a non-string
 * value goes to LenientJson::fail, and the non-empty variant also turns an empty string into none.
 */
#include "features/identity/identity_json.h"

#include "core/network/lenient_json.h"

#include <QJsonValue>

namespace pelmora {

std::optional<QString> identityText(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        LenientJson::fail();
    return value.toString();
}

std::optional<QString> identityNonEmptyText(const QJsonObject& object, QLatin1StringView key) {
    std::optional<QString> text = identityText(object, key);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace pelmora
