#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

/// How tickets are written on screen: pure functions, so the screens and
/// the tests read the same rules.
namespace pelmora {

/// The colour role of a ticket's status chip.
enum class TicketTone { info, good, warning, muted };

namespace TicketToneQmlNs {
Q_NAMESPACE
enum Tone {
    Info = int(TicketTone::info),
    Good = int(TicketTone::good),
    Warning = int(TicketTone::warning),
    Muted = int(TicketTone::muted),
};
Q_ENUM_NS(Tone)
} // namespace TicketToneQmlNs
static_assert(int(TicketToneQmlNs::Muted) == int(TicketTone::muted));

namespace TicketFormat {

/// "باز", "پاسخ داده شد", "در انتظار شما", "بسته"; another status as it is.
QString statusLabel(const QString& status);
/// The chip's tone on a list card: open info, answered good, pending
/// warning, closed muted, anything else info.
TicketTone listTone(const QString& status);
/// The chip's tone in a thread's header: closed muted, everything else info.
TicketTone headerTone(const QString& status);
/// "عمومی", "فنی", "مالی و اشتراک", "گزارش مشکل"; another department as it is.
QString departmentLabel(const QString& department);
/// The departments a new ticket may go to, in the order the sheet offers
/// them: general, technical, billing, report.
QStringList departments();
/// "#{id}" in Persian digits.
QString number(qint64 id);
/// How long ago `at` was, seen at `now`, in whole units cut down and in
/// Persian digits: minutes under an hour, days from one day, hours between.
/// A time still to come reads as 0 minutes.
QString ageText(const QDateTime& at, const QDateTime& now);
/// The local time of `at` as two-digit hour and minute on the 24-hour
/// clock, in Persian digits ("۰۹:۰۵").
QString clockText(const QDateTime& at);

} // namespace TicketFormat
} // namespace pelmora
