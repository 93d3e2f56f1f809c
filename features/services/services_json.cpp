/*
 * Reads lists and fields of the services replies, either leniently or by failing the read through
 * LenientJson::fail.
 */
#include "features/services/services_json.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>

namespace pelmora::services_json {

namespace {
// Keeps only the object entries; for example, [{}, 3, null] yields one object.
QList<QJsonObject> objectsOf(const QJsonArray& entries) {
    QList<QJsonObject> objects;
    for (const QJsonValue& entry : entries) {
        if (entry.isObject())
            objects.append(entry.toObject());
    }
    return objects;
}
} // namespace

QList<QJsonObject> lenientObjects(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    return value.isArray() ? objectsOf(value.toArray()) : QList<QJsonObject>();
}

QList<QJsonObject> strictObjects(const QJsonObject& object, QLatin1StringView key) {
    // LenientJson decides what missing, null or non-list values do; this only drops the entries
    // that are not objects.
    return objectsOf(LenientJson(object).array(key));
}

// Only checks the value and returns nothing; the caller reads the boolean itself.
void requireBool(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isUndefined() && !value.isNull() && !value.isBool())
        LenientJson::fail();
}

QString textOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString())
        LenientJson::fail();
    return value.toString();
}

} // namespace pelmora::services_json
