#pragma once

#include "features/logs/log_outcome.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// One DNS question of the history, as the `rows` of GET /api/user/dns/logs
/// describe it. Immutable.
///
/// `ts` is when the question was asked; a missing value, or one that is not
/// a readable ISO 8601 time, reads as the moment of reading (`now`). The
/// domain is trimmed text ("" when missing); the outcome comes from
/// `response_type`; the response time is truncated to whole milliseconds
/// and none when missing or null. A domain, `response_type` or response
/// time of another type fails the read with the unreadable-reply
/// ApiException.
class LogRow {
    Q_GADGET
    Q_PROPERTY(QDateTime ts READ ts CONSTANT FINAL)
    Q_PROPERTY(QString domain READ domain CONSTANT FINAL)
    Q_PROPERTY(pelmora::LogOutcomeQmlNs::Outcome outcome READ qmlOutcome CONSTANT FINAL)
    Q_PROPERTY(QVariant responseTimeMs READ qmlResponseTimeMs CONSTANT FINAL)
public:
    /// The values a test or a script builds.
    struct Fields {
        QDateTime ts = {};
        QString domain = {};
        LogOutcome outcome = LogOutcome::direct;
        std::optional<qint64> responseTimeMs = std::nullopt;
    };

    LogRow() = default;
    explicit LogRow(Fields fields)
        : m_fields(std::move(fields)) {}

    /// Reads one entry object, read at `now`.
    static LogRow fromJson(const QJsonObject& object, const QDateTime& now);
    /// Reads the list reply {"rows":[…]} at `now`: its object entries in the
    /// order received. A missing `rows`, or one that is not a list, reads as
    /// empty; entries that are not objects are skipped; an entry that fails
    /// to read fails the whole read.
    static QList<LogRow> listFromJson(const QJsonObject& reply, const QDateTime& now);

    const QDateTime& ts() const { return m_fields.ts; }
    QString domain() const { return m_fields.domain; }
    LogOutcome outcome() const { return m_fields.outcome; }
    const std::optional<qint64>& responseTimeMs() const { return m_fields.responseTimeMs; }

    LogOutcomeQmlNs::Outcome qmlOutcome() const {
        return LogOutcomeQmlNs::Outcome(int(m_fields.outcome));
    }
    /// The response time for QML: a number, or undefined.
    QVariant qmlResponseTimeMs() const;

    friend bool operator==(const LogRow& a, const LogRow& b) {
        return a.m_fields.ts == b.m_fields.ts && a.m_fields.domain == b.m_fields.domain &&
               a.m_fields.outcome == b.m_fields.outcome &&
               a.m_fields.responseTimeMs == b.m_fields.responseTimeMs;
    }

private:
    Fields m_fields;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::LogRow)
