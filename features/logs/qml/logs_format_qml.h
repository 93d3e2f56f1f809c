#pragma once

#include "features/logs/log_outcome.h"
#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// How the history screen writes its values, as the singleton
/// `LogsFormat`; each goes through the same function the C++ side uses
/// (LogFormat).
class LogsFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LogsFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    /// The switch's subtitle for `retentionDays`.
    Q_INVOKABLE static QString retention(qint64 retentionDays);
    /// Why the switch cannot be moved now; empty when it can.
    Q_INVOKABLE static QString lockReason(const pelmora::LogSettings& settings);
    /// The section's subtitle.
    Q_INVOKABLE static QString stored(qint64 storedRows);
    /// The clearing question.
    Q_INVOKABLE static QString clearQuestion(qint64 storedRows);
    /// The icon's ligature name of an outcome.
    Q_INVOKABLE static QString icon(pelmora::LogOutcomeQmlNs::Outcome outcome);
    /// An entry's second line: its outcome and its local clock.
    Q_INVOKABLE static QString detail(const pelmora::LogRow& row);
    /// An entry's response time, or empty when it is not known.
    Q_INVOKABLE static QString responseTime(const pelmora::LogRow& row);
};

} // namespace pelmora::qml
