/*
 * Turns the notifications API's JSON into AppNotification values. usableId guards both reads.
 * fromJson fails through LenientJson when the id is unusable, and otherwise reads the texts and
 * the read flag through LenientJson. listFromJson skips entries that are not objects or have no
 * usable id, so within a list fromJson fails only on other faults.
 */
#include "features/notifications/app_notification.h"

#include "core/network/lenient_json.h"
#include "core/util/json_number.h"

namespace pelmora {

namespace {
/// A date-time text of the reply, parsed leniently; none for anything else.
std::optional<QDateTime> dateTimeOrNone(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // The text is trimmed first; the millisecond ISO form is tried before plain ISO 8601.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}
} // namespace

std::optional<qint64> AppNotification::usableId(const QJsonObject& object) {
    const QJsonValue id = object.value(QLatin1StringView("id"));
    if (!id.isDouble())
        return std::nullopt;
    // Per the header's whole-part rule, 3.9 is kept as 3, while 0.5 becomes 0 and is refused.
    const qint64 whole = wholeNumber(id, Fraction::truncate);
    if (whole < 1)
        return std::nullopt;
    return whole;
}

AppNotification AppNotification::fromJson(const QJsonObject& object) {
    const std::optional<qint64> id = usableId(object);
    if (!id)
        LenientJson::fail();

    const LenientJson json(object);
    AppNotification notification;
    notification.m_id = *id;
    notification.m_title = json.text(QLatin1StringView("title")).value_or(QString());
    notification.m_body = json.text(QLatin1StringView("body")).value_or(QString());
    notification.m_type = json.text(QLatin1StringView("type")).value_or(QString());
    notification.m_read = json.isTrue(QLatin1StringView("read"));
    notification.m_createdAt = dateTimeOrNone(object.value(QLatin1StringView("created_at")));
    return notification;
}

QList<AppNotification> AppNotification::listFromJson(const QJsonObject& reply) {
    const QJsonArray entries = LenientJson(reply).array(QLatin1StringView("items"));
    QList<AppNotification> notifications;
    for (const QJsonValue& entry : entries) {
        // Checking the id here keeps one id-less entry from failing the whole list through
        // fromJson.
        if (!entry.isObject() || !usableId(entry.toObject()))
            continue;
        notifications.append(fromJson(entry.toObject()));
    }
    return notifications;
}

AppNotification AppNotification::copyWith(const Changes& changes) const {
    AppNotification next = *this;
    if (changes.read)
        next.m_read = *changes.read;
    return next;
}

QVariant AppNotification::qmlCreatedAt() const {
    // An absent date becomes an invalid QVariant, which QML reads as undefined.
    return m_createdAt ? QVariant(*m_createdAt) : QVariant();
}

} // namespace pelmora
