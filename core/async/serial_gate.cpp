#include "core/async/serial_gate.h"

#include <QCoro/QCoroSignal>

namespace pelmora {

SerialGate::Turn::~Turn() {
    if (m_gate)
        m_gate->leave();
}

QCoro::Task<SerialGate::Turn> SerialGate::enter() {
    const quint64 mine = m_next++;
    QPointer<SerialGate> self(this);
    while (self && mine != m_serving)
        co_await qCoro(this, &SerialGate::advanced);
    co_return Turn(self.data());
}

void SerialGate::leave() {
    ++m_serving;
    // Waiters resume on a later turn of the loop, so the caller that ended
    // its turn finishes first.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT advanced(); }, Qt::QueuedConnection);
}

} // namespace pelmora
