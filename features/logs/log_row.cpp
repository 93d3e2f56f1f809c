/*
 * Reads DNS history entries from the service's JSON into LogRow values. listFromJson walks the
 * rows array and calls fromJson for each object entry. fromJson reads the domain, the outcome text
 * and the response time through LenientJson, and the timestamp through askedAt with the caller's
 * now as fallback. It also holds the outcome mapping and the QML response-time accessor.
 */
#include "features/logs/log_row.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>

namespace pelmora {

namespace {
/// The time of an entry: a text that reads as an ISO 8601 time, else `now`.
QDateTime askedAt(const QJsonValue& value, const QDateTime& now) {
    // A missing key, null or any non-string value falls back to now.
    if (!value.isString())
        return now;
    const QString text = value.toString().trimmed();
    // The millisecond ISO form is tried first, then plain ISODate; text that still fails to parse
    // falls back to now.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed.isValid() ? parsed : now;
}
} // namespace

LogOutcome logOutcomeFrom(const QString& responseType) {
    // Comparisons are exact and case-sensitive, so Blocked or an empty text maps to direct.
    if (responseType == QLatin1StringView("blocked"))
        return LogOutcome::blocked;
    if (responseType == QLatin1StringView("proxied"))
        return LogOutcome::proxied;
    if (responseType == QLatin1StringView("cached"))
        return LogOutcome::cached;
    return LogOutcome::direct;
}

LogRow LogRow::fromJson(const QJsonObject& object, const QDateTime& now) {
    const LenientJson json(object);
    Fields fields;
    fields.domain = json.text(QLatin1StringView("domain")).value_or(QString());
    fields.outcome =
        logOutcomeFrom(json.text(QLatin1StringView("response_type")).value_or(QString()));
    // Stays an empty optional when the key is absent or null, so the QML accessor can return
    // undefined.
    fields.responseTimeMs = json.integer(QLatin1StringView("response_time_ms"));
    fields.ts = askedAt(object.value(QLatin1StringView("ts")), now);
    return LogRow(std::move(fields));
}

QList<LogRow> LogRow::listFromJson(const QJsonObject& reply, const QDateTime& now) {
    const QJsonValue rows = reply.value(QLatin1StringView("rows"));
    QList<LogRow> read;
    // A missing or non-array rows key yields an empty list, not a failure.
    if (!rows.isArray())
        return read;
    const QJsonArray entries = rows.toArray();
    // Space is reserved for every entry, though entries that are not objects are skipped below.
    read.reserve(entries.size());
    for (const QJsonValue& entry : entries) {
        if (entry.isObject())
            read.append(fromJson(entry.toObject(), now));
    }
    return read;
}

QVariant LogRow::qmlResponseTimeMs() const {
    // An empty optional becomes an invalid QVariant, which QML reads as undefined, not 0.
    return m_fields.responseTimeMs ? QVariant(*m_fields.responseTimeMs) : QVariant();
}

} // namespace pelmora
