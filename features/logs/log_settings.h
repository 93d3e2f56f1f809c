#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

/// Whether and how the service keeps the account's history of DNS
/// questions, as GET /api/user/dns/logs/settings describes it. Immutable.
///
/// Booleans are true only for JSON true; numbers are truncated; a missing
/// or null key takes its default (false, "", 0); a text or number key
/// holding another type fails the read with the unreadable-reply
/// ApiException.
class LogSettings {
    Q_GADGET
    Q_PROPERTY(bool allowed READ allowed CONSTANT FINAL)
    Q_PROPERTY(QString planName READ planName CONSTANT FINAL)
    Q_PROPERTY(qint64 retentionDays READ retentionDays CONSTANT FINAL)
    Q_PROPERTY(bool enabled READ enabled CONSTANT FINAL)
    Q_PROPERTY(qint64 storedRows READ storedRows CONSTANT FINAL)
public:
    /// The values a test or a script builds; every field keeps its default
    /// unless named.
    struct Fields {
        bool allowed = false;
        QString planName = {};
        qint64 retentionDays = 0;
        bool enabled = false;
        qint64 storedRows = 0;
    };

    LogSettings() = default;
    explicit LogSettings(Fields fields)
        : m_fields(std::move(fields)) {}

    static LogSettings fromJson(const QJsonObject& object);

    /// The plan includes the history.
    bool allowed() const { return m_fields.allowed; }
    /// The plan's display name; may be empty.
    QString planName() const { return m_fields.planName; }
    /// How many days entries are kept; below 1 nothing is kept.
    qint64 retentionDays() const { return m_fields.retentionDays; }
    /// Recording is on.
    bool enabled() const { return m_fields.enabled; }
    /// How many entries are stored now.
    qint64 storedRows() const { return m_fields.storedRows; }

    /// Whether the user may ask for recording to be `on`. Switching off is
    /// always allowed, also on a plan without the history: a plan that lost
    /// it must not leave the user recorded with no way to stop. Switching on
    /// needs a plan that includes it.
    bool allowsSwitchingTo(bool on) const { return !on || allowed(); }

    friend bool operator==(const LogSettings& a, const LogSettings& b) {
        return a.m_fields.allowed == b.m_fields.allowed &&
               a.m_fields.planName == b.m_fields.planName &&
               a.m_fields.retentionDays == b.m_fields.retentionDays &&
               a.m_fields.enabled == b.m_fields.enabled &&
               a.m_fields.storedRows == b.m_fields.storedRows;
    }

private:
    Fields m_fields;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::LogSettings)
