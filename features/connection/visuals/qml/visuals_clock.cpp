/*
 * Keeps one clock per QML engine, made on first request in a static map and dropped from it when
 * that engine is destroyed, plus one process-wide clock for callers with no engine. Each clock
 * reads real elapsed time plus a shift, or a stopped value while frozen.
 */
#include "features/connection/visuals/qml/visuals_clock.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>

namespace pelmora::qml {
namespace {

QHash<const QQmlEngine*, QPointer<VisualsClock>>& clocks() {
    static QHash<const QQmlEngine*, QPointer<VisualsClock>> map;
    return map;
}

} // namespace

VisualsClock::VisualsClock(QObject* parent)
    : QObject(parent) {
    m_real.start();
}

VisualsClock& VisualsClock::of(QQmlEngine* engine) {
    if (!engine) {
        static VisualsClock process(nullptr);
        return process;
    }
    QPointer<VisualsClock>& slot = clocks()[engine];
    // The QPointer reads null if the clock was deleted, so a fresh one is made. It is parented to
    // the engine and dies with it.
    if (!slot) {
        slot = new VisualsClock(engine);
        QObject::connect(engine, &QObject::destroyed, [engine] { clocks().remove(engine); });
    }
    return *slot;
}

VisualsClock* VisualsClock::create(QQmlEngine* qmlEngine, QJSEngine*) {
    VisualsClock& clock = of(qmlEngine);
    QJSEngine::setObjectOwnership(&clock, QJSEngine::CppOwnership);
    return &clock;
}

qint64 VisualsClock::now() const {
    return m_frozen ? m_stopped : m_real.elapsed() + m_shift;
}

void VisualsClock::freeze() {
    if (m_frozen)
        return;
    m_stopped = now();
    m_frozen = true;
    Q_EMIT frozenChanged();
}

void VisualsClock::thaw() {
    if (!m_frozen)
        return;
    // The shift makes now() carry on from the frozen value: frozen at 5000 with 8000 ms really
    // elapsed gives shift −3000, so now() reads 5000.
    m_shift = m_stopped - m_real.elapsed();
    m_frozen = false;
    Q_EMIT frozenChanged();
}

void VisualsClock::advance(int ms) {
    if (!m_frozen || ms <= 0)
        return;
    m_stopped += ms;
    Q_EMIT advanced();
}

} // namespace pelmora::qml
