#include "features/connection/visuals/qml/animated_painted_item.h"

#include "features/connection/visuals/qml/visuals_clock.h"

#include <QQmlEngine>

namespace pelmora::qml {
namespace {

/// About one frame of a 60 Hz display.
constexpr int kFrameMs = 16;

} // namespace

AnimatedPaintedItem::AnimatedPaintedItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    m_frames.setInterval(kFrameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &AnimatedPaintedItem::refresh);
}

VisualsClock& AnimatedPaintedItem::clock() {
    // The engine is known only once QML has set the object up; until then
    // (a geometry change in the constructor) the process-wide clock
    // answers, and the engine's clock takes over as soon as there is one.
    QQmlEngine* engine = qmlEngine(this);
    if (!m_clock || (engine && m_clockEngine != engine)) {
        if (m_clock)
            disconnect(m_clock, nullptr, this, nullptr);
        m_clock = &VisualsClock::of(engine);
        m_clockEngine = engine;
        connect(m_clock, &VisualsClock::advanced, this, &AnimatedPaintedItem::refresh);
        connect(m_clock, &VisualsClock::frozenChanged, this, &AnimatedPaintedItem::refresh);
    }
    return *m_clock;
}

qint64 AnimatedPaintedItem::now() {
    return clock().now();
}

void AnimatedPaintedItem::refresh() {
    if (!isComponentComplete())
        return;
    const qint64 time = now();
    if (recompute(time)) {
        ++m_revision;
        Q_EMIT revisionChanged();
        update();
    }
    const bool moving = movingAt(time);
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

void AnimatedPaintedItem::componentComplete() {
    QQuickPaintedItem::componentComplete();
    refresh();
}

void AnimatedPaintedItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

} // namespace pelmora::qml
