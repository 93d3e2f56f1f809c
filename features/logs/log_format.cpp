/*
 * Pure formatting helpers for the DNS history screen, built from LogsTexts templates with every
 * number converted to Persian digits. clockText, outcomeLabel and the shared persianNumber helper
 * feed the composed texts entryDetail and responseTimeText. No state is kept, so each result
 * depends only on its arguments and, for the clock, the local time zone.
 */
#include "features/logs/log_format.h"

#include "core/util/digits.h"
#include "features/logs/logs_texts.h"

namespace pelmora::LogFormat {

namespace {
QString persianNumber(qint64 n) {
    return digits::toPersianDigits(QString::number(n));
}
} // namespace

QString clockText(const QDateTime& at) {
    // The time is converted to local time first, so a UTC timestamp shows the user's wall clock.
    const QTime local = at.toLocalTime().time();
    // Hour and minute are zero-padded to width 2 in base 10 before the digits are converted, so
    // 9:05 becomes 09:05 and then its Persian form.
    const QString clock = QStringLiteral("%1:%2")
                              .arg(local.hour(), 2, 10, QLatin1Char('0'))
                              .arg(local.minute(), 2, 10, QLatin1Char('0'));
    return digits::toPersianDigits(clock);
}

QString retentionText(qint64 retentionDays) {
    // Zero and negative values both mean retention is off.
    if (retentionDays < 1)
        return LogsTexts::retentionOff();
    return LogsTexts::retentionDays().arg(persianNumber(retentionDays));
}

QString lockReason(const LogSettings& settings) {
    // Asks whether switching to the opposite of the current state is allowed; if it is, the switch
    // is not locked and the reason stays empty.
    if (settings.allowsSwitchingTo(!settings.enabled()))
        return {};
    const QString plan =
        settings.planName().isEmpty() ? LogsTexts::currentPlan() : settings.planName();
    return LogsTexts::lockedIn().arg(plan);
}

QString storedText(qint64 storedRows) {
    return LogsTexts::storedCount().arg(persianNumber(storedRows));
}

QString clearQuestion(qint64 storedRows) {
    return LogsTexts::clearQuestion().arg(persianNumber(storedRows));
}

QString outcomeLabel(LogOutcome outcome) {
    switch (outcome) {
    case LogOutcome::blocked:
        return LogsTexts::outcomeBlocked();
    case LogOutcome::proxied:
        return LogsTexts::outcomeProxied();
    case LogOutcome::cached:
        return LogsTexts::outcomeCached();
    case LogOutcome::direct:
        // The direct case breaks out to the shared return below, so a value outside the four named
        // outcomes also gets the direct label.
        break;
    }
    return LogsTexts::outcomeDirect();
}

QString outcomeIcon(LogOutcome outcome) {
    switch (outcome) {
    case LogOutcome::blocked:
        return QStringLiteral("block");
    case LogOutcome::proxied:
        return QStringLiteral("sync_alt");
    case LogOutcome::cached:
        return QStringLiteral("bolt");
    case LogOutcome::direct:
        // As in outcomeLabel, any value outside the four named outcomes falls through to the check
        // icon.
        break;
    }
    return QStringLiteral("check");
}

QString entryDetail(const LogRow& row) {
    return LogsTexts::entryDetail().arg(outcomeLabel(row.outcome()), clockText(row.ts()));
}

QString responseTimeText(const std::optional<qint64>& milliseconds) {
    if (!milliseconds)
        return {};
    // For example, 42 is written in Persian digits and inserted into the responseTime template.
    return LogsTexts::responseTime().arg(persianNumber(*milliseconds));
}

} // namespace pelmora::LogFormat
