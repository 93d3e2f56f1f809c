#include "features/connection/visuals/qml/phase_turn.h"

#include "features/connection/visuals/qml/visuals_clock.h"

#include <QQmlEngine>

namespace pelmora::qml {

PhaseTurn::PhaseTurn(QObject* parent)
    : QObject(parent) {
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &PhaseTurn::refresh);
}

VisualsClock& PhaseTurn::clock() {
    // The engine is known only once QML has set the object up; until then
    // (a geometry change in the constructor) the process-wide clock
    // answers, and the engine's clock takes over as soon as there is one.
    QQmlEngine* engine = qmlEngine(this);
    if (!m_clock || (engine && m_clockEngine != engine)) {
        if (m_clock)
            disconnect(m_clock, nullptr, this, nullptr);
        m_clock = &VisualsClock::of(engine);
        m_clockEngine = engine;
        connect(m_clock, &VisualsClock::advanced, this, &PhaseTurn::refresh);
        connect(m_clock, &VisualsClock::frozenChanged, this, &PhaseTurn::refresh);
    }
    return *m_clock;
}

void PhaseTurn::setTurning(bool turning) {
    if (turning == m_turning)
        return;
    m_turning = turning;
    m_turn.setTurning(turning, clock().now());
    Q_EMIT turningChanged();
    refresh();
}

void PhaseTurn::setStillness(bool still) {
    if (still == m_still)
        return;
    m_still = still;
    m_turn.setStill(still);
    Q_EMIT stillnessChanged();
    refresh();
}

void PhaseTurn::refresh() {
    const qint64 now = clock().now();
    const qreal angle = 360 * m_turn.valueAt(now);
    if (angle != m_angle) {
        m_angle = angle;
        Q_EMIT angleChanged();
    }
    const bool moving = m_turn.movingAt(now);
    if (moving && !clock().isFrozen()) {
        if (!m_frames.isActive())
            m_frames.start();
    } else {
        m_frames.stop();
    }
    if (moving != m_animating) {
        m_animating = moving;
        Q_EMIT animatingChanged();
    }
}

} // namespace pelmora::qml
