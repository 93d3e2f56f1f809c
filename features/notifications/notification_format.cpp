/*
 * Maps notification types to icon names, leaves ages to RelativeAge, and caps the unread badge,
 * writing every count in Persian digits.
 */
#include "features/notifications/notification_format.h"

#include "core/util/digits.h"
#include "core/util/relative_age.h"

#include <QHash>

namespace pelmora::NotificationFormat {

namespace {
constexpr qint64 kBadgeMost = 99;
} // namespace

QString iconFor(const QString& type) {
    static const QHash<QString, QString> icons{
        {QStringLiteral("payment"), QStringLiteral("receipt")},
        {QStringLiteral("invoice"), QStringLiteral("receipt")},
        {QStringLiteral("subscription"), QStringLiteral("card_membership")},
        {QStringLiteral("renewal"), QStringLiteral("card_membership")},
        {QStringLiteral("ticket"), QStringLiteral("support_agent")},
        {QStringLiteral("referral"), QStringLiteral("card_giftcard")},
        {QStringLiteral("security"), QStringLiteral("shield")},
    };
    // Any unlisted type, including an empty one, falls back to "info".
    return icons.value(type, QStringLiteral("info"));
}

QString ageText(const QDateTime& createdAt, const QDateTime& now) {
    return RelativeAge::text(createdAt, now);
}

QString badgeText(std::optional<qint64> count) {
    if (!count || *count <= 0)
        return {};
    // For example, 150 gives 99 in Persian digits followed by a plus, 42 gives 42, and zero,
    // negatives and none give empty text.
    if (*count > kBadgeMost)
        return digits::toPersianDigits(QString::number(kBadgeMost)) + QLatin1Char('+');
    return digits::toPersianDigits(QString::number(*count));
}

} // namespace pelmora::NotificationFormat
