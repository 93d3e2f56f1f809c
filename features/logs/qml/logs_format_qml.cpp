/*
 * Exposes LogFormat's texts to QML. Each method forwards its arguments unchanged to the matching
 * LogFormat function, so the screen and the C++ side produce the same wording.
 */
#include "features/logs/qml/logs_format_qml.h"

#include "features/logs/log_format.h"

namespace pelmora::qml {

QString LogsFormat::retention(qint64 retentionDays) {
    return LogFormat::retentionText(retentionDays);
}

QString LogsFormat::lockReason(const LogSettings& settings) {
    return LogFormat::lockReason(settings);
}

QString LogsFormat::stored(qint64 storedRows) {
    return LogFormat::storedText(storedRows);
}

QString LogsFormat::clearQuestion(qint64 storedRows) {
    return LogFormat::clearQuestion(storedRows);
}

QString LogsFormat::icon(LogOutcomeQmlNs::Outcome outcome) {
    // The QML enum is converted to LogOutcome through its integer value, so the two enums must
    // keep the same numbering.
    return LogFormat::outcomeIcon(LogOutcome(int(outcome)));
}

QString LogsFormat::detail(const LogRow& row) {
    return LogFormat::entryDetail(row);
}

QString LogsFormat::responseTime(const LogRow& row) {
    return LogFormat::responseTimeText(row.responseTimeMs());
}

} // namespace pelmora::qml
