#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

/// How a notification and the unread count are written on screen: pure
/// functions, so the screen, the badge and the tests read the same rules.
namespace pelmora::NotificationFormat {

/// The icon of a notification's `type`, as a ligature name of the kit's
/// icon font: a receipt for "payment" and "invoice", a membership card for
/// "subscription" and "renewal", a support agent for "ticket", a gift card
/// for "referral", a shield for "security", and the information outline
/// for anything else (the comparison keeps letter case: "Payment" is
/// anything else).
QString iconFor(const QString& type);

/// The age of a notification created at `createdAt`, seen at `now`, in whole
/// units cut down and Persian digits: "همین حالا" under 2 minutes (and for
/// a time still to come), then minutes under an hour, hours under a day,
/// days under 30 days, and months of 30 days after that.
QString ageText(const QDateTime& createdAt, const QDateTime& now);

/// The badge of an unread count: empty for no count or 0, the count in
/// Persian digits up to 99, "۹۹+" above.
QString badgeText(std::optional<qint64> count);

} // namespace pelmora::NotificationFormat
