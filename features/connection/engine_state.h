#pragma once

#include "core/dns/engine_fault.h"
#include "features/connection/connection_phase.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace pelmora {

/// The connection engine's one state record, watched by every connection
/// surface. Immutable: the engine publishes a new record on every change.
///
/// A failed record is only ever built whole by `failed` (no counters, no
/// notice, no connection time, no latency), so `copyWith` cannot set a fault.
class EngineState {
    Q_GADGET
    Q_PROPERTY(pelmora::ConnectionPhaseNs::ConnectionPhase phase READ phase CONSTANT)
    Q_PROPERTY(bool hasFault READ hasFault CONSTANT)
    Q_PROPERTY(pelmora::EngineFaultNs::EngineFault fault READ faultOrUnknown CONSTANT)
    Q_PROPERTY(QString message READ messageText CONSTANT)
    Q_PROPERTY(QString notice READ noticeText CONSTANT)
    Q_PROPERTY(QString dohHost READ dohHostText CONSTANT)
    Q_PROPERTY(QDateTime connectedAt READ connectedAtOrNull CONSTANT)
    Q_PROPERTY(qint64 queriesAnswered READ queriesAnswered CONSTANT)
    Q_PROPERTY(qint64 queriesBlocked READ queriesBlocked CONSTANT)
    Q_PROPERTY(int latencyMs READ latencyMsOrMinusOne CONSTANT)
    // QML reaches enumerators only by upper-case names; these carry the
    // phase and the fault by their names ("connected", "portInUse", "").
    Q_PROPERTY(QString phaseName READ phaseName CONSTANT)
    Q_PROPERTY(QString faultName READ faultName CONSTANT)
    Q_PROPERTY(bool busy READ isBusy CONSTANT)
public:
    using Duration = std::chrono::milliseconds;

    /// Fields to change in copyWith; a field left unset keeps its value.
    struct Changes {
        std::optional<ConnectionPhase> phase = std::nullopt;
        std::optional<QString> dohHost = std::nullopt;
        std::optional<QDateTime> connectedAt = std::nullopt;
        std::optional<qint64> queriesAnswered = std::nullopt;
        std::optional<qint64> queriesBlocked = std::nullopt;
        std::optional<QString> notice = std::nullopt;
        std::optional<Duration> latency = std::nullopt;
        bool clearFault = false;   ///< drops the fault and its message
        bool clearLatency = false; ///< drops the latency
    };

    /// `off`, both counters 0, everything else none.
    EngineState() = default;

    /// A failed record: `fault` with `message`, `dohHost` as given, both
    /// counters 0 and nothing else.
    static EngineState failed(EngineFault fault, QString message,
                              std::optional<QString> dohHost = std::nullopt);

    EngineState copyWith(const Changes& changes) const;

    ConnectionPhase phase() const { return m_phase; }
    std::optional<EngineFault> fault() const { return m_fault; }
    const std::optional<QString>& message() const { return m_message; }
    const std::optional<QString>& notice() const { return m_notice; }
    const std::optional<QString>& dohHost() const { return m_dohHost; }
    const std::optional<QDateTime>& connectedAt() const { return m_connectedAt; }
    qint64 queriesAnswered() const { return m_queriesAnswered; }
    qint64 queriesBlocked() const { return m_queriesBlocked; }
    std::optional<Duration> latency() const { return m_latency; }
    /// Now minus `connectedAt`; none without it.
    std::optional<Duration> uptime(const QDateTime& now = QDateTime::currentDateTime()) const;

    // The same for QML, where none reads as empty, null or -1.
    bool hasFault() const { return m_fault.has_value(); }
    EngineFault faultOrUnknown() const { return m_fault.value_or(EngineFault::unknown); }
    QString messageText() const { return m_message.value_or(QString()); }
    QString noticeText() const { return m_notice.value_or(QString()); }
    QString dohHostText() const { return m_dohHost.value_or(QString()); }
    QDateTime connectedAtOrNull() const { return m_connectedAt.value_or(QDateTime()); }
    int latencyMsOrMinusOne() const { return m_latency ? int(m_latency->count()) : -1; }
    QString phaseName() const;
    QString faultName() const;
    bool isBusy() const { return isBusyPhase(m_phase); }

    friend bool operator==(const EngineState&, const EngineState&) = default;

private:
    ConnectionPhase m_phase = ConnectionPhase::off;
    std::optional<EngineFault> m_fault;
    std::optional<QString> m_message;
    std::optional<QString> m_notice;
    std::optional<QString> m_dohHost;
    std::optional<QDateTime> m_connectedAt;
    qint64 m_queriesAnswered = 0;
    qint64 m_queriesBlocked = 0;
    std::optional<Duration> m_latency;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::EngineState)
