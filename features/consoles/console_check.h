#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pelmora {

/// The service's verdict on whether a home network's consoles reach it,
/// in declaration order.
enum class ConsoleCheckState {
    unregistered, ///< the account has no registered address to watch
    elsewhere,    ///< the user browses from another network than the watched ones
    silent,       ///< no request came from the watched addresses in the window
    unserved,     ///< requests came, none was answered through the service
    serving,      ///< requests came and were answered through the service
    stalled,      ///< requests came earlier and have stopped
    unknown,      ///< a state this client does not know, or none
};

namespace ConsoleCheckStateQmlNs {
Q_NAMESPACE
enum State {
    Unregistered = int(ConsoleCheckState::unregistered),
    Elsewhere = int(ConsoleCheckState::elsewhere),
    Silent = int(ConsoleCheckState::silent),
    Unserved = int(ConsoleCheckState::unserved),
    Serving = int(ConsoleCheckState::serving),
    Stalled = int(ConsoleCheckState::stalled),
    Unknown = int(ConsoleCheckState::unknown),
};
Q_ENUM_NS(State)
} // namespace ConsoleCheckStateQmlNs
static_assert(int(ConsoleCheckStateQmlNs::Unknown) == int(ConsoleCheckState::unknown));

/// What the verdict offers to do next.
enum class ConsoleCheckAction {
    none,      ///< nothing beyond checking again
    register_, ///< register the home network's address
    services,  ///< choose services
};

/// One recent request from the watched addresses. Immutable.
class ConsoleCheckEvidence {
    Q_GADGET
    Q_PROPERTY(QString domain READ domain CONSTANT FINAL)
    Q_PROPERTY(QString groupLabel READ groupLabel CONSTANT FINAL)
    Q_PROPERTY(QString responseLabel READ responseLabel CONSTANT FINAL)
    Q_PROPERTY(bool console READ console CONSTANT FINAL)
    Q_PROPERTY(qint64 ageSeconds READ ageSeconds CONSTANT FINAL)
public:
    ConsoleCheckEvidence() = default;
    ConsoleCheckEvidence(QString domain, QString groupLabel, QString responseLabel, bool console,
                         qint64 ageSeconds);

    /// Reads one entry; a key of the wrong type fails the read.
    static ConsoleCheckEvidence fromJson(const QJsonObject& object);

    const QString& domain() const { return m_domain; }
    const QString& groupLabel() const { return m_groupLabel; }
    const QString& responseLabel() const { return m_responseLabel; }
    /// The request looked like a console's.
    bool console() const { return m_console; }
    qint64 ageSeconds() const { return m_ageSeconds; }

    friend bool operator==(const ConsoleCheckEvidence&, const ConsoleCheckEvidence&) = default;

private:
    QString m_domain;
    QString m_groupLabel;
    QString m_responseLabel;
    bool m_console = false;
    qint64 m_ageSeconds = 0;
};

/// The live console check (GET /api/user/dns/console-check): the verdict
/// with the service's own texts, and the figures behind it. Immutable.
///
/// `state` and `action` outside their known names (or missing) are
/// `unknown` and `none`. Booleans are true only for JSON true; lists missing
/// read as empty and entries of the wrong kind are skipped; a present value
/// of the wrong type fails the read with the unreadable-reply ApiException.
/// `last_served_seconds` and `console_seen` are not read.
class ConsoleCheck {
public:
    struct Parts {
        ConsoleCheckState state = ConsoleCheckState::unknown;
        QString title;
        QString message;
        std::optional<QString> nextStep;
        ConsoleCheckAction action = ConsoleCheckAction::none;
        std::optional<QString> note;
        qint64 windowSeconds = 0;
        QStringList watching;
        std::optional<QString> currentIp;
        bool browsingElsewhere = false;
        qint64 queries = 0;
        std::optional<qint64> lastSeenSeconds;
        qint64 served = 0;
        QList<ConsoleCheckEvidence> evidence;
        friend bool operator==(const Parts&, const Parts&) = default;
    };

    ConsoleCheck() = default;
    explicit ConsoleCheck(Parts parts)
        : m_parts(std::move(parts)) {}

    static ConsoleCheck fromJson(const QJsonObject& object);

    ConsoleCheckState state() const { return m_parts.state; }
    const QString& title() const { return m_parts.title; }
    const QString& message() const { return m_parts.message; }
    const std::optional<QString>& nextStep() const { return m_parts.nextStep; }
    ConsoleCheckAction action() const { return m_parts.action; }
    const std::optional<QString>& note() const { return m_parts.note; }
    /// The length of the observation window.
    qint64 windowSeconds() const { return m_parts.windowSeconds; }
    /// The registered addresses being watched.
    const QStringList& watching() const { return m_parts.watching; }
    /// The address the client browses from now.
    const std::optional<QString>& currentIp() const { return m_parts.currentIp; }
    bool browsingElsewhere() const { return m_parts.browsingElsewhere; }
    /// Requests from the watched addresses within the window.
    qint64 queries() const { return m_parts.queries; }
    const std::optional<qint64>& lastSeenSeconds() const { return m_parts.lastSeenSeconds; }
    /// Of those, how many were answered through the service.
    qint64 served() const { return m_parts.served; }
    const QList<ConsoleCheckEvidence>& evidence() const { return m_parts.evidence; }

    friend bool operator==(const ConsoleCheck&, const ConsoleCheck&) = default;

private:
    Parts m_parts;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ConsoleCheckEvidence)
