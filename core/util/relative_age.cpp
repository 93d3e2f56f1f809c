/*
 * Finds the largest unit that fits the age from secsTo and fills a Persian template with the whole
 * count, cut down, in Persian digits.
 */
#include "core/util/relative_age.h"

#include "core/util/digits.h"

namespace pelmora::RelativeAge {

namespace {
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kMonthDays = 30;

QString filled(const QString& text, qint64 n) {
    return text.arg(digits::toPersianDigits(QString::number(n)));
}
} // namespace

QString text(const QDateTime& at, const QDateTime& now) {
    // Negative for a time still to come, which then falls into the first branch.
    const qint64 seconds = at.secsTo(now);
    if (seconds < 2 * kMinute)
        return QStringLiteral("همین حالا");
    if (seconds < kHour)
        return filled(QStringLiteral("%1 دقیقه پیش"), seconds / kMinute);
    if (seconds < kDay)
        return filled(QStringLiteral("%1 ساعت پیش"), seconds / kHour);
    // Days are cut down before months, so 59 days give 1 month and 60 days give 2.
    const qint64 days = seconds / kDay;
    if (days < kMonthDays)
        return filled(QStringLiteral("%1 روز پیش"), days);
    return filled(QStringLiteral("%1 ماه پیش"), days / kMonthDays);
}

} // namespace pelmora::RelativeAge
