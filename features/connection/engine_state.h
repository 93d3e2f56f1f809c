#pragma once

#include "core/dns/engine_fault.h"
#include "features/connection/connection_phase.h"
#include "features/connection/portal_step.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <optional>

namespace pelmora {

/// The fault as QML reads it, under upper-case names (see ConnectionPhaseQmlNs).
namespace ConnectionFaultQmlNs {
Q_NAMESPACE
enum class Fault {
    PermissionRefused = int(EngineFault::permissionRefused),
    NotEnrolled = int(EngineFault::notEnrolled),
    TokenRejected = int(EngineFault::tokenRejected),
    ResolverUnreachable = int(EngineFault::resolverUnreachable),
    PortInUse = int(EngineFault::portInUse),
    NeedsAdministrator = int(EngineFault::needsAdministrator),
    NoNetworkInterface = int(EngineFault::noNetworkInterface),
    Unknown = int(EngineFault::unknown),
};
Q_ENUM_NS(Fault)
} // namespace ConnectionFaultQmlNs
static_assert(int(ConnectionFaultQmlNs::Fault::Unknown) == int(EngineFault::unknown) &&
                  int(EngineFault::unknown) == 7,
              "every fault has its QML twin");

/// The connection engine's one state record, watched by every connection
/// surface. Immutable: the engine publishes a new record on every change.
///
/// A failed record is only ever built whole by `failed` (no counters, no
/// notice, no connection time, no latency), so `copyWith` cannot set a fault.
///
/// QML reads the same fields; a field that is none reads as `undefined`.
class EngineState {
    Q_GADGET
    Q_PROPERTY(pelmora::ConnectionPhaseQmlNs::Phase phase READ qmlPhase CONSTANT)
    Q_PROPERTY(QVariant fault READ qmlFault CONSTANT)
    Q_PROPERTY(QVariant message READ qmlMessage CONSTANT)
    Q_PROPERTY(QVariant notice READ qmlNotice CONSTANT)
    Q_PROPERTY(QVariant dohHost READ qmlDohHost CONSTANT)
    Q_PROPERTY(QVariant connectedAtMs READ qmlConnectedAtMs CONSTANT)
    Q_PROPERTY(qint64 queriesAnswered READ queriesAnswered CONSTANT)
    Q_PROPERTY(qint64 queriesBlocked READ queriesBlocked CONSTANT)
    Q_PROPERTY(QVariant latencyUs READ qmlLatencyUs CONSTANT)
    Q_PROPERTY(bool engaged READ isEngaged CONSTANT)
    Q_PROPERTY(pelmora::PortalStepQmlNs::Step portal READ qmlPortal CONSTANT)
    Q_PROPERTY(QVariant portalEndsAtMs READ qmlPortalEndsAtMs CONSTANT)
public:
    using Duration = std::chrono::milliseconds;
    using Latency = std::chrono::microseconds;
    /// A point on the monotonic clock: the connection's age never jumps
    /// when the wall clock is set.
    using MonotonicTime = std::chrono::steady_clock::time_point;

    /// Fields to change in copyWith; a field left unset keeps its value.
    struct Changes {
        std::optional<ConnectionPhase> phase = std::nullopt;
        std::optional<QString> dohHost = std::nullopt;
        std::optional<MonotonicTime> connectedAt = std::nullopt;
        std::optional<qint64> queriesAnswered = std::nullopt;
        std::optional<qint64> queriesBlocked = std::nullopt;
        std::optional<QString> notice = std::nullopt;
        std::optional<Latency> latency = std::nullopt;
        std::optional<PortalStep> portal = std::nullopt;
        /// When the plain pass ends; dropped whenever `portal` is given
        /// without it.
        std::optional<MonotonicTime> portalEndsAt = std::nullopt;
        bool clearNotice = false;  ///< drops the notice; `notice`, when given, wins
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
    const std::optional<MonotonicTime>& connectedAt() const { return m_connectedAt; }
    qint64 queriesAnswered() const { return m_queriesAnswered; }
    qint64 queriesBlocked() const { return m_queriesBlocked; }
    std::optional<Latency> latency() const { return m_latency; }
    PortalStep portal() const { return m_portal; }
    /// While the plain pass is open: when it ends, on the monotonic clock.
    const std::optional<MonotonicTime>& portalEndsAt() const { return m_portalEndsAt; }
    /// Now minus `connectedAt`, on the monotonic clock; none without it.
    std::optional<Duration> uptime(MonotonicTime now = std::chrono::steady_clock::now()) const;

    /// A connection is being made or held: a toggle disconnects.
    bool isEngaged() const { return isEngagedPhase(m_phase); }

    // The fields as QML reads them; none is an invalid QVariant (undefined).
    ConnectionPhaseQmlNs::Phase qmlPhase() const { return ConnectionPhaseQmlNs::Phase(m_phase); }
    QVariant qmlFault() const;
    QVariant qmlMessage() const;
    QVariant qmlNotice() const;
    QVariant qmlDohHost() const;
    /// Milliseconds on the monotonic clock (ConnectionFormat.monotonicNowMs).
    QVariant qmlConnectedAtMs() const;
    QVariant qmlLatencyUs() const;
    PortalStepQmlNs::Step qmlPortal() const { return PortalStepQmlNs::Step(m_portal); }
    /// Milliseconds on the monotonic clock, like connectedAtMs.
    QVariant qmlPortalEndsAtMs() const;

    friend bool operator==(const EngineState&, const EngineState&) = default;

private:
    ConnectionPhase m_phase = ConnectionPhase::off;
    std::optional<EngineFault> m_fault;
    std::optional<QString> m_message;
    std::optional<QString> m_notice;
    std::optional<QString> m_dohHost;
    std::optional<MonotonicTime> m_connectedAt;
    qint64 m_queriesAnswered = 0;
    qint64 m_queriesBlocked = 0;
    std::optional<Latency> m_latency;
    PortalStep m_portal = PortalStep::none;
    std::optional<MonotonicTime> m_portalEndsAt;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::EngineState)
