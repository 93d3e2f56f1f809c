#pragma once

#include <QDateTime>
#include <QString>

/// How long ago something happened, as the notifications and the devices
/// write it.
namespace pelmora::RelativeAge {

/// The age of `at`, seen at `now`, in whole units cut down and Persian
/// digits: "همین حالا" under 2 minutes (and for a time still to come),
/// then minutes under an hour, hours under a day, days under 30 days, and
/// months of 30 days after that.
QString text(const QDateTime& at, const QDateTime& now);

} // namespace pelmora::RelativeAge
