#include "features/connection/engine_state.h"

#include <QMetaEnum>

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
    if (changes.dohHost)
        next.m_dohHost = changes.dohHost;
    if (changes.connectedAt)
        next.m_connectedAt = changes.connectedAt;
    if (changes.queriesAnswered)
        next.m_queriesAnswered = *changes.queriesAnswered;
    if (changes.queriesBlocked)
        next.m_queriesBlocked = *changes.queriesBlocked;
    if (changes.notice)
        next.m_notice = changes.notice;
    if (changes.latency)
        next.m_latency = changes.latency;
    if (changes.clearFault) {
        next.m_fault.reset();
        next.m_message.reset();
    }
    if (changes.clearLatency)
        next.m_latency.reset();
    return next;
}

std::optional<EngineState::Duration> EngineState::uptime(const QDateTime& now) const {
    if (!m_connectedAt)
        return std::nullopt;
    return Duration(m_connectedAt->msecsTo(now));
}

QString EngineState::phaseName() const {
    return QString::fromLatin1(QMetaEnum::fromType<ConnectionPhase>().valueToKey(int(m_phase)));
}

QString EngineState::faultName() const {
    if (!m_fault)
        return {};
    return QString::fromLatin1(QMetaEnum::fromType<EngineFault>().valueToKey(int(*m_fault)));
}

} // namespace pelmora
