#pragma once

#include "features/logs/log_outcome.h"
#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// How the history screen writes its values: pure functions, so the screen
/// and the tests read the same rules. Every number is written in Persian
/// digits.
namespace pelmora::LogFormat {

/// The clock of `at` in local time: hours (0 to 23) and minutes, each
/// padded to two digits with 0, joined with ":" ("۰۹:۰۵"); no date.
QString clockText(const QDateTime& at);

/// The switch's subtitle: the off text when `retentionDays` is below 1,
/// else "{days} روز نگه داشته می‌شود".
QString retentionText(qint64 retentionDays);

/// Why the switch cannot be moved, or empty when it can. Only switching on
/// is ever locked (switching off is always allowed), so the reason shows
/// only while recording is off on a plan without the history; it names the
/// plan, or "فعلی" when the service gave no name.
QString lockReason(const LogSettings& settings);

/// "{stored} مورد ذخیره شده".
QString storedText(qint64 storedRows);

/// The clearing question, naming how many entries go.
QString clearQuestion(qint64 storedRows);

/// An outcome's label ("بسته شد", "از مسیر پلمورا", "از حافظه", "مستقیم").
QString outcomeLabel(LogOutcome outcome);

/// An outcome's icon, as a ligature name of the kit's icon font: a block
/// sign, two opposite horizontal arrows, a lightning bolt, a check mark.
QString outcomeIcon(LogOutcome outcome);

/// An entry's second line: "{outcome label} · {clock}".
QString entryDetail(const LogRow& row);

/// An entry's response time, "{ms}ms"; empty when it is not known.
QString responseTimeText(const std::optional<qint64>& milliseconds);

} // namespace pelmora::LogFormat
