/*
 * Keeps one clock per QML engine that reads real elapsed time, or a frozen time that moves only by
 * advance(). It also drives a one-shot timer whose deadline is measured on that clock. A KitTimer
 * finds its engine's clock on first use and then rechecks its deadline whenever the clock advances
 * or freezes or thaws. While the clock is frozen, a timer fires only once advance() carries the
 * time past its deadline.
 */
#include "ui/kit/feedback/kit_clock.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>

namespace pelmora {
namespace {

QHash<const QQmlEngine*, QPointer<KitClock>>& clocks() {
    static QHash<const QQmlEngine*, QPointer<KitClock>> map;
    return map;
}

} // namespace

KitClock::KitClock(QObject* parent)
    : QObject(parent) {
    m_real.start();
}

KitClock& KitClock::of(QQmlEngine* engine) {
    if (!engine) {
        // Without an engine, every caller shares one process-wide clock that is never deleted.
        static KitClock process(nullptr);
        return process;
    }
    QPointer<KitClock>& slot = clocks()[engine];
    if (!slot) {
        slot = new KitClock(engine);
        // The map entry is dropped with its engine. The QPointer also goes null once the clock, a
        // child of the engine, is deleted.
        QObject::connect(engine, &QObject::destroyed, [engine] { clocks().remove(engine); });
    }
    return *slot;
}

KitClock* KitClock::create(QQmlEngine* qmlEngine, QJSEngine*) {
    KitClock& clock = of(qmlEngine);
    // CppOwnership keeps the JavaScript engine from deleting the shared clock.
    QJSEngine::setObjectOwnership(&clock, QJSEngine::CppOwnership);
    return &clock;
}

qint64 KitClock::now() const {
    return m_frozen ? m_stopped : m_real.elapsed() + m_shift;
}

void KitClock::freeze() {
    if (m_frozen)
        return;
    m_stopped = now();
    m_frozen = true;
    Q_EMIT frozenChanged();
}

void KitClock::thaw() {
    if (!m_frozen)
        return;
    // Time resumes from the frozen value. For example, frozen at 5000 and thawed when the real
    // time is 8000, the shift is −3000, so now() continues from 5000.
    m_shift = m_stopped - m_real.elapsed();
    m_frozen = false;
    Q_EMIT frozenChanged();
}

void KitClock::advance(int ms) {
    if (!m_frozen || ms <= 0)
        return;
    m_stopped += ms;
    Q_EMIT advanced();
}

KitTimer::KitTimer(QObject* parent)
    : QObject(parent) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &KitTimer::fireIfDue);
}

void KitTimer::setInterval(int ms) {
    if (ms == m_interval)
        return;
    m_interval = ms;
    Q_EMIT intervalChanged();
}

void KitTimer::restart() {
    // A negative interval counts as zero.
    m_deadline = clock().now() + std::max(0, m_interval);
    setRunning(true);
    arm();
}

void KitTimer::stop() {
    m_wait.stop();
    setRunning(false);
}

KitClock& KitTimer::clock() {
    if (!m_clock) {
        // A timer outside any QML engine gets the process clock.
        m_clock = &KitClock::of(qmlEngine(this));
        connect(m_clock, &KitClock::advanced, this, &KitTimer::fireIfDue);
        connect(m_clock, &KitClock::frozenChanged, this, &KitTimer::arm);
    }
    return *m_clock;
}

void KitTimer::arm() {
    m_wait.stop();
    if (!m_running || clock().isFrozen())
        return;
    // The QTimer waits the remaining real time. fireIfDue then checks the deadline again against
    // the clock.
    m_wait.start(int(std::max<qint64>(0, m_deadline - clock().now())));
}

void KitTimer::fireIfDue() {
    if (!m_running)
        return;
    // A wake that comes before the deadline, such as after an advance that fell short, waits again
    // for the rest.
    if (clock().now() < m_deadline) {
        arm();
        return;
    }
    setRunning(false);
    Q_EMIT triggered();
}

void KitTimer::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

} // namespace pelmora
