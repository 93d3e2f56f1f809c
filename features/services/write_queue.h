#pragma once

#include "core/async/serial_gate.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>

namespace pelmora {

/// Runs a controller's writes strictly one after another, in the order they
/// were asked for, and says which keys have a write queued or running.
///
/// A write's key is busy from the moment it is queued until it has ended,
/// whether it succeeded or failed; a failure passes to the caller and the
/// next write still runs. `forget` clears every mark at once (the session
/// ended); writes still due end without marking anything again.
class WriteQueue : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isBusy(const QString& key) const { return m_busy.value(key) > 0; }
    /// The busy keys.
    QList<QString> busyKeys() const { return m_busy.keys(); }

    /// Queues `write` (a callable returning QCoro::Task<void>) under `key`
    /// and completes when it has run.
    template <typename Write> QCoro::Task<void> run(QString key, Write write) {
        const quint64 generation = m_generation;
        mark(key);
        QPointer<WriteQueue> self(this);
        const SerialGate::Turn turn = co_await m_gate.enter();
        std::exception_ptr failure;
        try {
            co_await write();
        } catch (...) {
            failure = std::current_exception();
        }
        if (self && self->m_generation == generation)
            self->unmark(key);
        if (failure)
            std::rethrow_exception(failure);
    }

    void forget() {
        ++m_generation;
        if (m_busy.isEmpty())
            return;
        m_busy.clear();
        Q_EMIT busyChanged();
    }

Q_SIGNALS:
    void busyChanged();

private:
    void mark(const QString& key) {
        ++m_busy[key];
        Q_EMIT busyChanged();
    }
    void unmark(const QString& key) {
        if (--m_busy[key] <= 0)
            m_busy.remove(key);
        Q_EMIT busyChanged();
    }

    SerialGate m_gate;
    QHash<QString, int> m_busy;
    quint64 m_generation = 0;
};

} // namespace pelmora
