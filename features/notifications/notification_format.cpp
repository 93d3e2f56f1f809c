#include "features/notifications/notification_format.h"

#include "core/util/digits.h"
#include "features/notifications/notifications_texts.h"

#include <QHash>

namespace pelmora::NotificationFormat {

namespace {
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kMonthDays = 30;
constexpr qint64 kBadgeMost = 99;

QString filled(const QString& text, qint64 n) {
    return text.arg(digits::toPersianDigits(QString::number(n)));
}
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
    return icons.value(type, QStringLiteral("info"));
}

QString ageText(const QDateTime& createdAt, const QDateTime& now) {
    const qint64 seconds = createdAt.secsTo(now);
    if (seconds < 2 * kMinute)
        return NotificationsTexts::justNow();
    if (seconds < kHour)
        return filled(NotificationsTexts::minutesAgo(), seconds / kMinute);
    if (seconds < kDay)
        return filled(NotificationsTexts::hoursAgo(), seconds / kHour);
    const qint64 days = seconds / kDay;
    if (days < kMonthDays)
        return filled(NotificationsTexts::daysAgo(), days);
    return filled(NotificationsTexts::monthsAgo(), days / kMonthDays);
}

QString badgeText(std::optional<qint64> count) {
    if (!count || *count <= 0)
        return {};
    if (*count > kBadgeMost)
        return digits::toPersianDigits(QString::number(kBadgeMost)) + QLatin1Char('+');
    return digits::toPersianDigits(QString::number(*count));
}

} // namespace pelmora::NotificationFormat
