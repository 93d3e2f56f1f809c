/*
 * Builds the connection engine's immutable state records and reads their optional fields out for
 * QML. A record starts as the default, is made whole as a failure by failed, or is derived by
 * copyWith, which copies another record and applies only what its Changes names. The qml readers
 * turn each absent optional into an invalid QVariant, so QML sees undefined.
 */
#include "features/connection/engine_state.h"

namespace pelmora {

EngineState EngineState::failed(EngineFault fault, QString message,
                                std::optional<QString> dohHost) {
    EngineState state;
    state.m_phase = ConnectionPhase::failed;
    state.m_fault = fault;
    state.m_message = std::move(message);
    state.m_dohHost = std::move(dohHost);
    return state;
}

EngineState EngineState::copyWith(const Changes& changes) const {
    EngineState next = *this;
    if (changes.phase)
        next.m_phase = *changes.phase;
    // dohHost and connectedAt can only be replaced here, never reset to none.
    if (changes.dohHost)
        next.m_dohHost = changes.dohHost;
    if (changes.connectedAt)
        next.m_connectedAt = changes.connectedAt;
    if (changes.queriesAnswered)
        next.m_queriesAnswered = *changes.queriesAnswered;
    if (changes.queriesBlocked)
        next.m_queriesBlocked = *changes.queriesBlocked;
    // Clearing runs before setting, so clearNotice given with a notice ends with the new notice.
    if (changes.clearNotice)
        next.m_notice.reset();
    if (changes.notice)
        next.m_notice = changes.notice;
    if (changes.latency)
        next.m_latency = changes.latency;
    if (changes.clearFault) {
        next.m_fault.reset();
        next.m_message.reset();
    }
    // Unlike the notice, the latency is cleared after it is set, so clearLatency wins over a given
    // latency.
    if (changes.clearLatency)
        next.m_latency.reset();
    if (changes.portal) {
        next.m_portal = *changes.portal;
        // Copied even when unset, so a new portal step given without an end drops the old end; an
        // end given without a step is ignored.
        next.m_portalEndsAt = changes.portalEndsAt;
    }
    return next;
}

std::optional<EngineState::Duration> EngineState::uptime(MonotonicTime now) const {
    if (!m_connectedAt)
        return std::nullopt;
    // Example: connected at 1000 ms on the steady clock and now 4500 ms gives an uptime of 3500
    // ms.
    return std::chrono::duration_cast<Duration>(now - *m_connectedAt);
}

namespace {
template <typename T> QVariant orUndefined(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

QVariant EngineState::qmlFault() const {
    return m_fault ? QVariant::fromValue(ConnectionFaultQmlNs::Fault(*m_fault)) : QVariant();
}
QVariant EngineState::qmlMessage() const {
    return orUndefined(m_message);
}
QVariant EngineState::qmlNotice() const {
    return orUndefined(m_notice);
}
QVariant EngineState::qmlDohHost() const {
    return orUndefined(m_dohHost);
}
namespace {
QVariant monotonicMs(const std::optional<EngineState::MonotonicTime>& time) {
    if (!time)
        return {};
    return QVariant(qint64(
        std::chrono::duration_cast<std::chrono::milliseconds>(time->time_since_epoch()).count()));
}
} // namespace

QVariant EngineState::qmlConnectedAtMs() const {
    return monotonicMs(m_connectedAt);
}
QVariant EngineState::qmlPortalEndsAtMs() const {
    return monotonicMs(m_portalEndsAt);
}
QVariant EngineState::qmlLatencyUs() const {
    return m_latency ? QVariant(qint64(m_latency->count())) : QVariant();
}

} // namespace pelmora
