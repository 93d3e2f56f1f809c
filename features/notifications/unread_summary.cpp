#include "features/notifications/unread_summary.h"

#include "core/network/lenient_json.h"
#include "core/util/json_number.h"

namespace pelmora {

namespace {
std::optional<QString> trimmedText(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
} // namespace

UnreadSummary UnreadSummary::fromJson(const QJsonObject& reply) {
    UnreadSummary summary;
    summary.m_unread =
        qMax<qint64>(0, LenientJson(reply).integer(QLatin1StringView("unread")).value_or(0));
    const QJsonValue latest = reply.value(QLatin1StringView("latest"));
    if (latest.isObject()) {
        const QJsonObject object = latest.toObject();
        const QJsonValue id = object.value(QLatin1StringView("id"));
        LatestNotification read;
        if (id.isDouble())
            read.id = wholeNumber(id, Fraction::truncate);
        read.title = trimmedText(object.value(QLatin1StringView("title")));
        read.body = trimmedText(object.value(QLatin1StringView("body"))).value_or(QString());
        summary.m_latest = read;
    }
    return summary;
}

} // namespace pelmora
