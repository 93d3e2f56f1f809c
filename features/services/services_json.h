#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>

namespace pelmora::services_json {

/// The object entries of the list under `key`. A missing value, or one that
/// is not a list, reads as empty (the services catalogue is read leniently);
/// entries that are not objects are skipped.
QList<QJsonObject> lenientObjects(const QJsonObject& object, QLatin1StringView key);

/// The object entries of the list under `key`: missing or null reads as
/// empty, entries that are not objects are skipped, and a value that is not
/// a list fails the read.
QList<QJsonObject> strictObjects(const QJsonObject& object, QLatin1StringView key);

/// Fails the read when `key` holds something other than a boolean (missing
/// and null pass).
void requireBool(const QJsonObject& object, QLatin1StringView key);

/// The text under `key` exactly as sent (not trimmed), `fallback` when it is
/// missing or null; a value that is not text fails the read.
QString textOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback);

} // namespace pelmora::services_json
