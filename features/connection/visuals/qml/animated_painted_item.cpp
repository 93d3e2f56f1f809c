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
    if (!m_clock) {
        m_clock = &VisualsClock::of(qmlEngine(this));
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
