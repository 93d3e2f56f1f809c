/*
 * Maps ticket statuses and departments to Persian labels and chip tones, and words ids, ages and
 * clock times in Persian digits. A status or department not recognised passes through unchanged.
 */
#include "features/tickets/ticket_format.h"

#include "core/util/digits.h"
#include "features/tickets/tickets_texts.h"

#include <algorithm>

namespace pelmora::TicketFormat {

QString statusLabel(const QString& status) {
    if (status == QLatin1StringView("open"))
        return TicketsTexts::statusOpen();
    if (status == QLatin1StringView("answered"))
        return TicketsTexts::statusAnswered();
    if (status == QLatin1StringView("pending"))
        return TicketsTexts::statusPending();
    if (status == QLatin1StringView("closed"))
        return TicketsTexts::statusClosed();
    return status;
}

TicketTone listTone(const QString& status) {
    if (status == QLatin1StringView("answered"))
        return TicketTone::good;
    if (status == QLatin1StringView("pending"))
        return TicketTone::warning;
    if (status == QLatin1StringView("closed"))
        return TicketTone::muted;
    // Both "open" and any unrecognised status land here.
    return TicketTone::info;
}

TicketTone headerTone(const QString& status) {
    // An answered ticket is good on its card but info in the thread header.
    return status == QLatin1StringView("closed") ? TicketTone::muted : TicketTone::info;
}

QString departmentLabel(const QString& department) {
    if (department == QLatin1StringView("general"))
        return TicketsTexts::departmentGeneral();
    if (department == QLatin1StringView("technical"))
        return TicketsTexts::departmentTechnical();
    if (department == QLatin1StringView("billing"))
        return TicketsTexts::departmentBilling();
    if (department == QLatin1StringView("report"))
        return TicketsTexts::departmentReport();
    return department;
}

QStringList departments() {
    return {QStringLiteral("general"), QStringLiteral("technical"), QStringLiteral("billing"),
            QStringLiteral("report")};
}

QString number(qint64 id) {
    return TicketsTexts::number().arg(digits::toPersianDigits(QString::number(id)));
}

QString ageText(const QDateTime& at, const QDateTime& now) {
    // secsTo is negative for a time still to come; clamping to 0 makes it read as 0 minutes.
    const qint64 seconds = std::max<qint64>(0, at.secsTo(now));
    constexpr qint64 kHour = 60 * 60;
    constexpr qint64 kDay = 24 * kHour;
    // Integer division cuts down: 3599 s gives 59 minutes, 3600 s gives 1 hour, 86399 s gives 23
    // hours and 90000 s gives 1 day.
    if (seconds < kHour)
        return TicketsTexts::minutesAgo().arg(
            digits::toPersianDigits(QString::number(seconds / 60)));
    if (seconds >= kDay)
        return TicketsTexts::daysAgo().arg(
            digits::toPersianDigits(QString::number(seconds / kDay)));
    return TicketsTexts::hoursAgo().arg(digits::toPersianDigits(QString::number(seconds / kHour)));
}

QString clockText(const QDateTime& at) {
    // Converting to local time first makes the hour the device's; HH:mm zero-pads, so 9:05 becomes
    // ۰۹:۰۵.
    return digits::toPersianDigits(at.toLocalTime().toString(QStringLiteral("HH:mm")));
}

} // namespace pelmora::TicketFormat
