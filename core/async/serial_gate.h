#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace pelmora {

/// Lets asynchronous operations run one at a time, in the order they asked.
///
///     const SerialGate::Turn turn = co_await m_gate.enter();
///     ... // no other holder of a turn runs until `turn` is destroyed
///
/// Waiters resume on a later turn of the event loop, never inside the call
/// that ended the previous turn. A turn outliving its gate is harmless.
class SerialGate : public QObject {
    Q_OBJECT
public:
    class Turn {
    public:
        Turn(Turn&& other) noexcept
            : m_gate(std::exchange(other.m_gate, nullptr)) {}
        Turn& operator=(Turn&&) = delete;
        Turn(const Turn&) = delete;
        ~Turn();

    private:
        friend class SerialGate;
        explicit Turn(SerialGate* gate)
            : m_gate(gate) {}
        QPointer<SerialGate> m_gate;
    };

    using QObject::QObject;

    /// Completes when every earlier turn has ended.
    QCoro::Task<Turn> enter();
    /// Whether a turn is held or waited for now.
    bool busy() const { return m_serving != m_next; }

Q_SIGNALS:
    /// A turn ended (queued after the end itself).
    void advanced();

private:
    void leave();

    quint64 m_next = 0;    ///< the ticket the next caller draws
    quint64 m_serving = 0; ///< the ticket whose turn it is
};

} // namespace pelmora
